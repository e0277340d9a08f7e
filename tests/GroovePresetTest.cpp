/*
 * Checks how a groove page lists, loads and saves its preset files, working on real temporary
 * folders with faked dialogs, choosers and menus. A request made on the page is recorded by the
 * fakes, and the test then answers it, which carries the action on. Results are read back from the
 * parameters, the name button, the page's current file and the bytes on disk. The tests share one
 * scale: a file holds each step as an offset from the grid, the parameter holds that offset plus
 * 0.5, so 0.5 means on the grid. Knobs sit between the two, and the helpers let both directions
 * settle before a test looks at a value.
 */
#include "PresetHandlerTestSupport.h"
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/MessagePump.h"
#include "patterns/QvPelmark_MainPanel.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
using qvtest::describeMenu;

/** A groove page on its own over a processor's parameters, its seams answered by the test. */
struct LoneGroovePage
{
    // The page is built straight over the processor's parameter state, with no editor around it,
    // so what it tells a processor through an editor is tested separately further down.
    explicit LoneGroovePage (const juce::String& folder)
        : page (std::make_unique<QvPelmark_MainPanel> (processor.getValueTreeState(), folder))
    {
        // Attached before anything is asked of the page, so that its first dialog, chooser or menu
        // already goes to the fakes.
        fakes.attachTo (*page);
        page->setSize (800, 500);
    }

    // Steps count from 1 to 16. The value is the normalised 0 to 1 one, where 0.5 is on the grid
    // and 0.75 is a quarter after it.
    void setStep (int n, float value)
    {
        processor.getValueTreeState().getParameter ("grv_adj" + juce::String (n))->setValueNotifyingHost (value);
        // The page's knobs follow at the attachments' next poll.
        QvAttachmentPoller::pollNow();
    }

    // Reads the parameter and not the knob, so after a load it shows the new value only once the
    // knobs have passed it on.
    float step (int n) { return processor.getValueTreeState().getRawParameterValue ("grv_adj" + juce::String (n))->load(); }

    /** "Save as..." answered with `chosen`. */
    void saveAs (const juce::File& chosen)
    {
        // The chooser does not answer by itself: savePreset returns with the request waiting, and
        // the file is written during the answer below. An empty File stands for a cancelled
        // dialog.
        page->savePreset (QvPresetMenuHandler::saveAsId, page.get());
        ASSERT_TRUE (fakes.choosers->answer (chosen));
    }

    // Position of the file in the page's preset list, or -1 when it is not listed.
    int indexOf (const juce::File& file)
    {
        // Building the menu is what refills presetFiles, so files written since the last menu are
        // found too.
        page->createPresetMenu();
        return page->presetFiles.indexOf (file.getFullPathName());
    }

    // Loads through the menu result, the way a user's choice arrives. The menu id is the list
    // index counted up from firstPresetId, so the file at index 2 is chosen with firstPresetId +
    // 2.
    void load (const juce::File& file)
    {
        const auto index = indexOf (file);
        ASSERT_GE (index, 0) << file.getFullPathName();
        page->presetMenuResult (QvPresetMenuHandler::firstPresetId + index, page.get());
        // The knobs hand a loaded preset on to the parameters at their next message.
        qvtest::MessagePump::dispatchPending();
    }

    // Declared first because the page is built on its parameters. Members are destroyed in reverse
    // order, so the page goes before the fakes and the processor it refers to.
    QvtrenzoAudioProcessor processor;
    qvtest::HandlerFakes fakes;
    std::unique_ptr<QvPelmark_MainPanel> page;
};

// Reads back from disk what was really written; the result is null when the text is not
// well-formed XML.
std::unique_ptr<juce::XmlElement> parseFile (const juce::File& file)
{
    return juce::XmlDocument::parse (file);
}

// Names in the order they stand in the element, so a comparison checks the order of the attributes
// as well as their presence.
juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

// The attributes a saved groove must have, in order: the sixteen steps, then the name for a file
// made by "Save as...". A plain "Save" leaves the name out.
juce::StringArray grooveAttributeNames (bool withName)
{
    juce::StringArray names;
    for (int n = 1; n <= 16; ++n)
        names.add ("grv_adj" + juce::String (n));
    if (withName)
        names.add ("presetname");
    return names;
}
} // namespace

//==============================================================================
TEST (GroovePresetMenu, ListsSubFoldersAsSubMenusThenTheFolderOwnFilesWithIdsInMenuOrder)
{
    qvtest::PresetFolder folder;
    folder.file ("A/a1.qvpelmark");
    folder.file ("A/a2.QvPelmark");            // the extension in another case
    folder.file ("A/.hid.qvpelmark");          // hidden: listed inside a sub-folder
    folder.file ("A/notes.txt");
    folder.file ("A/B/b1.qvpelmark");
    folder.folder ("C");                       // empty: a disabled entry
    folder.folder (".secret");                 // hidden folder: left out
    folder.file (".secret/s.qvpelmark");
    folder.file ("y.qvpelmark");
    folder.file ("x.qvpelmark");
    folder.file (".hidden.qvpelmark");         // hidden in the folder itself: left out
    // The link A/loop points back to the root. Following it would list the same folders again
    // without end, so it must not appear in the menu.
    ASSERT_TRUE (folder.root.createSymbolicLink (folder.root.getChildFile ("A/loop"), true));

    LoneGroovePage lone (folder.root.getFullPathName());
    const auto menu = lone.page->createPresetMenu();

    // B lies inside A but gets its own sub-menu beside it, so nesting is flattened to one level.
    // Ids run on across the sub-menus: A takes 1004 to 1006, B takes 1007, the empty C takes none,
    // and the root's own files follow with 1008 and 1009, sorted by name and not by creation.
    const juce::StringArray expected { "1000 Save", "1001 Save as...", "---",
                                       "A {1004 .hid, 1005 a1, 1006 a2}", "B {1007 b1}", "C (disabled) {}",
                                       "1008 x", "1009 y",
                                       "---", "1002 Open Preset Folder", "1003 Set Preset Folder" };
    EXPECT_EQ (describeMenu (menu), expected);

    // The list must run in the same order as the ids, since a chosen id is turned back into an
    // index: 1008 less 1004 is index 4, which is x.
    const juce::StringArray files { folder.root.getChildFile ("A/.hid.qvpelmark").getFullPathName(),
                                    folder.root.getChildFile ("A/a1.qvpelmark").getFullPathName(),
                                    folder.root.getChildFile ("A/a2.QvPelmark").getFullPathName(),
                                    folder.root.getChildFile ("A/B/b1.qvpelmark").getFullPathName(),
                                    folder.root.getChildFile ("x.qvpelmark").getFullPathName(),
                                    folder.root.getChildFile ("y.qvpelmark").getFullPathName() };
    EXPECT_EQ (lone.page->presetFiles, files);
}

TEST (GroovePresetMenu, AMissingFolderListsNothingAndTheSettingFallsBackToTheDocumentsFolder)
{
    // An empty setting is replaced when the page is built, so presetFolder holds a full path from
    // the start.
    LoneGroovePage lone ({});
    EXPECT_EQ (lone.page->presetFolder, PluginSettingState::getDefaultGroovePresetFolder().getFullPathName());
    EXPECT_TRUE (lone.page->presetFolder.startsWith (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getFullPathName()));
    EXPECT_TRUE (lone.page->presetFolder.endsWith ("Quorvane/QV-Pelmark"));

    // A path that is set but does not exist is kept as it is. The menu then has its four commands
    // only, and the separator that would follow the presets goes with them.
    lone.page->presetFolder = "/no/such/folder";
    const juce::StringArray bare { "1000 Save", "1001 Save as...", "---",
                                   "1002 Open Preset Folder", "1003 Set Preset Folder" };
    EXPECT_EQ (describeMenu (lone.page->createPresetMenu()), bare);
}

TEST (GroovePresetMenu, ArrowsStartAtTheFirstEntryAndWrapBothWays)
{
    qvtest::PresetFolder folder;
    LoneGroovePage lone (folder.root.getFullPathName());
    auto& handler = *lone.page;

    // With no files there is no neighbour, and -1 tells the caller so.
    EXPECT_EQ (handler.neighbourPresetIndex (true), -1) << "empty list";
    EXPECT_EQ (handler.neighbourPresetIndex (false), -1);

    // Created after the page and without building a menu, so neighbourPresetIndex has to look at
    // the folder afresh to find them.
    const auto a = folder.file ("a.qvpelmark"), b = folder.file ("b.qvpelmark"), c = folder.file ("c.qvpelmark");

    struct Case { juce::String current; bool forward; int expected; };
    // The list is a, b, c at 0, 1, 2. A current file that has vanished is not the same as having
    // none: it counts as standing before the first entry, so forward gives 0 and back wraps to 2,
    // while an empty current file gives 0 both ways.
    const std::vector<Case> cases {
        { {}, true, 0 },  { {}, false, 0 },                                    // nothing current
        { a.getFullPathName(), true, 1 }, { a.getFullPathName(), false, 2 },   // first: back wraps to the last
        { c.getFullPathName(), true, 0 }, { c.getFullPathName(), false, 1 },   // last: on wraps to the first
        { folder.root.getChildFile ("gone.qvpelmark").getFullPathName(), true, 0 },
        { folder.root.getChildFile ("gone.qvpelmark").getFullPathName(), false, 2 },
    };

    for (const auto& row : cases)
    {
        handler.currentPresetFile = row.current;
        EXPECT_EQ (handler.neighbourPresetIndex (row.forward), row.expected) << row.current << (row.forward ? " forward" : " back");
    }
}

TEST (GroovePresetMenu, TheStripArrowsAndMenuLoadPresets)
{
    qvtest::PresetFolder folder;
    // Offsets of 0.1 and -0.1 become the parameter values 0.6 and 0.4, which tells the two presets
    // apart by sound setting as well as by name.
    folder.file ("a.qvpelmark", "<groove grv_adj2=\"0.1\" presetname=\"A\"/>");
    folder.file ("b.qvpelmark", "<groove grv_adj2=\"-0.1\" presetname=\"B\"/>");
    LoneGroovePage lone (folder.root.getFullPathName());
    auto& strip = lone.page->controlStrip;

    // triggerClick only posts the click, so each press is followed by pumping messages until its
    // effect shows.
    strip.prevButton.triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return strip.nameButton.getButtonText() == "A"; }, qvtest::MessagePump::eventBoundMs))
        << "nothing current: the first entry";
    EXPECT_NEAR (lone.step (2), 0.6f, 1e-6f);

    // A is at index 0 now, so going back wraps to B at index 1; the next arrow below wraps from
    // there to A.
    strip.prevButton.triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return strip.nameButton.getButtonText() == "B"; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_NEAR (lone.step (2), 0.4f, 1e-6f);

    strip.nextButton.triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return strip.nameButton.getButtonText() == "A"; }, qvtest::MessagePump::eventBoundMs));

    strip.nameButton.triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! lone.fakes.menus->shown.empty(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (lone.fakes.menus->shown.back().options.getTargetComponent(), &strip.nameButton);
    // The second preset in the list is B. The fake runs the menu's result within choose, so the
    // name can be checked without pumping.
    EXPECT_TRUE (lone.fakes.menus->choose (QvPresetMenuHandler::firstPresetId + 1));
    EXPECT_EQ (strip.nameButton.getButtonText(), "B");
}

//==============================================================================
TEST (GroovePresetFile, SaveAsWritesTheOffsetsAndTheNameAndSaveWritesNoName)
{
    qvtest::PresetFolder folder;
    LoneGroovePage lone (folder.root.getFullPathName());
    // Stored as offsets: 0.75 becomes 0.25 and, for step 3, 0.25 becomes -0.25. Step 2 is left
    // alone to show that an untouched step is written as 0.
    lone.setStep (1, 0.75f);
    lone.setStep (3, 0.25f);

    lone.saveAs (folder.root.getChildFile ("Funk"));
    const auto& request = lone.fakes.choosers->requests.back();
    EXPECT_EQ (request.title, "Save preset as...");
    EXPECT_EQ (request.startFolder, folder.root);
    EXPECT_NE (request.flags & juce::FileBrowserComponent::saveMode, 0);
    // The handler asks itself, about the file with its extension, rather than the dialog about the name typed.
    EXPECT_EQ (request.flags & juce::FileBrowserComponent::warnAboutOverwriting, 0);

    const auto funk = folder.root.getChildFile ("Funk.qvpelmark");
    const auto text = funk.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    // Visits each line feed in turn, header line included, until indexOfChar returns -1.
    for (int i = text.indexOfChar ('\n'); i >= 0; i = text.indexOfChar (i + 1, '\n'))
        ASSERT_EQ (text[i - 1], '\r') << "every line ends in CR LF";
    EXPECT_GT (juce::StringArray::fromLines (text).size(), 4) << "attributes wrap past 60 characters";

    auto xml = parseFile (funk);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "groove");
    EXPECT_EQ (xml->getNumChildElements(), 0);
    EXPECT_EQ (attributeNames (*xml), grooveAttributeNames (true));
    // Compared exactly, which works because quarters and halves have exact binary forms and
    // survive the trip through text.
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj1"), 0.25);
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj2"), 0.0) << "on the grid";
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj3"), -0.25);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Funk");
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "Funk");
    EXPECT_EQ (lone.page->currentPresetName.toString(), "Funk");
    EXPECT_EQ (lone.page->currentPresetFile, funk.getFullPathName());

    // "Save" over the current file, after the question.
    lone.setStep (2, 1.0f);
    // Nothing is written yet: "Save" first asks, and the file changes when the question is
    // answered with yes.
    lone.page->savePreset (QvPresetMenuHandler::saveId, lone.page.get());
    ASSERT_EQ (lone.fakes.dialogs->requests.size(), 1u);
    EXPECT_TRUE (lone.fakes.dialogs->requests[0].isQuestion);
    EXPECT_EQ (lone.fakes.dialogs->requests[0].message, "Overwrite existing file?");
    EXPECT_EQ (lone.fakes.dialogs->requests[0].title, "");
    ASSERT_TRUE (lone.fakes.dialogs->answer (true));

    // Parsed again, as the earlier element still holds the first version. Step 2 at 1.0 is now
    // stored as 0.5, and presetname has gone because "Save" does not write it.
    xml = parseFile (funk);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (attributeNames (*xml), grooveAttributeNames (false));
    EXPECT_EQ (xml->getDoubleAttribute ("grv_adj2"), 0.5);
    EXPECT_EQ (lone.fakes.choosers->requests.size(), 1u) << "no new dialog";
}

TEST (GroovePresetFile, ExtensionsAreAddedUnlessPresentInAnyCase)
{
    struct Case { const char* chosen; const char* written; const char* name; };
    // Only the preset extension counts, so a.txt keeps its own and gets a second one. The
    // extension typed in capitals is kept as typed, and the shown name drops it. Folders that do
    // not exist yet, as in sub/deeper, are made on the way.
    for (const auto& c : { Case { "Funk", "Funk.qvpelmark", "Funk" },
                           Case { "Funk.QVPELMARK", "Funk.QVPELMARK", "Funk" },
                           Case { "a.txt", "a.txt.qvpelmark", "a.txt" },
                           Case { "sub/deeper/New", "sub/deeper/New.qvpelmark", "New" } })
    {
        qvtest::PresetFolder folder;
        LoneGroovePage lone (folder.root.getFullPathName());
        lone.saveAs (folder.root.getChildFile (c.chosen));

        EXPECT_TRUE (folder.root.getChildFile (c.written).existsAsFile()) << c.chosen;
        // Counts files through the sub-folders as well, so a leftover temporary or a second copy
        // under another name would be noticed.
        EXPECT_EQ (folder.root.findChildFiles (juce::File::findFiles, true, "*").size(), 1) << c.chosen;
        EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), c.name);
        EXPECT_GE (lone.indexOf (folder.root.getChildFile (c.written)), 0) << c.chosen << " is listed";
    }
}

TEST (GroovePresetFile, SavedStepsLoadBackAndStepOneStaysOnOrAfterTheGrid)
{
    qvtest::PresetFolder folder;
    LoneGroovePage lone (folder.root.getFullPathName());
    // Gives the steps different values, so that swapped steps would show: step 2 gets about 0.118
    // and step 16 about 0.941. Step 1 gets about 0.059, which lies before the grid, and step 4
    // sits exactly on it.
    for (int n = 1; n <= 16; ++n)
        lone.setStep (n, n == 4 ? 0.5f : (float) n / 17.0f);

    lone.saveAs (folder.root.getChildFile ("Walk"));
    const auto walk = folder.root.getChildFile ("Walk.qvpelmark");
    EXPECT_EQ (parseFile (walk)->getDoubleAttribute ("grv_adj4"), 0.0);

    // Moves the steps and the name away from the saved ones, so that the checks below can pass
    // only if the load puts them back.
    for (int n = 1; n <= 16; ++n)
        lone.setStep (n, 0.9f);
    lone.page->getPresetNameButton().setButtonText ("other");

    lone.load (walk);
    EXPECT_EQ (lone.step (1), 0.5f) << "step 1 below the grid comes back on it";
    EXPECT_EQ (lone.step (4), 0.5f);
    // Subtracting 0.5, writing text and adding 0.5 again may change the last digits, hence the
    // tolerance here and the exact test for the steps on the grid.
    for (int n = 2; n <= 16; ++n)
        if (n != 4)
        {
            EXPECT_NEAR (lone.step (n), (float) n / 17.0f, 1e-6f) << "step " << n;
        }
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "Walk");
    EXPECT_EQ (lone.page->currentPresetFile, walk.getFullPathName());
}

TEST (GroovePresetFile, StoredOffsetsAreLimitedToEachStepsRange)
{
    qvtest::PresetFolder folder;
    // Step 1 takes offsets from 0 to 0.5, so -0.3 becomes 0 and the parameter 0.5. The others take
    // -0.5 to 0.5: -0.7 is held at -0.5 and gives 0.0, 0.8 is held at 0.5 and gives 1.0. Spaces
    // around a number do no harm, so " 0.1 " gives 0.6.
    const auto file = folder.file ("edge.qvpelmark",
                                   "<groove grv_adj1=\"-0.3\" grv_adj2=\"-0.7\" grv_adj3=\"0.8\" grv_adj4=\"0.2\" "
                                   "grv_adj5=\" 0.1 \"/>");
    LoneGroovePage lone (folder.root.getFullPathName());
    // Starts away from the grid to show that a step missing from the file is reset to 0.5 and does
    // not keep its old value.
    for (int n = 1; n <= 16; ++n)
        lone.setStep (n, 0.9f);
    lone.load (file);

    const float expected[] = { 0.5f, 0.0f, 1.0f, 0.7f, 0.6f };
    for (int n = 1; n <= 5; ++n)
        EXPECT_NEAR (lone.step (n), expected[n - 1], 1e-6f) << "step " << n;
    for (int n = 6; n <= 16; ++n)
        EXPECT_EQ (lone.step (n), 0.5f) << "missing: on the grid";
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "") << "no name in the file";
}

TEST (GroovePresetFile, InAnEditorTheNameAndTheFolderReachTheProcessor)
{
    qvtest::PresetFolder folder;
    const auto other = folder.folder ("elsewhere");
    QvtrenzoAudioProcessor processor;
    // Set before the editor is made, because the page takes its starting folder from the processor
    // when it is built.
    processor.groovePresetFolder = folder.root.getFullPathName();
    // The caller owns the editor that createEditorIfNeeded returns, and the processor keeps only a
    // pointer to it.
    std::unique_ptr<QvtrenzoAudioProcessorEditor> editor (dynamic_cast<QvtrenzoAudioProcessorEditor*> (processor.createEditorIfNeeded()));
    // Only the current tab's page is inside the editor.
    editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
    auto& page = *editor->getMainPanel().getGroovePage();
    qvtest::HandlerFakes fakes;
    fakes.attachTo (page);
    EXPECT_EQ (page.presetFolder, folder.root.getFullPathName());

    page.savePreset (QvPresetMenuHandler::saveAsId, &page);
    ASSERT_TRUE (fakes.choosers->answer (folder.root.getChildFile ("Funk")));
    EXPECT_EQ (processor.groovePresetName, "Funk");

    // A file written by "Save" has no name: loading it empties the stored one.
    page.savePreset (QvPresetMenuHandler::saveId, &page);
    ASSERT_TRUE (fakes.dialogs->answer (true));
    // Funk is the sole preset here, so the step forward from it wraps round to index 0 and loads
    // the same file again.
    page.loadPreset (page.neighbourPresetIndex (true));
    EXPECT_EQ (page.getPresetNameButton().getButtonText(), "");
    EXPECT_EQ (processor.groovePresetName, "");

    page.presetMenuResult (QvPresetMenuHandler::setFolderId, &page);
    ASSERT_EQ (fakes.choosers->requests.size(), 2u);
    EXPECT_EQ (fakes.choosers->requests[1].title, "Select Preset Folder");
    // The folder dialog starts one level above the current preset folder, unlike "Save as...",
    // which starts inside it.
    EXPECT_EQ (fakes.choosers->requests[1].startFolder, folder.root.getParentDirectory());
    EXPECT_NE (fakes.choosers->requests[1].flags & juce::FileBrowserComponent::canSelectDirectories, 0);
    ASSERT_TRUE (fakes.choosers->answer (other));
    EXPECT_EQ (page.presetFolder, other.getFullPathName());
    EXPECT_EQ (processor.groovePresetFolder, other.getFullPathName());

    // Tells the processor to forget the editor before the unique_ptr deletes it at the end of the
    // test; JUCE expects this call ahead of the editor's destructor.
    processor.editorBeingDeleted (editor.get());
}

//==============================================================================
TEST (GroovePresetSave, CancelLeavesTheBytesAndAFailedSaveKeepsTheOldBytesAndTheName)
{
    qvtest::PresetFolder folder;
    LoneGroovePage lone (folder.root.getFullPathName());
    lone.saveAs (folder.root.getChildFile ("Funk"));
    const auto saved = folder.bytes ("Funk.qvpelmark");

    // Makes the page differ from the file, so that a write that slipped through would change the
    // bytes.
    lone.setStep (5, 0.1f);
    lone.page->savePreset (QvPresetMenuHandler::saveId, lone.page.get());
    ASSERT_TRUE (lone.fakes.dialogs->answer (false));
    EXPECT_EQ (folder.bytes ("Funk.qvpelmark"), saved) << "cancelled";

    // A writer that fails: the file is never emptied or removed first, and the failure is told.
    lone.page->setFileWriter ([] (const juce::File&, const juce::String&) { return false; });
    lone.page->savePreset (QvPresetMenuHandler::saveId, lone.page.get());
    ASSERT_TRUE (lone.fakes.dialogs->answer (true));
    EXPECT_EQ (folder.bytes ("Funk.qvpelmark"), saved);
    // Three dialogs so far: the question that was refused, the question that was accepted, and the
    // failure notice, which has nothing to answer.
    ASSERT_EQ (lone.fakes.dialogs->requests.size(), 3u);
    EXPECT_FALSE (lone.fakes.dialogs->requests[2].isQuestion);
    EXPECT_EQ (lone.fakes.dialogs->requests[2].associated.getComponent(), lone.page.get());
    // Takes the failing writer off, so the next save fails because of the folder in its way.
    lone.page->setFileWriter (nullptr);

    // A folder where the new file must go: nothing is written, nothing shown changes.
    folder.folder ("Blocked.qvpelmark");
    lone.saveAs (folder.root.getChildFile ("Blocked"));
    EXPECT_TRUE (folder.root.getChildFile ("Blocked.qvpelmark").isDirectory());
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "Funk");
    EXPECT_EQ (lone.page->currentPresetName.toString(), "Funk");
    EXPECT_EQ (lone.page->currentPresetFile, folder.root.getChildFile ("Funk.qvpelmark").getFullPathName());
    EXPECT_EQ (lone.fakes.dialogs->requests.size(), 4u);

    // A cancelled dialog does nothing.
    lone.saveAs (juce::File());
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "Funk");
}

TEST (GroovePresetSave, TheSafeWriterReplacesWholeOrNotAtAll)
{
    qvtest::PresetFolder folder;
    const auto target = folder.file ("keep.qvpelmark", "old");

    // Text is written as given, with its CR LF kept, and replaces the old content completely.
    EXPECT_TRUE (QvPresetMenuHandler::writeFileSafely (target, "new\r\n"));
    EXPECT_EQ (target.loadFileAsString(), "new\r\n");
    EXPECT_EQ (folder.root.findChildFiles (juce::File::findFiles, false, "*").size(), 1) << "no temporary left";

    const auto dir = folder.folder ("dir.qvpelmark");
    EXPECT_FALSE (QvPresetMenuHandler::writeFileSafely (dir, "x"));
    EXPECT_TRUE (dir.isDirectory());

    // A plain file stands where the parent folder would have to be, so no folder can be made. The
    // call reports false and the file in the way keeps its content.
    EXPECT_FALSE (QvPresetMenuHandler::writeFileSafely (target.getChildFile ("under-a-file.qvpelmark"), "x"));
    EXPECT_EQ (target.loadFileAsString(), "new\r\n");
}

TEST (GroovePresetSave, TheFolderOpensOnlyWhenItIsAFolder)
{
    qvtest::PresetFolder folder;
    const auto plainFile = folder.file ("plain.qvpelmark");
    LoneGroovePage lone (folder.root.getFullPathName());
    std::vector<juce::File> opened;
    // The opener records the folder in place of showing it, and its true result counts as opened.
    lone.page->setFolderOpener (QvFolderOpener ([&] (const juce::File& f) { opened.push_back (f); return true; }));

    struct Case { juce::String folder; bool opens; };
    // Existing as a file is not enough, and a relative path is turned down too. Each refused row
    // must give one message and no call to the opener.
    for (const auto& c : { Case { folder.root.getFullPathName(), true },
                           Case { folder.root.getChildFile ("missing").getFullPathName(), false },
                           Case { plainFile.getFullPathName(), false },
                           Case { "relative/path", false } })
    {
        // Both records are emptied for each row, so the counts and the index 0 below belong to
        // that row alone.
        opened.clear();
        lone.fakes.dialogs->requests.clear();
        lone.page->presetFolder = c.folder;
        lone.page->presetMenuResult (QvPresetMenuHandler::openFolderId, lone.page.get());

        EXPECT_EQ (opened.size(), c.opens ? 1u : 0u) << c.folder;
        ASSERT_EQ (lone.fakes.dialogs->requests.size(), c.opens ? 0u : 1u) << c.folder;
        if (! c.opens)
        {
            EXPECT_EQ (lone.fakes.dialogs->requests[0].message, "Preset folder not found");
        }
    }

    // A chosen file is no folder; an id past the list does nothing.
    lone.page->presetFolder = folder.root.getFullPathName();
    lone.page->presetMenuResult (QvPresetMenuHandler::setFolderId, lone.page.get());
    ASSERT_TRUE (lone.fakes.choosers->answer (plainFile));
    EXPECT_EQ (lone.page->presetFolder, folder.root.getFullPathName());
    // Refills the list, which now holds just the one plain preset, so index 5 lies beyond its end.
    lone.page->createPresetMenu();
    lone.page->presetMenuResult (QvPresetMenuHandler::firstPresetId + 5, lone.page.get());
    EXPECT_TRUE (lone.page->currentPresetFile.isEmpty());
}

//==============================================================================
TEST (GroovePresetHostile, RefusedOrDamagedFilesChangeNoStep)
{
    qvtest::PresetFolder folder;
    const auto passwd = folder.file ("secret.txt", "0.4");

    // Well-formed apart from its length: the padding alone has maxPresetFileBytes characters, and
    // the rest takes it over the limit. If it were read, step 2 would go to 0.8 and the name to
    // Big.
    juce::String oversized ("<groove grv_adj2=\"0.3\" presetname=\"Big\" pad=\"");
    oversized << juce::String::repeatedString ("x", (int) QvPresetMenuHandler::maxPresetFileBytes) << "\"/>";

    struct Case { const char* name; juce::String text; };
    const std::vector<Case> refused {
        { "entity", "<?xml version=\"1.0\"?>\n<!DOCTYPE groove [<!ENTITY x SYSTEM \"file://"
                        + passwd.getFullPathName() + "\">]>\n<groove grv_adj2=\"&x;\" presetname=\"&x;\"/>" },
        { "oversized", oversized },
        { "garbage", juce::String ("\x01\x02<<groove grv_adj2=\"0.3\"") },
        { "empty", {} },
    };

    for (const auto& c : refused)
    {
        // A new page for each file, so the values and name checked come from this row and not from
        // the one before.
        LoneGroovePage lone (folder.root.getFullPathName());
        lone.setStep (2, 0.9f);
        lone.page->getPresetNameButton().setButtonText ("before");
        const auto file = folder.file (juce::String (c.name) + ".qvpelmark", c.text);

        lone.load (file);
        EXPECT_EQ (lone.step (2), 0.9f) << c.name;
        EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "before") << c.name;
        // A refused file still becomes current, so the arrows carry on from its place in the list
        // and do not start again at the first entry.
        EXPECT_EQ (lone.page->currentPresetFile, file.getFullPathName()) << c.name << ": still the current file";
        file.deleteFile();
    }

    LoneGroovePage lone (folder.root.getFullPathName());
    // Well-formed XML with unusable numbers, so the file is accepted and judged step by step.
    // Text, nan and infinities count as offset 0. The -1e999 of step 4 is too large for a double
    // and also lands on 0.5, where a finite -0.7 would be limited to 0.0. The good 0.2 still gives
    // 0.7, and the name is taken.
    const auto odd = folder.file ("odd.qvpelmark", "<groove grv_adj1=\"nan\" grv_adj2=\"abc\" grv_adj3=\"inf\" "
                                                   "grv_adj4=\"-1e999\" grv_adj5=\"0.2\" presetname=\"Odd\"/>");
    for (int n = 1; n <= 5; ++n)
        lone.setStep (n, 0.9f);
    lone.load (odd);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ (lone.step (n), 0.5f) << "step " << n << ": not a number, on the grid";
    EXPECT_NEAR (lone.step (5), 0.7f, 1e-6f);
    EXPECT_EQ (lone.page->getPresetNameButton().getButtonText(), "Odd");
}

TEST (GroovePresetHostile, AnAnswerAfterThePageHasGoneDoesNothing)
{
    qvtest::PresetFolder folder;
    // Held by pointer so the page and its processor can be destroyed in the middle of the test.
    auto lone = std::make_unique<LoneGroovePage> (folder.root.getFullPathName());
    lone->saveAs (folder.root.getChildFile ("Funk"));
    const auto saved = folder.bytes ("Funk.qvpelmark");
    // A copy that still reaches the recorded requests once the page's own fakes are gone.
    auto fakes = lone->fakes;

    lone->setStep (6, 0.1f);
    // Leaves four things open at once: the overwrite question, the save chooser, the folder
    // chooser and the menu. None is answered until the page has been destroyed.
    lone->page->savePreset (QvPresetMenuHandler::saveId, lone->page.get());
    lone->page->savePreset (QvPresetMenuHandler::saveAsId, lone->page.get());
    lone->page->presetMenuResult (QvPresetMenuHandler::setFolderId, lone->page.get());
    lone->page->controlStrip.showPresetMenu();
    lone.reset();

    // The fakes must still deliver each answer, hence the true results, but nothing may be saved:
    // Funk keeps its bytes although step 6 had moved, and Late is not created.
    EXPECT_TRUE (fakes.dialogs->answer (true));
    EXPECT_TRUE (fakes.choosers->answer (folder.root.getChildFile ("Late")));
    EXPECT_TRUE (fakes.choosers->answer (folder.root));
    EXPECT_TRUE (fakes.menus->choose (QvPresetMenuHandler::firstPresetId));
    EXPECT_EQ (folder.bytes ("Funk.qvpelmark"), saved);
    EXPECT_FALSE (folder.root.getChildFile ("Late.qvpelmark").exists());
}
