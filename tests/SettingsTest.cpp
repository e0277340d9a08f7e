/*
 * Drives the plugin's settings through a real XML file in a sandboxed home folder and checks what
 * is loaded, what is written back and what is left untouched. The helpers write and read that file
 * with plain JUCE XML calls, so the loader and saver are judged by the bytes on disk, not by each
 * other. SettingsFileTest empties the settings folder around its tests; within one, states or
 * whole processors load, change and save in a chosen order to play several plugin instances. Two
 * tests also start a separate writer program, so that instances compete across processes. The last
 * tests cover the preset name's modified mark and the folder chooser, whose dialog is replaced by
 * a recorder.
 */
#include "core/PluginSettingState.h"
#include "core/QvSettingsFileLock.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvFileBrowser.h"
#include "harness/HomeSandbox.h"
#include "harness/MessagePump.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace
{
using KeyValues = std::vector<std::pair<juce::String, juce::String>>;

juce::File home()
{
    // The sandbox is used straight away, so one must be active before any helper here is called.
    return qvtest::HomeSandbox::getActive()->getHome();
}

juce::File settingsFolder()
{
    return home().getChildFile ("Quorvane");
}

// Spelled out by hand and not taken from PluginSettingState, so that a test can compare the two
// paths and the other helpers touch the expected file whatever the code under test does.
juce::File settingsFile()
{
    return settingsFolder().getChildFile ("QV-Trenzo.ini");
}

juce::String documentsPath (const char* relative)
{
    return home().getChildFile ("Documents").getChildFile (relative).getFullPathName();
}

/** Writes a settings file the way JUCE lays one out, independently of the code under test. */
void writeSettings (const KeyValues& values)
{
    juce::XmlElement root ("PROPERTIES");

    for (const auto& [key, value] : values)
    {
        // The root element owns the new child, so the pointer is borrowed and must not be deleted.
        auto* e = root.createNewChildElement ("VALUE");
        e->setAttribute ("name", key);
        e->setAttribute ("val", value);
    }

    // SetUp has removed the folder, so it is made again before the file can be written into it.
    settingsFolder().createDirectory();
    // ASSERT_TRUE needs a void function, and a failure leaves just this helper: the calling test
    // records it and carries on.
    ASSERT_TRUE (root.writeTo (settingsFile()));
}

// Puts the bytes on disk unchanged, which lets a test present content that no XML writer would
// produce, such as cut text or an empty file.
void writeRaw (const juce::MemoryBlock& bytes)
{
    settingsFolder().createDirectory();

    // replaceWithData deletes the file when given no bytes.
    if (bytes.isEmpty())
        ASSERT_TRUE (settingsFile().create());
    else
        ASSERT_TRUE (settingsFile().replaceWithData (bytes.getData(), bytes.getSize()));
}

/** The file's keys and values in file order; an element value comes back as one-line XML. */
KeyValues readSettings()
{
    KeyValues result;

    // A missing or unparseable file gives an empty list here, not a failure. The root's tag is not
    // checked. Bookmarks are stored as a child element and not in the val attribute, hence the two
    // ways of reading a value.
    if (const auto xml = juce::parseXML (settingsFile()))
        for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
            result.emplace_back (e->getStringAttribute ("name"),
                                 e->getFirstChildElement() != nullptr
                                     ? e->getFirstChildElement()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                     : e->getStringAttribute ("val"));

    return result;
}

// Parses the file anew on every call, so it shows what is on disk at that moment and not what a
// state object holds in memory.
juce::String storedValue (const juce::String& key)
{
    for (const auto& [k, v] : readSettings())
        if (k == key)
            return v;

    // A marker text keeps an absent key apart from a key stored with no text.
    return "<missing>";
}

// Order and duplicates are kept, so comparing the result with allKeysInOrder also catches a key
// written twice or in another place.
juce::StringArray keysOf (const KeyValues& values)
{
    juce::StringArray keys;
    for (const auto& kv : values)
        keys.add (kv.first);
    return keys;
}

// Stands for one plugin instance that has read the file as it is now. Later changes to the file by
// another state do not reach it until it loads or saves.
std::unique_ptr<PluginSettingState> loadedState()
{
    auto state = std::make_unique<PluginSettingState>();
    state->loadSettings();
    return state;
}

// Builds a bookmark as a child node with name and path properties, which hasBookmark looks for.
// bookmarkedFolders further down reads the other shape, where the folders are properties of the
// root itself.
juce::ValueTree bookmark (const juce::String& name, const juce::String& path)
{
    return juce::ValueTree ("entry", { { "name", name }, { "path", path } });
}

// Looks at direct children and does not descend, so an entry inside a nested group is not found.
bool hasBookmark (const juce::ValueTree& tree, const juce::String& name)
{
    for (const auto& child : tree)
        if (child["name"].toString() == name)
            return true;

    return false;
}

juce::ValueTree storedBookmarks()
{
    const auto xml = juce::parseXML (storedValue ("bookmark"));
    // Text that does not parse gives an invalid tree, which has no children, so hasBookmark then
    // answers false instead of failing.
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

/** Files next to the settings file that keep the bytes of one that couldn't be read. */
juce::Array<juce::File> keptUnreadableFiles()
{
    // Finds kept copies by their suffix alone and does not search subfolders.
    return settingsFolder().findChildFiles (juce::File::findFiles, false, "*.unreadable");
}

// The order in which a fresh file lists its keys. Several tests compare it whole, so a key that is
// added, renamed or moved must change here and in the expected list of the first-start test.
const juce::StringArray allKeysInOrder { "presetLocation", "presetLocation_groove", "presetLocation_corvix",
                                         "openglonoff", "window_width", "window_height", "window_scalefactor",
                                         "resize_rightcorner", "bookmark", "autopreview", "sliceadddeltoindex" };

struct SettingsFileTest : public ::testing::Test
{
    // Clearing before as well as after protects a test from anything an aborted run left behind.
    // deleteRecursively also removes a plain file, which matters for the test that puts one where
    // the folder belongs.
    void SetUp() override    { settingsFolder().deleteRecursively(); }
    void TearDown() override { settingsFolder().deleteRecursively(); }
};

/** Answers the folder chooser from the test instead of a dialog. */
struct FakeFolderChooser : public QvFolderChooserSeam
{
    // Keeps the completion callback along with the request, so the test decides when the chooser
    // answers, with what, and whether it answers at all.
    struct Launch
    {
        Request request;
        Completion complete;
    };

    // The FileChooser is ignored, so no dialog opens. The call returns at once with the answer
    // still outstanding, as an asynchronous dialog would.
    void launch (juce::FileChooser&, const Request& request, Completion onComplete) override
    {
        launches->push_back ({ request, std::move (onComplete) });
    }

    // Shared because the chooser itself is handed over to the state: the test keeps its own
    // reference and can read the record without reaching into the state.
    std::shared_ptr<std::vector<Launch>> launches = std::make_shared<std::vector<Launch>>();
};

/** A loaded state whose folder chooser is a FakeFolderChooser; `launches` receives its record. */
std::unique_ptr<PluginSettingState> stateWithFakeChooser (std::shared_ptr<std::vector<FakeFolderChooser::Launch>>& launches)
{
    auto chooser = std::make_unique<FakeFolderChooser>();
    // The record has to be fetched before the chooser is moved into the state, as the pointer is
    // empty afterwards.
    launches = chooser->launches;

    auto state = loadedState();
    state->setFolderChooserSeam (std::move (chooser));
    return state;
}
} // namespace

//==============================================================================
TEST_F (SettingsFileTest, FileLivesInTheMakersFolderUnderHome)
{
    EXPECT_EQ (PluginSettingState::getSettingsFile(), settingsFile());
}

TEST_F (SettingsFileTest, FirstStartGivesDefaultsAndWritesNothingUntilDestruction)
{
    auto processor = std::make_unique<QvtrenzoAudioProcessor>();

    EXPECT_EQ (processor->presetFolderValue.toString(), documentsPath ("Quorvane/QV-Trenzo"));
    EXPECT_EQ (processor->groovePresetFolder, documentsPath ("Quorvane/QV-Pelmark"));
    EXPECT_EQ (processor->effectPresetFolder, documentsPath ("Quorvane/QV-Corvix"));
    EXPECT_EQ (processor->getWindowSize(), std::make_pair (705, 442));
    EXPECT_EQ (processor->windowWidth, 705);
    EXPECT_EQ (processor->windowHeight, 442);
    EXPECT_FLOAT_EQ (processor->scaleFactor, 1.0f);
    EXPECT_TRUE (processor->resizeRightCorner);
    EXPECT_TRUE (processor->bookmarks.hasType ("Bookmark"));
    EXPECT_EQ (processor->bookmarks.getNumChildren(), 0);
    EXPECT_FALSE (processor->autoPreview);
    EXPECT_FALSE (processor->sliceAddDelToIndex);
    EXPECT_FALSE (processor->openGlOn);
    EXPECT_EQ (processor->presetNameValue.toString(), "Preset");
    // Constructing the processor and reading its defaults must not create the file; the destructor
    // below is what writes it.
    EXPECT_FALSE (settingsFile().exists());

    processor.reset();

    // Compared as exact text and in order: switches are stored as 0 or 1, the scale as 1.0, and
    // the empty bookmark tree as an element of its own.
    const KeyValues expected {
        { "presetLocation", documentsPath ("Quorvane/QV-Trenzo") },
        { "presetLocation_groove", documentsPath ("Quorvane/QV-Pelmark") },
        { "presetLocation_corvix", documentsPath ("Quorvane/QV-Corvix") },
        { "openglonoff", "0" },
        { "window_width", "705" },
        { "window_height", "442" },
        { "window_scalefactor", "1.0" },
        { "resize_rightcorner", "1" },
        { "bookmark", "<Bookmark/>" },
        { "autopreview", "0" },
        { "sliceadddeltoindex", "0" },
    };
    EXPECT_EQ (readSettings(), expected);
}

TEST_F (SettingsFileTest, DestructionSavesWhatChangedWithoutASave)
{
    {
        // The fields are assigned directly and the scope ends without a saveSettings call, so the
        // destructor has to notice the changes itself.
        QvtrenzoAudioProcessor processor;
        processor.autoPreview = true;
        processor.sliceAddDelToIndex = true;
        processor.groovePresetFolder = "/grooves";
        processor.setWindowSize (900, 600);
        processor.bookmarks.appendChild (bookmark ("drums", "/samples/drums"), nullptr);
    }

    EXPECT_EQ (keysOf (readSettings()), allKeysInOrder);

    // No loadSettings call is needed here: the processor's constructor reads the file the first
    // one left.
    QvtrenzoAudioProcessor reopened;
    EXPECT_TRUE (reopened.autoPreview);
    EXPECT_TRUE (reopened.sliceAddDelToIndex);
    EXPECT_EQ (reopened.groovePresetFolder, "/grooves");
    EXPECT_EQ (reopened.getWindowSize(), std::make_pair (900, 600));
    EXPECT_TRUE (hasBookmark (reopened.bookmarks, "drums"));
}

TEST_F (SettingsFileTest, ScaleFactorIsClampedOnReadingAndWriting)
{
    struct Case
    {
        const char* stored;
        float expected;
    };

    // Finite numbers are clamped to 0.4 to 8: 12 becomes 8, -3 becomes 0.4, and 1e300 becomes 8
    // although it exceeds a float. 1e999 overflows to infinity and falls back to the default 1.0,
    // as do nan and text that is no number.
    const Case cases[] = {
        { "12", 8.0f }, { "0.1", 0.4f }, { "-3", 0.4f }, { "2.5", 2.5f }, { "8", 8.0f }, { "0.4", 0.4f },
        { "1e300", 8.0f }, { "1e999", 1.0f }, { "abc", 1.0f }, { "nan", 1.0f }, { "", 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        writeSettings ({ { "window_scalefactor", c.stored } });

        auto state = loadedState();
        EXPECT_FLOAT_EQ (state->scaleFactor, c.expected);

        state->saveSettings();
        // Compared as a number because the way the scale is spelled in the file does not matter
        // here. The save also corrects a stored value that was out of range, so 12 turns into 8 on
        // disk.
        EXPECT_FLOAT_EQ ((float) storedValue ("window_scalefactor").getDoubleValue(), c.expected);
    }
}

TEST_F (SettingsFileTest, ScaleFactorSetterClampsAndSavesOnlyChanges)
{
    auto state = loadedState();

    // The setter saves by itself: the file is checked two lines on with no saveSettings call in
    // between.
    state->setScaleFactor (20.0f);
    EXPECT_FLOAT_EQ (state->scaleFactor, 8.0f);
    EXPECT_FLOAT_EQ ((float) storedValue ("window_scalefactor").getDoubleValue(), 8.0f);

    // NaN is ignored and the current scale of 8 stays, whereas a nan read from the file gives the
    // default 1.0.
    state->setScaleFactor (std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ (state->scaleFactor, 8.0f);

    // With the file gone, any save would bring it back, so its absence shows that setting the same
    // scale again wrote nothing.
    settingsFile().deleteFile();
    state->setScaleFactor (8.0f);
    EXPECT_FALSE (settingsFile().exists()) << "an unchanged scale saves nothing";
}

TEST_F (SettingsFileTest, StoredWindowSizeIsTakenOnlyWhenValidAndWithANewWidth)
{
    struct Case
    {
        const char* what;
        KeyValues stored;
        int width, height;
    };

    // Width and height are taken together or not at all, and the width decides: 705 by 600 stays
    // 705 by 442 because the width is the default. Sizes are cut to whole numbers and capped at
    // 16384. 4294968000 is 2^32 + 704, so a conversion that wrapped to 32 bits would give a
    // believable 704 instead of the cap.
    const Case cases[] = {
        { "missing", {}, 705, 442 },
        { "default width keeps the default height", { { "window_width", "705" }, { "window_height", "600" } }, 705, 442 },
        { "new width brings its height", { { "window_width", "900" }, { "window_height", "600" } }, 900, 600 },
        { "width without height", { { "window_width", "900" } }, 705, 442 },
        { "zero width", { { "window_width", "0" }, { "window_height", "600" } }, 705, 442 },
        { "negative width", { { "window_width", "-5" }, { "window_height", "600" } }, 705, 442 },
        { "zero height", { { "window_width", "900" }, { "window_height", "0" } }, 705, 442 },
        { "huge width is clamped, not wrapped", { { "window_width", "1e12" }, { "window_height", "600" } }, 16384, 600 },
        { "beyond int", { { "window_width", "4294968000" }, { "window_height", "4294968000" } }, 16384, 16384 },
        { "not a number", { { "window_width", "wide" }, { "window_height", "600" } }, 705, 442 },
        { "fraction", { { "window_width", "900.7" }, { "window_height", "600.2" } }, 900, 600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeSettings (c.stored);

        auto state = loadedState();
        EXPECT_EQ (state->getWindowSize(), std::make_pair (c.width, c.height));

        // The size in use is written even where the file held none or an unusable one, so the
        // stored pair becomes valid after one save.
        state->saveSettings();
        EXPECT_EQ (storedValue ("window_width"), juce::String (c.width));
        EXPECT_EQ (storedValue ("window_height"), juce::String (c.height));
    }
}

TEST_F (SettingsFileTest, WindowSizeSetterNeedsANewWidth)
{
    auto state = loadedState();

    // 705 is already the width, so the call changes nothing and the height of 700 is dropped with
    // it.
    state->setWindowSize (705, 700);
    EXPECT_EQ (state->getWindowSize(), std::make_pair (705, 442));

    state->setWindowSize (1000, 700);
    EXPECT_EQ (state->getWindowSize(), std::make_pair (1000, 700));

    // An invalid size goes back to the default 705 by 442 and does not keep the 1000 by 700 set
    // before. The save below must store that default.
    state->setWindowSize (0, 0);
    EXPECT_EQ (state->getWindowSize(), std::make_pair (705, 442));
    state->saveSettings();
    EXPECT_EQ (storedValue ("window_width"), "705");
    EXPECT_EQ (storedValue ("window_height"), "442");
}

TEST_F (SettingsFileTest, OptionsAndFoldersAreReadAndWrittenBack)
{
    // Each value differs from its default, so a key that was not read would show in the checks
    // below; resize_rightcorner is 0 because its default is on.
    const KeyValues stored { { "presetLocation", "/presets/main" },
                             { "presetLocation_groove", "/presets/groove" },
                             { "presetLocation_corvix", "/presets/fx" },
                             { "openglonoff", "1" },
                             { "resize_rightcorner", "0" },
                             { "autopreview", "1" },
                             { "sliceadddeltoindex", "1" } };
    writeSettings (stored);

    auto state = loadedState();
    EXPECT_EQ (state->presetFolderValue.toString(), "/presets/main");
    EXPECT_EQ (state->groovePresetFolder, "/presets/groove");
    EXPECT_EQ (state->effectPresetFolder, "/presets/fx");
    EXPECT_TRUE (state->openGlOn);
    EXPECT_FALSE (state->resizeRightCorner);
    EXPECT_TRUE (state->autoPreview);
    EXPECT_TRUE (state->sliceAddDelToIndex);

    // Saving with nothing changed must leave these texts as they were, which also checks that
    // reading and writing use the same spelling.
    state->saveSettings();

    for (const auto& [key, value] : stored)
        EXPECT_EQ (storedValue (key), value) << key;
}

TEST_F (SettingsFileTest, UnusableValuesGiveDefaults)
{
    struct Case
    {
        const char* key;
        const char* stored;
        std::function<bool (const PluginSettingState&)> tookDefault;
    };

    // Folder settings must be absolute paths, so relative/presets and .. are refused. The words no
    // and true are not accepted as switches, and each switch keeps its own default: on for
    // resize_rightcorner, off for autopreview. A bookmark text that is cut off or has another root
    // gives an empty Bookmark tree.
    const Case cases[] = {
        { "presetLocation", "relative/presets", [] (auto& s) { return s.presetFolderValue.toString() == documentsPath ("Quorvane/QV-Trenzo"); } },
        { "presetLocation", "", [] (auto& s) { return s.presetFolderValue.toString() == documentsPath ("Quorvane/QV-Trenzo"); } },
        { "presetLocation_groove", "grooves", [] (auto& s) { return s.groovePresetFolder == documentsPath ("Quorvane/QV-Pelmark"); } },
        { "presetLocation_corvix", "..", [] (auto& s) { return s.effectPresetFolder == documentsPath ("Quorvane/QV-Corvix"); } },
        { "resize_rightcorner", "no", [] (auto& s) { return s.resizeRightCorner; } },
        { "autopreview", "true", [] (auto& s) { return ! s.autoPreview; } },
        { "bookmark", "<Bookmark><entry name=", [] (auto& s) { return s.bookmarks.hasType ("Bookmark") && s.bookmarks.getNumChildren() == 0; } },
        { "bookmark", "<Other><entry name=\"x\"/></Other>", [] (auto& s) { return s.bookmarks.hasType ("Bookmark") && s.bookmarks.getNumChildren() == 0; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.key) + " = " + c.stored);
        writeSettings ({ { c.key, c.stored } });
        // The temporary state lives until the whole expression has been evaluated, so the check
        // may safely hold a reference to it.
        EXPECT_TRUE (c.tookDefault (*loadedState()));
    }
}

TEST_F (SettingsFileTest, UnreadableTextStaysInTheFileUntilReplacedOnPurpose)
{
    writeSettings ({ { "presetLocation", "relative/presets" }, { "bookmark", "<Bookmark><entry" } });

    auto state = loadedState();
    // In memory both settings now hold defaults, but nobody chose them. The save must therefore
    // leave the user's text in the file and not overwrite it with those defaults.
    state->saveSettings();
    EXPECT_EQ (storedValue ("presetLocation"), "relative/presets");
    EXPECT_EQ (storedValue ("bookmark"), "<Bookmark><entry");

    // From here on both settings are real changes, and these do replace the unreadable text.
    state->bookmarks.appendChild (bookmark ("loops", "/loops"), nullptr);
    state->presetFolderValue = "/presets";
    state->saveSettings();
    EXPECT_EQ (storedValue ("presetLocation"), "/presets");
    EXPECT_TRUE (hasBookmark (storedBookmarks(), "loops"));
}

TEST_F (SettingsFileTest, BookmarksRoundTripThroughTheFile)
{
    // XML attributes hold text, so the number 1 comes back as a string; juce::var still counts the
    // two as equal in the comparison below.
    juce::ValueTree tree ("Bookmark", { { "selected", 1 } });
    tree.appendChild (bookmark ("Drums & \"Loops\" <1>", "/samples/drums"), nullptr);
    // The literal is split after \x9c because a hex escape takes in every hex digit that follows,
    // and the b of the next word is one.
    tree.appendChild (bookmark (juce::CharPointer_UTF8 ("\xc3\x9c" "ber \xe2\x82\xac"), "/samples/\xc3\xbc"), nullptr);
    juce::ValueTree nested ("group", { { "name", "kits" } });
    nested.appendChild (bookmark ("kick", "/kits/kick.wav"), nullptr);
    tree.appendChild (nested, nullptr);

    {
        auto state = loadedState();
        // A ValueTree is a reference to shared data. Without the copy, a change made by the state
        // would also alter the tree it is compared with.
        state->bookmarks = tree.createCopy();
        state->saveSettings();
    }

    // The first check looks at the file itself, the second at what a fresh state makes of it,
    // which tells a fault in writing from one in reading.
    EXPECT_TRUE (storedBookmarks().isEquivalentTo (tree));
    EXPECT_TRUE (loadedState()->bookmarks.isEquivalentTo (tree));
}

TEST_F (SettingsFileTest, BrokenFileGivesDefaultsAndIsKeptBesideTheNewOne)
{
    // Its first half ends after a complete window_width entry but leaves the root open. The cut
    // file has to count as unreadable as a whole, not as a file with one good value.
    const auto valid = juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                     "  <VALUE name=\"window_width\" val=\"900\"/>\n"
                                     "  <VALUE name=\"window_height\" val=\"600\"/>\n"
                                     "  <VALUE name=\"autopreview\" val=\"1\"/>\n</PROPERTIES>\n");

    auto bytesOf = [] (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); };

    juce::String deep;
    // Twenty thousand unclosed elements, one inside the other: a parser that calls itself for each
    // level would need that many stack frames.
    for (int i = 0; i < 20000; ++i)
        deep << "<a>";

    // Five mebibytes that are not XML either, so this case also shows that a large file is kept in
    // full.
    juce::MemoryBlock oversized (5 * 1024 * 1024);
    oversized.fillWith ('x');

    juce::MemoryBlock binary;
    {
        // The inner scope destroys the stream before the block is used, since MemoryOutputStream
        // trims the block to the bytes written only when it is flushed or destroyed. The content
        // follows the binary layout of a JUCE PropertiesFile: the PROP tag, a count, then a name
        // and its value.
        juce::MemoryOutputStream out (binary, false);
        out.writeInt ((int) juce::ByteOrder::makeInt ('P', 'R', 'O', 'P'));
        out.writeInt (1);
        out.writeString ("window_width");
        out.writeString ("900");
    }

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    const Case cases[] = {
        { "not XML", bytesOf ("window_width=900\nautopreview=1\n") },
        { "truncated", bytesOf (valid.substring (0, valid.length() / 2)) },
        { "foreign root", bytesOf ("<SETTINGS><VALUE name=\"window_width\" val=\"900\"/></SETTINGS>") },
        { "empty", {} },
        { "nested too deeply", bytesOf ("<PROPERTIES><VALUE name=\"bookmark\">" + deep) },
        { "oversized", oversized },
        { "binary form", binary },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // SetUp runs once per test and not once per case. Without this, copies kept by earlier
        // cases would break the count of one below.
        settingsFolder().deleteRecursively();
        writeRaw (c.bytes);

        auto state = loadedState();
        EXPECT_EQ (state->getWindowSize(), std::make_pair (705, 442));
        EXPECT_FALSE (state->autoPreview);
        EXPECT_EQ (state->presetFolderValue.toString(), documentsPath ("Quorvane/QV-Trenzo"));

        state->saveSettings();
        // The unreadable content contributes nothing to the new file, which holds the full set of
        // keys in their standard order.
        EXPECT_EQ (keysOf (readSettings()), allKeysInOrder);

        const auto kept = keptUnreadableFiles();
        // Exactly one copy may exist after both loading and saving, so the same content must not
        // be set aside twice. This stops the test before the first entry is used.
        ASSERT_EQ (kept.size(), 1);
        juce::MemoryBlock keptBytes;
        kept.getFirst().loadFileAsData (keptBytes);
        EXPECT_TRUE (keptBytes == c.bytes);
    }
}

TEST_F (SettingsFileTest, FolderInPlaceOfTheFileIsLeftAlone)
{
    const auto inside = settingsFile().getChildFile ("inside.txt");
    // A folder now stands at the settings file's own path, so it can be neither read as settings
    // nor replaced by them.
    ASSERT_TRUE (settingsFile().createDirectory());
    ASSERT_TRUE (inside.replaceWithText ("kept"));

    auto state = loadedState();
    EXPECT_EQ (state->getWindowSize(), std::make_pair (705, 442));

    // The change gives the save something to write; without it, an untouched folder would prove
    // nothing.
    state->autoPreview = true;
    state->saveSettings();
    EXPECT_EQ (inside.loadFileAsString(), "kept");
}

TEST_F (SettingsFileTest, ValidFileIsNeitherMovedNorRewrittenWhenNothingChanged)
{
    // Written with a layout of its own: a rewrite would show in the bytes.
    const juce::String text ("<?xml version=\"1.0\"?>\n<PROPERTIES>"
                             "<VALUE name=\"presetLocation\" val=\"/p\"/><VALUE name=\"presetLocation_groove\" val=\"/g\"/>"
                             "<VALUE name=\"presetLocation_corvix\" val=\"/c\"/><VALUE name=\"openglonoff\" val=\"0\"/>"
                             "<VALUE name=\"window_width\" val=\"800\"/><VALUE name=\"window_height\" val=\"500\"/>"
                             "<VALUE name=\"window_scalefactor\" val=\"1.5\"/><VALUE name=\"resize_rightcorner\" val=\"1\"/>"
                             "<VALUE name=\"bookmark\"><Bookmark/></VALUE><VALUE name=\"autopreview\" val=\"0\"/>"
                             "<VALUE name=\"sliceadddeltoindex\" val=\"0\"/></PROPERTIES>");
    // All eleven keys are present with usable values, so the save has no missing key to add and
    // nothing to correct.
    writeRaw (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));

    loadedState()->saveSettings();

    EXPECT_EQ (settingsFile().loadFileAsString(), text);
    EXPECT_TRUE (keptUnreadableFiles().isEmpty());
}

TEST_F (SettingsFileTest, KeysOfOthersInTheFileAreKept)
{
    writeSettings ({ { "future_option", "42" }, { "window_width", "900" }, { "window_height", "600" } });

    auto state = loadedState();
    state->autoPreview = true;
    state->saveSettings();

    const auto stored = readSettings();
    EXPECT_EQ (storedValue ("future_option"), "42");
    EXPECT_EQ (storedValue ("autopreview"), "1");
    // The unknown key keeps its place at the front, and the keys the plugin adds come after what
    // was already there.
    EXPECT_EQ (stored.front().first, "future_option");
}

TEST_F (SettingsFileTest, FailedSaveIsRetriedByTheNextSave)
{
    auto state = loadedState();

    // A plain file where the settings folder belongs makes the write fail.
    ASSERT_TRUE (settingsFolder().replaceWithText ("in the way"));
    // This save fails, and the change must still count as unsaved afterwards. If it were marked as
    // written, the next save would find nothing to do.
    state->autoPreview = true;
    state->saveSettings();

    ASSERT_TRUE (settingsFolder().deleteFile());
    state->saveSettings();
    EXPECT_EQ (storedValue ("autopreview"), "1");
}

//==============================================================================
TEST_F (SettingsFileTest, TwoProcessorsChangingDifferentKeysKeepBoth)
{
    // Both processors load before either saves, so each starts from defaults and knows nothing of
    // the other's later changes.
    auto first = std::make_unique<QvtrenzoAudioProcessor>();
    auto second = std::make_unique<QvtrenzoAudioProcessor>();

    second->presetFolderValue = "/second/presets";
    second->bookmarks.appendChild (bookmark ("second", "/second"), nullptr);
    second->saveSettings();

    first->setScaleFactor (2.0f);
    // This tree never contained the bookmark that the second processor has saved by now, so
    // writing it out as it stands would lose that entry. The save has to merge it with the file.
    first->bookmarks.appendChild (bookmark ("first", "/first"), nullptr);
    first->saveSettings();

    // Destruction saves again; neither may undo what the other saved.
    first.reset();
    second.reset();

    EXPECT_EQ (storedValue ("presetLocation"), "/second/presets");
    EXPECT_FLOAT_EQ ((float) storedValue ("window_scalefactor").getDoubleValue(), 2.0f);
    EXPECT_TRUE (hasBookmark (storedBookmarks(), "first"));
    EXPECT_TRUE (hasBookmark (storedBookmarks(), "second"));
    EXPECT_EQ (keysOf (readSettings()), allKeysInOrder);
}

TEST_F (SettingsFileTest, BookmarkEditsOfTwoInstancesAreMerged)
{
    juce::ValueTree initial ("Bookmark");
    initial.appendChild (bookmark ("kept", "/kept"), nullptr);
    initial.appendChild (bookmark ("removedByFirst", "/a"), nullptr);
    initial.appendChild (bookmark ("removedBySecond", "/b"), nullptr);
    {
        auto writer = loadedState();
        // The state shares its data with the local tree here, which does no harm as the tree is
        // not used again.
        writer->bookmarks = initial;
        writer->saveSettings();
    }

    // Both states start from the same three bookmarks. That common starting point is what lets a
    // save tell an entry it removed from one the other instance added.
    auto first = loadedState();
    auto second = loadedState();

    auto removeNamed = [] (juce::ValueTree& tree, const juce::String& name)
    {
        tree.removeChild (tree.getChildWithProperty ("name", name), nullptr);
    };

    removeNamed (second->bookmarks, "removedBySecond");
    second->bookmarks.appendChild (bookmark ("addedBySecond", "/c"), nullptr);
    second->saveSettings();

    // In memory this tree still has removedBySecond and lacks addedBySecond. Its save must apply
    // just its own two edits to the stored list, leaving kept, addedBySecond and addedByFirst.
    removeNamed (first->bookmarks, "removedByFirst");
    first->bookmarks.appendChild (bookmark ("addedByFirst", "/d"), nullptr);
    first->saveSettings();

    const auto stored = storedBookmarks();
    struct Case { const char* name; bool present; };
    const Case expected[] = { { "kept", true }, { "removedByFirst", false }, { "removedBySecond", false },
                              { "addedBySecond", true }, { "addedByFirst", true } };

    for (const auto& c : expected)
        EXPECT_EQ (hasBookmark (stored, c.name), c.present) << c.name;
}

TEST_F (SettingsFileTest, AnInstanceDoesNotRevertAKeyItNeverChanged)
{
    auto first = loadedState();
    auto second = loadedState();

    second->autoPreview = true;
    second->saveSettings();

    first->sliceAddDelToIndex = true;
    first->saveSettings();
    // Saved twice on purpose: after the first save the file's autopreview of 1 still differs from
    // the 0 this state started with, and the second save must not take that for a change of its
    // own.
    first->saveSettings();

    EXPECT_EQ (storedValue ("autopreview"), "1");
    EXPECT_EQ (storedValue ("sliceadddeltoindex"), "1");

    // Set back to what it last read, the value counts as unchanged.
    first->autoPreview = true;
    first->autoPreview = false;
    first->saveSettings();
    EXPECT_EQ (storedValue ("autopreview"), "1");
}

TEST_F (SettingsFileTest, ClampedValueIsNotWrittenOverANewerOne)
{
    writeSettings ({ { "window_scalefactor", "12" } });

    // Both read 12 and hold 8. On its own, a save would correct the file to 8, but by then it no
    // longer holds the 12 that was read, so the 3 stored by the second state must stand.
    auto first = loadedState();
    auto second = loadedState();

    second->setScaleFactor (3.0f);
    first->saveSettings();

    EXPECT_FLOAT_EQ ((float) storedValue ("window_scalefactor").getDoubleValue(), 3.0f);
}

TEST_F (SettingsFileTest, ASaveThatNeverGetsTheLockWritesNothingAndTheNextSaveWritesItsChange)
{
    auto state = loadedState();
    state->autoPreview = true;
    state->saveSettings();
    // The text is taken before the lock so that a save without it can be shown to leave the file
    // exactly as it was.
    const auto written = settingsFile().loadFileAsString();
    ASSERT_EQ (storedValue ("autopreview"), "1");

    {
        // Another instance holds the lock for longer than a save waits.
        const QvSettingsFileLock otherSave (settingsFile());
        ASSERT_TRUE (otherSave.isGranted());

        state->sliceAddDelToIndex = true;
        // Cannot get the lock, so it has to give up after a limited wait and return; otherwise the
        // test would hang here, as the lock is released only at the end of this scope.
        state->saveSettings();
        EXPECT_EQ (settingsFile().loadFileAsString(), written) << "nothing written without the lock";
    }

    state->saveSettings();
    EXPECT_EQ (storedValue ("sliceadddeltoindex"), "1") << "the change stayed pending";
    EXPECT_EQ (storedValue ("autopreview"), "1");
}

/** What a settings writer process reported: its exit code, its last value and all it printed. */
struct WriterRun
{
    // Stays at -1 when the writer had to be killed, so the later comparison with 0 fails.
    int exitCode = -1;
    juce::String last, output;
};

WriterRun finish (juce::ChildProcess& writer)
{
    WriterRun run;
    // Reads until the writer closes its output, and does so before waiting for it to finish: a
    // writer blocked on a full pipe would never exit.
    run.output = writer.readAllProcessOutput();

    if (! writer.waitForProcessToFinish (60000))
        writer.kill();
    else
        run.exitCode = (int) writer.getExitCode();

    // Later lines overwrite earlier ones, so the final "last" line counts. The value stays empty
    // if the writer printed none.
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith ("last "))
            run.last = line.fromFirstOccurrenceOf ("last ", false, false);

    return run;
}

TEST_F (SettingsFileTest, TwoProcessesSavingAtOnceKeepTheFileReadableAndEachOthersValues)
{
    // Each writer saves a key of its own and a shared one as fast as it can, for at most the time
    // given, and checks after every save that a new instance reads its own value and the file parses.
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                             .getSiblingFile ("qvtrenzo-settings-writer");
    // The writer is a program of its own that must have been built into the same folder as the
    // test executable.
    ASSERT_TRUE (program.existsAsFile());

    juce::ChildProcess a, b;
    // Both are started before either is waited for, which is what makes their saves overlap.
    ASSERT_TRUE (a.start (juce::StringArray { program.getFullPathName(), "a", "20000", "3000" }));
    ASSERT_TRUE (b.start (juce::StringArray { program.getFullPathName(), "b", "20000", "3000" }));

    const auto runA = finish (a);
    const auto runB = finish (b);

    EXPECT_EQ (runA.exitCode, 0) << runA.output;
    EXPECT_EQ (runB.exitCode, 0) << runB.output;
    // Checked first because the comparisons below mean nothing if a writer reported no value.
    ASSERT_TRUE (runA.last.isNotEmpty() && runB.last.isNotEmpty()) << runA.output << runB.output;

    // A kept copy would mean that one writer had found the file unreadable while the other was
    // saving it.
    EXPECT_TRUE (keptUnreadableFiles().isEmpty());
    EXPECT_EQ (keysOf (readSettings()), allKeysInOrder);
    EXPECT_EQ (storedValue ("presetLocation"), runA.last);
    EXPECT_EQ (storedValue ("presetLocation_groove"), runB.last);

    // The shared key holds the last value of whichever wrote it last, never an older one.
    const auto shared = storedValue ("presetLocation_corvix");
    EXPECT_TRUE (shared == runA.last || shared == runB.last) << shared;
}

/** The folders a bookmark tree names, sorted; a folder named twice shows twice. */
juce::StringArray bookmarkedFolders (const juce::ValueTree& tree)
{
    // Collects the values of the root's own properties and ignores their names, because two
    // instances can give different folders the same name. Sorting, with case respected, makes the
    // result independent of the order in which edits were merged.
    juce::StringArray folders;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        folders.add (tree[tree.getPropertyName (i)].toString());
    folders.sort (false);
    return folders;
}

TEST_F (SettingsFileTest, TwoProcessesEditingBookmarksKeepEachOthersEdits)
{
    // Instance A, in this process, reads the settings; instance B, another process, reads them too,
    // edits its bookmarks in its browser and closes it; then A edits its own and closes its browser.
    // Both browsers name a new bookmark "bookmark" + (count + 2), so two of them adding at once give
    // different folders the same name.
    const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                             .getSiblingFile ("qvtrenzo-settings-writer");
    ASSERT_TRUE (program.existsAsFile());

    struct Edit { const char* action; const char* folder; };
    struct Case
    {
        const char* what;
        std::vector<const char*> stored;
        Edit a, b;
        std::vector<const char*> expected;
    };

    // The stored list is the common start, a and b are one edit each, and expected is the merged
    // outcome. For example, with kept and gone stored, A deleting gone and B adding b leaves b and
    // kept. The same folder added on both sides must end up once.
    const Case cases[] = {
        { "each adds one", {}, { "add", "a" }, { "add", "b" }, { "a", "b" } },
        { "each adds one to a list", { "kept" }, { "add", "a" }, { "add", "b" }, { "a", "b", "kept" } },
        { "A deletes one, B adds one", { "kept", "gone" }, { "delete", "gone" }, { "add", "b" }, { "b", "kept" } },
        { "B deletes one, A adds one", { "kept", "gone" }, { "add", "a" }, { "delete", "gone" }, { "a", "kept" } },
        { "both add the same folder", {}, { "add", "same" }, { "add", "same" }, { "same" } },
        { "both delete the same", { "kept", "gone" }, { "delete", "gone" }, { "delete", "gone" }, { "kept" } },
    };

    // Makes the folder really exist in the sandbox and returns its full path. Calling it again for
    // the same name is harmless and gives the same path.
    const auto folder = [] (const char* name)
    {
        auto f = home().getChildFile ("samples").getChildFile (name);
        f.createDirectory();
        return f.getFullPathName();
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settingsFolder().deleteRecursively();

        juce::ValueTree stored ("Bookmark");
        for (auto* name : c.stored)
            PluginSettingState::addBookmark (stored, folder (name));
        // The tree is stored as text in the val attribute here, while a save writes it as a child
        // element; the assertion below shows that the attribute form is read too.
        writeSettings ({ { "bookmark", stored.toXmlString (juce::XmlElement::TextFormat().singleLine().withoutHeader()) } });

        // A must have loaded before B starts. Its bookmarks are then out of date by the time it
        // edits them, which is the situation under test.
        auto a = std::make_unique<QvtrenzoAudioProcessor>();
        ASSERT_EQ (bookmarkedFolders (a->bookmarks).size(), (int) c.stored.size());

        juce::ChildProcess b;
        ASSERT_TRUE (b.start (juce::StringArray { program.getFullPathName(), "bookmark", c.b.action, folder (c.b.folder) }));
        // Waits for B to end, so its edit is in the file before A makes its own.
        const auto run = finish (b);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        {
            // A's browser as the editor makes it, on A's bookmarks; closing it saves the settings.
            QvFileBrowser browser (1.0f, a->bookmarks, juce::Value (folder (c.a.folder)), false);
            // The add command bookmarks the folder the browser was opened on. A delete command is
            // the base number plus the bookmark's position among the properties, so the position
            // has to be looked up first.
            if (juce::String (c.a.action) == "add")
                browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId);
            else
                for (int i = 0; i < a->bookmarks.getNumProperties(); ++i)
                    if (a->bookmarks[a->bookmarks.getPropertyName (i)].toString() == folder (c.a.folder))
                        browser.handleBookmarkCommand (QvFileBrowser::deleteBookmarkBase + i);
        }
        // Saves once more after the browser's own save, and the destructor follows with another.
        // None of these may bring back a deleted folder or add one a second time.
        a->saveSettings();
        a.reset();

        juce::StringArray expected;
        for (auto* name : c.expected)
            expected.add (folder (name));
        expected.sort (false);

        // Joined into one string so that a failure shows both lists whole.
        EXPECT_EQ (bookmarkedFolders (storedBookmarks()).joinIntoString ("|"), expected.joinIntoString ("|"));
        EXPECT_EQ (bookmarkedFolders (loadedState()->bookmarks).joinIntoString ("|"), expected.joinIntoString ("|"))
            << "a new instance reads them";
    }
}

//==============================================================================
TEST (PresetName, MarkPresetModifiedAddsOneAsteriskUnlessThereIsOne)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };

    // An asterisk anywhere in the name counts as the mark, so *Lead and My*Preset stay as they are
    // and just a name without one gets it appended.
    const Case cases[] = {
        { "Preset", "Preset*" }, { "Bass*", "Bass*" }, { "*Lead", "*Lead" },
        { "My*Preset", "My*Preset" }, { "", "*" }, { "a**", "a**" },
    };

    for (const auto& c : cases)
    {
        PluginSettingState state;
        state.setPresetName (c.name);
        state.markPresetModified();
        EXPECT_EQ (state.presetNameValue.toString(), c.expected) << c.name;
        // The second call must change nothing, as every further edit of a preset would otherwise
        // lengthen its name.
        state.markPresetModified();
        EXPECT_EQ (state.presetNameValue.toString(), c.expected) << c.name << " twice";
    }
}

//==============================================================================
TEST_F (SettingsFileTest, FolderChooserStartsAtTheParentAndStoresAChoice)
{
    std::shared_ptr<std::vector<FakeFolderChooser::Launch>> launches;
    auto state = stateWithFakeChooser (launches);
    state->presetFolderValue = "/music/presets/trenzo";
    state->choosePresetFolder();

    // Choosing has so far only recorded a request; the folder setting changes when the completion
    // is called.
    ASSERT_EQ (launches->size(), 1u);
    const auto& request = launches->front().request;
    EXPECT_EQ (request.title, "Select Preset Folder of QV-Trenzo");
    // The dialog opens one level above the current preset folder, so that folder itself can be
    // picked: /music/presets/trenzo gives /music/presets.
    EXPECT_EQ (request.startFolder, juce::File ("/music/presets"));
    EXPECT_EQ (request.flags, juce::FileBrowserComponent::canSelectDirectories);
    EXPECT_NE (state->folderChooser, nullptr);

    // Posted to the message queue so that the answer arrives from the message loop, as a real
    // dialog's would. The callback is copied into the message and does not depend on the record
    // still existing.
    juce::MessageManager::callAsync ([complete = launches->front().complete] { complete (juce::File ("/chosen/folder")); });
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return state->presetFolderValue.toString() == "/chosen/folder"; }, qvtest::MessagePump::eventBoundMs));
    // The choice is on disk without a saveSettings call in the test, so the completion saves it.
    EXPECT_EQ (storedValue ("presetLocation"), "/chosen/folder");
}

TEST_F (SettingsFileTest, CancelledOrReplacedFolderChooserChangesNothing)
{
    std::shared_ptr<std::vector<FakeFolderChooser::Launch>> launches;
    auto state = stateWithFakeChooser (launches);
    state->presetFolderValue = "/presets";
    state->saveSettings();

    state->choosePresetFolder();
    // An empty File is how a cancelled dialog answers; it must neither clear the folder nor reach
    // the settings file.
    launches->back().complete (juce::File());
    EXPECT_EQ (state->presetFolderValue.toString(), "/presets");
    EXPECT_EQ (storedValue ("presetLocation"), "/presets");

    // A chooser replaced by a newer one no longer answers.
    state->choosePresetFolder();
    // The record now holds three launches: 0 is the cancelled one, 1 was replaced by this call,
    // and 2 is the one still open.
    state->choosePresetFolder();
    (*launches)[1].complete (juce::File ("/stale"));
    EXPECT_EQ (state->presetFolderValue.toString(), "/presets");

    (*launches)[2].complete (juce::File ("/fresh"));
    // The ignored answer must not have disturbed the open chooser, which still sets the folder and
    // saves it.
    EXPECT_EQ (state->presetFolderValue.toString(), "/fresh");
    EXPECT_EQ (storedValue ("presetLocation"), "/fresh");
}
