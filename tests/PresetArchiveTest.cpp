/*
 * Saves and loads presets through the editor's menu commands and inspects the archives and the
 * processor afterwards. PresetEditorRig supplies a folder, a processor and an editor, and records
 * the file choosers and dialogs that the commands ask for, so a test can answer and count them. A
 * save is judged by the bytes on disk, the names in the folder and the processor's preset name and
 * paths. The last tests offer damaged or unexpected archives and check that a refused one leaves
 * the state as it was.
 */
#include "PresetEditorRig.h"
#include "core/QvSafeXmlReader.h"
#include "presets/QvPresetArchive.h"
#include <gtest/gtest.h>

namespace
{
using qvtest::PresetEditorRig;

juce::MemoryBlock bytesOf (const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    return data;
}

// The caller must keep the offset inside the block, as no bounds are checked; hence the size test
// before the first use.
int le16 (const juce::MemoryBlock& d, size_t at) { return (int) juce::ByteOrder::littleEndianShort (static_cast<const char*> (d.getData()) + at); }
juce::uint32 le32 (const juce::MemoryBlock& d, size_t at) { return juce::ByteOrder::littleEndianInt (static_cast<const char*> (d.getData()) + at); }

// Gives an empty text unless the archive holds exactly one entry, so a non-empty result also
// proves that count. entryName is left alone on that early return.
juce::String entryText (const juce::File& archive, juce::String* entryName = nullptr)
{
    juce::ZipFile zip (archive);
    if (zip.getNumEntries() != 1)
        return {};
    if (entryName != nullptr)
        *entryName = zip.getEntry (0)->filename;
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
    return in != nullptr ? in->readEntireStreamAsString() : juce::String();
}

/** What python's zipfile module says of a file: its exit code and output. */
std::pair<int, juce::String> pythonZipfile (const char* option, const juce::File& archive)
{
    juce::ChildProcess python;
    if (! python.start (juce::StringArray { "python3", "-m", "zipfile", option, archive.getFullPathName() }))
        return { -1, "python3 could not be started" };
    // The output is read to its end before the wait; a child writing into a full pipe would
    // otherwise block until the time limit.
    const auto output = python.readAllProcessOutput();
    python.waitForProcessToFinish (20000);
    return { (int) python.getExitCode(), output };
}

// Folders count too, and sorting makes the joined list independent of the order the file system
// reports.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

//==============================================================================
TEST (PresetArchive, SavingAsKitWritesOneDeflatedEntryAndNoFileBesideIt)
{
    PresetEditorRig rig;
    const auto userFile = rig.folder.getChildFile ("Kit.qvpreset");
    // The user's file has the same name as the archive's entry; a save that put the entry on disk
    // first would overwrite it.
    ASSERT_TRUE (userFile.replaceWithText ("the user's own file"));
    rig.setPlain ("grid_pitchstep1", 61.0f);

    rig.saveAs (rig.folder.getChildFile ("Kit"));

    ASSERT_EQ (rig.choosers->requests.size(), 1u);
    const auto& request = rig.choosers->requests[0];
    EXPECT_EQ (request.title, "Save preset as...");
    EXPECT_EQ (request.startFolder, rig.folder);
    // No warning in the dialog: it would look at the name as typed, not at the archive it replaces.
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles);

    const auto archive = rig.folder.getChildFile ("Kit.zip");
    const auto bytes = bytesOf (archive);
    // 30 bytes are the fixed part of a local header and 22 the end record; the reads below need at
    // least these.
    ASSERT_GT (bytes.getSize(), 30u + 22u);

    // Local header: deflate, UTF-8 name flag, the bare entry name, no extra field.
    EXPECT_EQ (le32 (bytes, 0), 0x04034b50u);
    EXPECT_NE (le16 (bytes, 6) & (1 << 11), 0);
    EXPECT_EQ (le16 (bytes, 8), 8);
    // The entry name follows the fixed 30 bytes, with its length at offset 26.
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()) + 30, (size_t) le16 (bytes, 26)), "Kit.qvpreset");
    EXPECT_EQ (le16 (bytes, 28), 0);
    // End record: one entry, no archive comment.
    const auto end = bytes.getSize() - 22;
    // The end record starts exactly 22 bytes before the end only if the archive has no comment,
    // which the last of these three checks confirms.
    EXPECT_EQ (le32 (bytes, end), 0x06054b50u);
    EXPECT_EQ (le16 (bytes, end + 10), 1);
    EXPECT_EQ (le16 (bytes, end + 20), 0);

    juce::String name;
    const auto text = entryText (archive, &name);
    EXPECT_EQ (name, "Kit.qvpreset");
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QVTRENZO ")) << text.substring (0, 80);
    // Once the CR LF pairs are removed, a remaining LF would be a bare line end.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));
    EXPECT_TRUE (text.contains ("presetName=\"Kit\""));

    // A second, independent reader: -t unpacks the entry and tests its checksum, -l lists the
    // names.
    for (const auto* option : { "-t", "-l" })
    {
        const auto [code, output] = pythonZipfile (option, archive);
        EXPECT_EQ (code, 0) << option << ": " << output;
        if (juce::String (option) == "-l")
        {
            EXPECT_TRUE (output.contains ("Kit.qvpreset")) << output;
        }
    }

    EXPECT_EQ (userFile.loadFileAsString(), "the user's own file");
    EXPECT_EQ (namesIn (rig.folder).joinIntoString (","), "Kit.qvpreset,Kit.zip") << "no temporary file is left";
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Kit");
    // lastPresetFolder holds the full path of the archive itself, despite its name; lastSaveFolder
    // holds the folder.
    EXPECT_EQ (rig.processor->lastPresetFolder, archive.getFullPathName());
    EXPECT_EQ (rig.processor->lastSaveFolder, rig.folder.getFullPathName());
    EXPECT_TRUE (rig.dialogs->requests.empty());

    // The next "save as" starts where this one saved, not in the preset folder.
    const auto elsewhere = rig.folder.getChildFile ("elsewhere");
    rig.processor->presetFolderValue = elsewhere.getFullPathName();
    rig.saveAs ({});
    ASSERT_EQ (rig.choosers->requests.size(), 2u);
    EXPECT_EQ (rig.choosers->requests[1].startFolder, rig.folder);

    // A chooser replaced by a newer one no longer counts.
    rig.editor->handleMenuCommand (QvMainMenuHandler::saveAsCommand);
    rig.editor->handleMenuCommand (QvMainMenuHandler::saveAsCommand);
    ASSERT_TRUE (rig.choosers->answer (rig.folder.getChildFile ("Stale")));
    ASSERT_TRUE (rig.choosers->answer ({}));
    EXPECT_FALSE (rig.folder.getChildFile ("Stale.zip").exists());
}

TEST (PresetArchive, ChosenNamesGiveTheirArchiveEntryAndName)
{
    struct Case { const char* chosen; const char* archive; const char* entry; const char* name; };
    // A chosen .zip is dropped, and so is .QVPRESET, whose capitals live on in the entry name;
    // .txt stays part of the name. Only the last part of the path is treated this way, so the
    // folder drums.zip keeps its ending. Missing folders such as new/deeper are created.
    const Case cases[] = {
        { "Kit.zip", "Kit.zip", "Kit.qvpreset", "Kit" },
        { "Kit.QVPRESET", "Kit.zip", "Kit.QVPRESET", "Kit" },
        { "Kit.txt", "Kit.txt.zip", "Kit.txt.qvpreset", "Kit.txt" },
        { "drums.zip/Kit", "drums.zip/Kit.zip", "Kit.qvpreset", "Kit" },
        { "new/deeper/Kit", "new/deeper/Kit.zip", "Kit.qvpreset", "Kit" } };

    for (const auto& c : cases)
    {
        // A fresh rig per case, so a name or path left by the one before cannot satisfy a check.
        PresetEditorRig rig;
        rig.folder.getChildFile ("drums.zip").createDirectory();
        rig.saveAs (rig.folder.getChildFile (c.chosen));

        const auto archive = rig.folder.getChildFile (c.archive);
        juce::String entry;
        EXPECT_TRUE (entryText (archive, &entry).isNotEmpty()) << c.chosen;
        EXPECT_EQ (entry, c.entry) << c.chosen;
        EXPECT_EQ (rig.processor->presetNameValue.toString(), c.name) << c.chosen;
        EXPECT_EQ (rig.processor->lastPresetFolder, archive.getFullPathName()) << c.chosen;
        EXPECT_EQ (juce::File (rig.processor->lastSaveFolder), archive.getParentDirectory()) << c.chosen;
    }
}

TEST (PresetArchive, SaveInPlaceReplacesTheCurrentArchiveAndACancelChangesNothing)
{
    PresetEditorRig rig;

    // "Save" with no current preset asks for a name.
    rig.editor->handleMenuCommand (QvMainMenuHandler::saveCommand);
    ASSERT_EQ (rig.choosers->requests.size(), 1u);
    rig.choosers->answer ({});
    EXPECT_TRUE (namesIn (rig.folder).isEmpty());
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Preset");
    EXPECT_TRUE (rig.processor->lastPresetFolder.isEmpty());

    rig.saveAs (rig.folder.getChildFile ("Kit"));
    const auto archive = rig.folder.getChildFile ("Kit.zip");
    rig.setPlain ("grid_pitchstep1", 70.0f);
    // The star is put on by hand here; a successful save has to bring back the plain "Kit".
    rig.processor->presetNameValue = "Kit*";

    rig.editor->handleMenuCommand (QvMainMenuHandler::saveCommand);
    // Two requests in total: the cancelled one above and the one from saveAs().
    EXPECT_EQ (rig.choosers->requests.size(), 2u) << "no dialog for a save in place";
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Kit");
    EXPECT_EQ (rig.processor->lastPresetFolder, archive.getFullPathName());
    EXPECT_TRUE (entryText (archive).contains ("grid_pitchstep1=\"70\""));
    EXPECT_EQ (namesIn (rig.folder).joinIntoString (","), "Kit.zip");
}

TEST (PresetArchive, AFailedSaveIsReportedAndChangesNothing)
{
    PresetEditorRig rig;
    rig.saveAs (rig.folder.getChildFile ("Old"));
    const auto oldArchive = rig.folder.getChildFile ("Old.zip");
    const auto oldBytes = bytesOf (oldArchive);
    rig.setPlain ("grid_pitchstep1", 12.0f);
    rig.processor->presetNameValue = "Old*";

    // A folder where the archive must go, holding something of the user's.
    const auto blocked = rig.folder.getChildFile ("Kit.zip");
    // create() also makes the parent, so Kit.zip becomes a folder with content, which a file
    // cannot simply replace.
    ASSERT_TRUE (blocked.getChildFile ("keep.txt").create());
    rig.saveAs (rig.folder.getChildFile ("Kit"));

    ASSERT_EQ (rig.dialogs->requests.size(), 1u);
    EXPECT_FALSE (rig.dialogs->requests[0].isQuestion);
    EXPECT_TRUE (rig.dialogs->requests[0].message.isNotEmpty());
    // The star and the old path must survive, or the edit would look saved and the next save would
    // go to another place.
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Old*");
    EXPECT_EQ (rig.processor->lastPresetFolder, oldArchive.getFullPathName());
    EXPECT_TRUE (blocked.getChildFile ("keep.txt").existsAsFile());
    EXPECT_EQ (bytesOf (oldArchive), oldBytes);
    EXPECT_EQ (namesIn (rig.folder).joinIntoString (","), "Kit.zip,Old.zip") << "no temporary file is left";

    // The same in place: the current archive's place is taken by a folder.
    ASSERT_TRUE (oldArchive.deleteFile());
    // Now the current archive's own path is a folder. The dialog count below reaches 2 because the
    // first failure's report is still in the list.
    ASSERT_TRUE (oldArchive.getChildFile ("keep.txt").create());
    rig.editor->handleMenuCommand (QvMainMenuHandler::saveCommand);
    EXPECT_EQ (rig.dialogs->requests.size(), 2u);
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Old*");
    EXPECT_EQ (rig.processor->lastPresetFolder, oldArchive.getFullPathName());
    EXPECT_TRUE (oldArchive.getChildFile ("keep.txt").existsAsFile());
}

TEST (PresetArchive, ALoadedArchiveRestoresTheSavedState)
{
    PresetEditorRig rig;
    rig.setPlain ("grid_pitchstep1", 61.0f);
    rig.processor->setFxOrder ("TB:7 6 5 4 3 2 1");
    rig.saveAs (rig.folder.getChildFile ("Kit"));
    // Taken after the save, because saving sets the preset name, which is part of the state.
    const auto saved = rig.processor->getStateAsXmlText();

    rig.setPlain ("grid_pitchstep1", 10.0f);
    rig.editor->handleMenuCommand (QvMainMenuHandler::initialiseCommand);
    ASSERT_TRUE (rig.settleEdits());
    // Without this difference the comparison at the end would prove nothing.
    ASSERT_NE (rig.processor->getStateAsXmlText(), saved);

    const auto archive = rig.folder.getChildFile ("Kit.zip");
    rig.editor->handleMenuCommand (rig.idOf (archive));

    EXPECT_EQ (rig.plain ("grid_pitchstep1"), 61.0f);
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Kit");
    EXPECT_EQ (rig.processor->lastPresetFolder, archive.getFullPathName());
    EXPECT_EQ (rig.processor->getStateAsXmlText(), saved);
}

//==============================================================================
juce::MemoryBlock zipOf (std::initializer_list<std::pair<juce::String, juce::String>> entries, int level)
{
    // Level 0 stores the texts, higher levels deflate them. The builder owns the streams and reads
    // them in writeToStream(); the true makes a stream keep its own copy of the text until then.
    juce::ZipFile::Builder builder;
    for (const auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), level, name,
                          juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

TEST (PresetArchiveHostile, ForeignOrHostileArchivesChangeNothingAndWriteNothing)
{
    PresetEditorRig rig;
    rig.saveAs (rig.folder.getChildFile ("Current"));
    rig.processor->presetNameValue = "Current*";

    // Lies beside the rig's folder and carries that folder's name in its own, which keeps it apart
    // from the file of another rig.
    const auto secret = rig.folder.getSiblingFile ("secret-" + rig.folder.getFileName() + ".txt");
    ASSERT_TRUE (secret.replaceWithText ("TOPSECRET"));

    auto element = rig.processor->createStateXml();
    element.setAttribute ("presetName", "Valid");
    const auto valid = element.toString();
    // Differs from the valid preset in the root tag alone, so a refusal can have no other cause.
    auto foreign = element;
    foreign.setTagName ("OTHERSYNTH");
    // An external entity refers to the file above. If the parser resolved it, the file's text
    // would become the preset name.
    const auto withDoctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE QVTRENZO [<!ENTITY leak SYSTEM \"" + secret.getFullPathName()
                             + "\">]>\n" + valid.fromFirstOccurrenceOf ("<QVTRENZO", true, false).replace ("presetName=\"Valid\"",
                                                                                                          "presetName=\"&leak;\"");
    // The padding alone is as long as the limit, so the text exceeds it, while level 9 shrinks the
    // blanks to a small archive: the limit has to hold for the unpacked text.
    const auto padded = valid.replace ("<QVTRENZO ", "<QVTRENZO pad=\"" + juce::String::repeatedString (" ", (int) QvSafeXmlReader::maxBytes) + "\" ");
    const auto good = zipOf ({ { "Valid.qvpreset", valid } }, 1);
    juce::MemoryBlock garbage;
    // Repeats the signature of a local header to 24000 bytes: the data starts like an archive but
    // has no end record.
    for (int i = 0; i < 4000; ++i)
        garbage.append ("PK\x03\x04\x01\x02", 6);

    struct Case { const char* name; juce::MemoryBlock bytes; };
    // Halving the good archive cuts off the end record, from which a reader finds the entries.
    const Case cases[] = {
        { "foreign-root.zip", zipOf ({ { "x.qvpreset", foreign.toString() } }, 1) },
        { "doctype.zip", zipOf ({ { "x.qvpreset", withDoctype } }, 1) },
        { "past-the-cap.zip", zipOf ({ { "x.qvpreset", padded } }, 9) },
        { "truncated.zip", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "garbage.zip", garbage },
        { "empty.zip", juce::MemoryBlock() },
        { "no-entries.zip", zipOf ({}, 1) },
        { "not-xml.zip", zipOf ({ { "x.qvpreset", "just some words" } }, 0) } };

    const auto before = rig.processor->getStateAsXmlText();

    for (const auto& c : cases)
    {
        const auto file = rig.folder.getChildFile (c.name);
        // replaceWithData() with no bytes deletes the file instead of leaving an empty one, so the
        // empty case is made with create().
        ASSERT_TRUE (c.bytes.isEmpty() ? file.create().wasOk() : file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        const auto id = rig.idOf (file);
        // The menu offers the file whatever its content; the refusal comes when it is opened.
        ASSERT_GT (id, 0) << c.name;

        rig.editor->handleMenuCommand (id);

        EXPECT_EQ (rig.processor->getStateAsXmlText(), before) << c.name;
        EXPECT_EQ (rig.processor->presetNameValue.toString(), "Current*") << c.name;
        EXPECT_EQ (rig.processor->lastPresetFolder, rig.folder.getChildFile ("Current.zip").getFullPathName()) << c.name;
    }

    // Any first entry counts, stored or deflated, whatever its name; later entries are ignored;
    // a name that climbs out of the folder is never used as a path.
    auto second = element;
    second.setAttribute ("presetName", "Second");
    struct Accepted { const char* name; juce::MemoryBlock bytes; };
    // The second entry of the first archive is named like a preset and carries the name "Second",
    // so choosing it would show.
    const Accepted accepted[] = {
        { "stored-foreign-name.zip", zipOf ({ { "notes.txt", valid }, { "other.qvpreset", second.toString() } }, 0) },
        { "climbing-name.zip", zipOf ({ { "../x", valid } }, 1) } };

    for (const auto& c : accepted)
    {
        // Reset so that the "Valid" from the case before cannot pass for this one's result.
        rig.processor->presetNameValue = "Current*";
        const auto file = rig.folder.getChildFile (c.name);
        ASSERT_TRUE (file.replaceWithData (c.bytes.getData(), c.bytes.getSize()));
        rig.editor->handleMenuCommand (rig.idOf (file));
        EXPECT_EQ (rig.processor->presetNameValue.toString(), "Valid") << c.name;
        EXPECT_EQ (rig.processor->lastPresetFolder, file.getFullPathName()) << c.name;
    }

    // The two places where "../x" could land: beside the rig's folder, or inside it with the dots
    // dropped.
    EXPECT_FALSE (rig.folder.getSiblingFile ("x").exists());
    EXPECT_FALSE (rig.folder.getChildFile ("x").exists());
    EXPECT_FALSE (rig.processor->getStateAsXmlText().contains ("TOPSECRET"));
    // It lies outside the rig's folder, so the test removes it itself.
    secret.deleteFile();
}

TEST (PresetArchiveHostile, TheReaderRefusesOversizedFilesBeforeReadingThem)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("huge", "");
    folder.createDirectory();
    const auto huge = folder.getChildFile ("huge.zip");
    {
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        // Moving past the end and writing one byte makes a file just over the limit without
        // writing its content. The inner scope closes the stream before read() opens the file.
        ASSERT_TRUE (out.setPosition (QvPresetArchive::maxArchiveBytes + 1));
        out.writeByte (0);
    }
    EXPECT_EQ (QvPresetArchive::read (huge), nullptr);
    // A folder and a missing file give null as well, so callers need just one test for failure.
    EXPECT_EQ (QvPresetArchive::read (folder), nullptr);
    EXPECT_EQ (QvPresetArchive::read (folder.getChildFile ("missing.zip")), nullptr);
    folder.deleteRecursively();
}
} // namespace
