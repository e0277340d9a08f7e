/*
 * Checks the sample browser from layout and selection to drawing and teardown, largely through a
 * real processor and editor. The fixture writes audio files, points the processor's last folder at
 * them and then opens the editor; a test builds the panel and waits for the directory scan before
 * it looks at rows. The root folder, bookmarks and preview settings live in the processor, which
 * outlives each editor. Scans, previews and sliding finish later on, so tests that depend on them
 * pump the message loop until a condition holds. Tests of names and looks call those functions
 * directly, without an editor.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvFileBrowser.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "engine/rt/QvMessageThreadPoller.h"
#include "harness/ComponentSnapshot.h"
#include "harness/FakeFolderChooserSeam.h"
#include "harness/FakePopupMenuSeam.h"
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;
// The fixture's files and its rig share this rate, so a preview can be compared sample by sample
// with a generated sine.
constexpr double hostRate = 48000.0;

// An existing folder is returned as it is, since createDirectory() succeeds on one, and missing
// parents are made on the way.
juce::File makeFolder (const juce::File& parent, const juce::String& name)
{
    auto folder = parent.getChildFile (name);
    folder.createDirectory();
    return folder;
}

/** The item ids and texts of a menu and its sub-menus, "sub/text" for items of a sub-menu. */
juce::StringPairArray itemsOf (const juce::PopupMenu& menu, const juce::String& prefix = {})
{
    juce::StringPairArray items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        // A sub-menu is tested for first, because its own entry only supplies the prefix for the
        // items inside it. A disabled item's key gets " off" added, so id 1000 becomes "1000 off"
        // and a look-up by the plain id finds nothing.
        const auto& item = it.getItem();
        if (item.subMenu != nullptr)
            items.addArray (itemsOf (*item.subMenu, prefix + item.text + "/"));
        else if (! item.isSeparator)
            items.set (juce::String (item.itemID) + (item.isEnabled ? "" : " off"), prefix + item.text);
    }
    return items;
}

// Flattens a menu into one line in menu order, so that a single comparison covers ids, texts,
// order and disabled items: "4=Preview Sample, 5=Load Sample".
juce::String describe (const juce::PopupMenu& menu)
{
    const auto items = itemsOf (menu);
    juce::StringArray texts;
    for (int i = 0; i < items.size(); ++i)
        texts.add (items.getAllKeys()[i] + "=" + items.getAllValues()[i]);
    return texts.joinIntoString (", ");
}

/** An instrument at the host rate with its editor open at the reset size, its menus and folder
    chooser answered by fakes, and a fixture folder of small audio files and sub-folders:
        root/kick.wav  root/kick.WAV  root/notes.txt  root/Drum.Kits/snare.wav  root/Loops/loop.wav */
struct FileBrowserFixture : public ::testing::Test
{
    void SetUp() override
    {
        rig = std::make_unique<qvtest::ProcessorRig> (hostRate);
        // The folders come before the files, which are written into them.
        root = makeFolder (files.getFolder(), "root");
        kits = makeFolder (root, "Drum.Kits");
        loops = makeFolder (root, "Loops");
        // The preview test builds its expected samples from these same arguments, so the two
        // places must change together.
        kick = files.writeSine ("root/kick.wav", 220.0, 0.25, hostRate, 1, 0.5f);
        // This name differs from the one above only in case. The two are separate files only on a
        // case-sensitive file system; elsewhere the second write lands on the first file.
        kickUpper = files.writeSine ("root/kick.WAV", 220.0, 0.25, hostRate, 1, 0.5f);
        snare = files.writeNoise ("root/Drum.Kits/snare.wav", 0.1, hostRate, 7);
        loop = files.writeSine ("root/Loops/loop.wav", 330.0, 0.1, hostRate);
        root.getChildFile ("notes.txt").replaceWithText ("not audio");

        processor().lastDirValue = root.getFullPathName();
        processor().autoPreview = false;
        // A new processor loads its bookmarks from the stored settings, so they are cleared to let
        // the numbering in the tests start from an empty tree.
        processor().bookmarks.removeAllProperties (nullptr);
        openEditor();
    }

    // The editor goes first, because it works on the processor that the rig owns.
    void TearDown() override
    {
        closeEditor();
        rig.reset();
    }

    void openEditor (int width = 705, int height = 442)
    {
        // JUCE returns the existing editor while one is active, so closeEditor() has to come
        // before a second call. The caller owns the result, and a failed cast gives the null that
        // the next line catches.
        editor.reset (dynamic_cast<Editor*> (processor().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        // The fakes go in before a test can open a menu or a chooser, so nothing waits for a user.
        editor->setPopupMenuSeam (menus);
        editor->setFileChooserSeam (choosers);
        editor->setSize (width, height);
    }

    // Does nothing once the editor is gone, so a test may close it early and TearDown() may call
    // this again.
    void closeEditor()
    {
        if (editor != nullptr)
        {
            // The processor has to let go of the editor while it still exists: JUCE's editor
            // destructor asserts that it is no longer the active one.
            processor().editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    QvtrenzoAudioProcessor& processor() { return rig->processor(); }

    /** Builds the panel, puts it where it slides to (sliding needs a display) and waits until the
        root folder is listed. */
    QvFileBrowser& openBrowser()
    {
        editor->createFileBrowserPanel();
        placePanel (*editor);
        auto* browser = editor->getFileBrowser();
        // EXPECT_NE is used because gtest's ASSERT macros do not compile in a function that
        // returns a value.
        EXPECT_NE (browser, nullptr);
        waitForListing (*browser);
        return *browser;
    }

    static void placePanel (Editor& e)
    {
        // The panel takes its width from the editor's when its parent resizes.
        e.setSize (e.getWidth(), e.getHeight() + 1);
        // Setting an unchanged size sends no resize, so the height goes one pixel up and back, as
        // from 442 to 443 to 442. The editor ends at the size it had.
        e.setSize (e.getWidth(), e.getHeight() - 1);
        e.getFileBrowserPanel()->setTopLeftPosition (0, 0);
    }

    static void waitForListing (QvFileBrowser& browser)
    {
        // A root that exists lists something here; one that has gone lists nothing at once.
        const bool listsSomething = browser.getRootFolder().isDirectory();
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&]
        {
            const auto& list = browser.getDirectoryList();
            // A list that has not begun to scan also says that it is not loading, so the file
            // count must agree too. The tree builds its rows from the list's change messages and
            // can lag behind it, which is why its rows are counted as well. Rows equal files only
            // while each folder in the tree is closed.
            return ! list.isStillLoading() && (list.getNumFiles() > 0) == listsSomething
                   && browser.getTree().getNumRowsInTree() == list.getNumFiles();
        }, qvtest::MessagePump::eventBoundMs));
    }

    static void select (QvFileBrowser& browser, const juce::File& file)
    {
        // While the list rescans, JUCE's tree selects the file from a timer of its own, and the scan's
        // last change message, which a loaded machine can deliver after the listing looked complete,
        // rebuilds the tree's items and drops the selection: select again until the selection
        // outlives the pending messages. Its absence is reported by the callers' checks.
        auto& tree = browser.getTree();
        qvtest::MessagePump::pumpUntil ([&]
        {
            if (tree.getSelectedFile (0) != file)
                tree.setSelectedFile (file);
            qvtest::MessagePump::dispatchPending();
            return tree.getSelectedFile (0) == file;
        }, qvtest::MessagePump::eventBoundMs);
    }

    bool previewRequested() { return processor().preview.isLoadRequested() || processor().preview.isPlaying(); }

    /** The decoder takes a request at once and says it plays only once the file is decoded: in
        between, neither shows. */
    bool previewArrives() { return qvtest::MessagePump::pumpUntil ([this] { return previewRequested(); }, qvtest::MessagePump::eventBoundMs); }

    // Members are destroyed from the last to the first, so the rig would outlast the editor even
    // if TearDown() had not emptied both.
    std::unique_ptr<qvtest::ProcessorRig> rig;
    // The editor gets a copy of each of these pointers, while the test reads requests and gives
    // answers through its own. The same fakes serve each editor that openEditor() makes, so their
    // records run on across a reopening.
    std::shared_ptr<qvtest::FakePopupMenuSeam> menus = std::make_shared<qvtest::FakePopupMenuSeam>();
    std::shared_ptr<qvtest::FakeFolderChooserSeam> choosers = std::make_shared<qvtest::FakeFolderChooserSeam>();
    std::unique_ptr<Editor> editor;
    qvtest::WavFixtures files;
    juce::File root, kits, loops, kick, kickUpper, snare, loop;
};

//==============================================================================
TEST (FileBrowserLayout, TheWorkedTableAt236By442)
{
    qvtest::KitLookAsDefault kit;
    juce::ValueTree bookmarks ("Bookmark");
    // The root does not exist, so there is no listing to wait for and the areas below can be read
    // right after the size is set.
    QvFileBrowser browser (1.0f, bookmarks, juce::Value (juce::String ("/no/such/folder")), false);
    browser.setSize (236, 442);

    // Rectangles are x, y, width, height. At a width of 236 the tree frame leaves 6 pixels on each
    // side (6 + 224 + 6), and the button row leaves 5: Preview starts at 5 and Load ends at 169 +
    // 62 = 231. The tree sits 3 pixels inside its frame at the top and bottom: 29 + 3 = 32 and 351
    // - 6 = 345.
    const struct
    {
        const char* what;
        Rect actual, expected;
    } cases[] = {
        { "tree frame", browser.getTreeFrameArea(), { 6, 29, 224, 351 } },
        { "tree", browser.getTree().getBounds(), { 6, 32, 224, 345 } },
        { "name band", browser.getNameBandArea(), { 6, 387, 224, 16 } },
        { "Preview", browser.getPreviewButton().getBounds(), { 5, 410, 62, 25 } },
        { "Stop", browser.getStopButton().getBounds(), { 72, 410, 20, 25 } },
        { "volume knob", browser.getVolumeKnob().getBounds(), { 96, 410, 25, 25 } },
        { "Auto Prev", browser.getAutoPrevButton().getBounds(), { 130, 415, 31, 15 } },
        { "Load", browser.getLoadButton().getBounds(), { 169, 410, 62, 25 } },
        { "Menu", browser.getMenuButton().getBounds(), { 12, 7, 26, 16 } },
        { "root label", browser.getRootLabel().getBounds(), { 43, 7, 150, 16 } },
        { "Up", browser.getUpButton().getBounds(), { 198, 7, 26, 16 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected) << c.what;

    // Tiny sizes give empty rectangles, never negative ones.
    browser.setSize (3, 2);
    for (auto* child : browser.getChildren())
        EXPECT_TRUE (child->getWidth() >= 0 && child->getHeight() >= 0);
}

TEST_F (FileBrowserFixture, ThePanelFollowsTheEditorWidthAndHidesTheLeftLogoWhileShown)
{
    // Each expected width is a third of the editor's, cut to a whole number, plus 1: 705 gives 235
    // + 1 = 236, and 599 gives 199 + 1 = 200.
    for (const auto& [editorWidth, panelWidth] : { std::pair { 705, 236 }, std::pair { 599, 200 }, std::pair { 1176, 393 } })
    {
        SCOPED_TRACE (editorWidth);
        editor->setSize (editorWidth, 442);
        editor->createFileBrowserPanel();
        // Each turn makes a new panel in place of the last one, so the pointer has to be fetched
        // again after the call above.
        auto* panel = editor->getFileBrowserPanel();
        ASSERT_NE (panel, nullptr);
        editor->setSize (editorWidth, 443); // the panel takes its width when its parent resizes
        EXPECT_EQ (panel->getWidth(), panelWidth);
        EXPECT_EQ (panel->getName(), "File Browser");
        EXPECT_EQ (panel->findColour (juce::SidePanel::dismissButtonOverColour), juce::Colour (0xff41a49e));
        EXPECT_EQ (panel->getParentComponent(), editor.get());
        EXPECT_EQ (editor->getFileBrowser()->findParentComponentOfClass<Editor>(), editor.get());
    }

    // What the panel calls once it has slid in or out.
    editor->setSize (705, 442);
    auto* panel = editor->getFileBrowserPanel();
    panel->onPanelShowHide (true);
    // The argument picks the side, true for the left. The left logo and strip make way for the
    // panel, while the right logo must stay.
    EXPECT_FALSE (editor->getLogo (true).isVisible());
    EXPECT_FALSE (editor->getSideStrip (true).isVisible());
    EXPECT_TRUE (editor->getLogo (false).isVisible());
    panel->onPanelShowHide (false);
    EXPECT_TRUE (editor->getLogo (true).isVisible());
    EXPECT_TRUE (editor->getSideStrip (true).isVisible());
}

TEST_F (FileBrowserFixture, OnlyExactCaseAudioFilesEnableTheButtonsAndAutoPreview)
{
    // Set before the browser is built, because its Auto Prev button takes its first state from the
    // processor. The fixture had turned it off.
    processor().autoPreview = true;
    auto& browser = openBrowser();
    ASSERT_TRUE (browser.getAutoPrevButton().getToggleState());

    // The two entries that must not start a preview come before the one that does. Only the exact
    // lower-case extension counts: the tree lists kick.WAV, but it leaves the buttons disabled and
    // the shown name empty.
    const struct
    {
        const char* what;
        juce::File file;
        bool enabled;
        const char* shownName;
    } cases[] = {
        { "upper-case extension", kickUpper, false, "" },
        { "folder", kits, false, "" },
        { "audio file", kick, true, "kick.wav" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Ends any earlier preview, so that a request seen below can only come from this
        // selection.
        processor().preview.stop();
        select (browser, c.file);
        // select() gives up silently at its time limit, so the selection is confirmed before
        // anything is concluded from it.
        ASSERT_EQ (browser.getTree().getSelectedFile (0), c.file) << "the tree lists it";
        for (auto* button : { &browser.getPreviewButton(), &browser.getLoadButton(), &browser.getStopButton() })
            EXPECT_EQ (button->isEnabled(), c.enabled) << button->getButtonText();
        EXPECT_EQ (browser.getSelectedFileName(), c.shownName);
        if (c.enabled)
        {
            EXPECT_TRUE (previewArrives());
        }
        else
        {
            EXPECT_FALSE (previewRequested());
        }
    }

    // A double click loads whatever is listed, upper-case extension included.
    browser.fileDoubleClicked (kickUpper);
    EXPECT_EQ (processor().samplePathValue.toString(), kickUpper.getFullPathName());
    // A double-clicked folder becomes the new root instead, and it is stored as the last folder at
    // once, for the next editor to start from.
    browser.fileDoubleClicked (kits);
    EXPECT_EQ (browser.getRootFolder(), kits);
    EXPECT_EQ (processor().lastDirValue.toString(), kits.getFullPathName());
}

TEST_F (FileBrowserFixture, RightClickMenusPreviewLoadOrBookmarkAndADismissDoesNothing)
{
    auto& browser = openBrowser();
    auto& tree = browser.getTree();
    // fileClicked() is called directly with a file, so these events matter for their mouse button.
    // The position need not lie on that file's row; the same event serves a file and a folder
    // below.
    const auto right = qvtest::MouseEvents::make (tree, { 5.0f, 5.0f }, juce::ModifierKeys::rightButtonModifier);
    const auto left = qvtest::MouseEvents::make (tree, { 5.0f, 5.0f });

    browser.fileClicked (kick, left);
    EXPECT_TRUE (menus->shown.empty()) << "a left click opens nothing";

    // A real click would select the row before the menu opens. Calling fileClicked() does not, so
    // the test selects the file itself.
    select (browser, kick);
    browser.fileClicked (kick, right);
    ASSERT_EQ (menus->shown.size(), 1u);
    EXPECT_EQ (describe (menus->shown.back().menu), "4=Preview Sample, 5=Load Sample");
    // Seven tenths of the browser's width, cut to a whole number, but at least 20: a width of 236
    // gives 165, while a width of 10 would give 7 and is raised to 20.
    EXPECT_EQ (menus->shown.back().options.getMinimumWidth(), juce::jmax (20, (int) (0.7f * (float) browser.getWidth())));
    // 0 is what a JUCE menu reports when it is dismissed, so no item may use it as its id and
    // neither a load nor a preview may follow.
    menus->choose (0);
    EXPECT_EQ (processor().samplePathValue.toString(), "");
    EXPECT_FALSE (previewRequested());

    browser.fileClicked (kick, right);
    menus->choose (QvFileBrowser::loadSampleId);
    EXPECT_EQ (processor().samplePathValue.toString(), kick.getFullPathName());
    browser.fileClicked (kick, right);
    menus->choose (QvFileBrowser::previewSampleId);
    EXPECT_TRUE (previewArrives());

    select (browser, loops);
    browser.fileClicked (loops, right);
    // A folder offers the bookmark item alone, since previewing and loading apply to files.
    EXPECT_EQ (describe (menus->shown.back().menu), "2=Add Bookmark");
    menus->choose (QvFileBrowser::addBookmarkId);
    // Numbering starts at 2: with no bookmark in the tree, the new name is made from the count
    // plus 2.
    EXPECT_EQ (processor().bookmarks["bookmark2"].toString(), loops.getFullPathName());
}

TEST_F (FileBrowserFixture, PreviewThroughTheRealProcessorPlaysTheFileAtTheKnobsGain)
{
    auto& browser = openBrowser();
    // The fixture turned Auto Prev off. Clicking the button, rather than setting the value, also
    // tests the way from the button to the processor.
    qvtest::MouseEvents::click (browser.getAutoPrevButton(), browser.getAutoPrevButton().getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (processor().autoPreview) << "Auto Prev writes the setting";

    const auto expected = qvtest::WavFixtures::makeSine (220.0, 0.25, hostRate, 1, 0.5f);
    // 4096 samples last about 85 ms at 48 kHz, well within the quarter-second sine of 12000
    // samples, so the compared block does not reach the end of the file.
    const int n = 4096;

    for (const float volume : { 0.5f, 1.0f, 0.0f })
    {
        SCOPED_TRACE (volume);
        browser.getVolumeKnob().setValue (volume, juce::sendNotificationSync);
        EXPECT_FLOAT_EQ (processor().getPreviewVolume(), volume);
        // The processor's poll takes the volume over at its next turn.
        ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs));

        // The comparison starts at index 0 of the reference, so each turn needs a preview that
        // begins afresh. Stopping the old one also ensures that isPlaying() below speaks of the
        // new one.
        processor().preview.stop();
        select (browser, kits); // a folder: no preview, but the next selection is a change
        select (browser, kick);
        // Waits for playing and not just for a request, because the file has to be decoded before
        // rig->play() asks for its samples.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor().preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));

        const auto out = rig->play (n);
        // The knob's value is not the gain itself: it is raised to the power 0.8, so 0.5 plays at
        // about 0.574, while 1 stays 1 and 0 stays 0.
        const auto gain = std::pow (volume, 0.8f);
        // The largest error over both channels is gathered and checked once, so a failure gives
        // one figure instead of thousands of messages. The reference has one channel, which both
        // output channels must match.
        float worst = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                worst = juce::jmax (worst, std::abs (out.getSample (channel, i) - gain * expected.getSample (0, i)));
        EXPECT_LT (worst, 1.0e-4f);
        if (volume > 0.0f)
        {
            EXPECT_GT (out.getMagnitude (0, n), 0.1f);
        }
        else
        {
            // Exactly zero is asked for here, which is stricter than the tolerance above: a gain
            // of 0 leaves no remainder.
            EXPECT_EQ (out.getMagnitude (0, n), 0.0f) << "volume 0 silences";
        }
    }

    // The loop ended at volume 0. The knob is turned up and sound is confirmed first, because
    // silence after Stop would otherwise prove nothing.
    browser.getVolumeKnob().setValue (1.0, juce::sendNotificationSync);
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (QvMessageThreadPoller::intervalMs));
    select (browser, kits);
    select (browser, kick);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return processor().preview.isPlaying(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_GT (rig->play (512).getMagnitude (0, 512), 0.1f);
    qvtest::MouseEvents::click (browser.getStopButton(), browser.getStopButton().getLocalBounds().getCentre().toFloat());
    // The very first block after the click must be silent, so no tail of the preview may still
    // sound in it.
    EXPECT_EQ (rig->play (512).getMagnitude (0, 512), 0.0f) << "Stop silences it";
}

TEST_F (FileBrowserFixture, BookmarksNeverDuplicateOrReplaceAndAreSavedOnOneLine)
{
    auto& browser = openBrowser();
    auto& marks = processor().bookmarks;
    const auto rootPath = root.getFullPathName();

    // The steps share one tree, so each starts from the result of the one before and their order
    // matters. A new name takes the count plus 2 and moves up past names in use: with only
    // bookmark3 left, 1 + 2 = 3 is taken and the folder becomes bookmark4; with bookmark3 and
    // bookmark4, 2 + 2 = 4 is taken and it becomes bookmark5. A folder that is already in the tree
    // adds nothing.
    const struct
    {
        const char* step;
        std::function<void()> act;
        const char* expected; // name=path-with-folder-names, in property order
    } steps[] = {
        { "nothing selected: the root", [&] { browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); }, "bookmark2=root" },
        { "a folder", [&] { select (browser, kits); browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); },
          "bookmark2=root bookmark3=Drum.Kits" },
        { "the same folder again", [&] { browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); },
          "bookmark2=root bookmark3=Drum.Kits" },
        { "a file: its folder", [&] { select (browser, kick); browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); },
          "bookmark2=root bookmark3=Drum.Kits" },
        { "delete the first", [&] { browser.handleBookmarkCommand (QvFileBrowser::deleteBookmarkBase); }, "bookmark3=Drum.Kits" },
        { "add after a delete", [&] { select (browser, loops); browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); },
          "bookmark3=Drum.Kits bookmark4=Loops" },
        { "count + 2 is taken", [&] { select (browser, kick); browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId); },
          "bookmark3=Drum.Kits bookmark4=Loops bookmark5=root" },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.step);
        s.act();
        juce::StringArray shown;
        for (int i = 0; i < marks.getNumProperties(); ++i)
        {
            const auto name = marks.getPropertyName (i);
            // Shortening each path to its last element keeps the expected texts free of the
            // fixture's own location. Joining them in property order makes the check cover the
            // order as well.
            shown.add (name.toString() + "=" + QvFileBrowser::bookmarkName (marks[name].toString()));
        }
        EXPECT_EQ (shown.joinIntoString (" "), s.expected);
    }

    // The menu names bookmarks by their last path element and opens them.
    browser.showBookmarkMenu();
    ASSERT_EQ (menus->shown.size(), 1u);
    // Ids are a base plus the bookmark's position in the tree, not the number in its name.
    // bookmark3 is at position 0 and opens with 1000; bookmark5 is at position 2 and is deleted
    // with 10002.
    const auto items = itemsOf (menus->shown.back().menu);
    EXPECT_EQ (items["1000"], "My Bookmark/Drum.Kits");
    EXPECT_EQ (items["1001"], "My Bookmark/Loops");
    EXPECT_EQ (items["10002"], "Delete Bookmark/root");
    EXPECT_EQ (items["2"], "Add Bookmark");
    EXPECT_EQ (items["3"], "Change Root");
    menus->choose (QvFileBrowser::openBookmarkBase + 1);
    // A new root has to reach three places together: the tree on show, the value the next editor
    // starts from and the processor's browse folder.
    EXPECT_EQ (browser.getRootFolder(), loops);
    EXPECT_EQ (processor().lastDirValue.toString(), loops.getFullPathName());
    EXPECT_EQ (processor().getBrowseFolder(), loops.getFullPathName());

    processor().saveSettings();
    // A second PropertiesFile with the same options reads the file from disk, so the checks see
    // what was really written and not what the processor still holds in memory.
    juce::PropertiesFile stored (PluginSettingState::getSettingsFileOptions());
    const auto text = stored.getValue ("bookmark");
    // The value is a bare element, with no XML declaration and no line break, and it keeps the
    // numbers that the steps above arrived at.
    EXPECT_TRUE (text.startsWith ("<Bookmark ")) << text;
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_FALSE (text.contains ("<?xml"));
    EXPECT_TRUE (text.contains ("bookmark5=\"" + rootPath + "\""));
}

TEST (FileBrowserNames, BookmarkNamesAreTheLastPathElementOfEitherSeparator)
{
    // The last separator of either kind ends the folder part, whatever the platform, so a path
    // that mixes both still gives "ends". A path that closes with a separator has nothing after it
    // and gives an empty name, and one without any separator is the name itself.
    const std::pair<const char*, const char*> cases[] = {
        { "/home/me/Drum.Kits", "Drum.Kits" }, { "C:\\Samples\\Kicks", "Kicks" }, { "/", "" },
        { "D:\\", "" }, { "plain", "plain" }, { "/mixed\\sep/ends", "ends" },
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ (QvFileBrowser::bookmarkName (path), name) << path;

    // Case counts, and only the last extension of the file name itself is looked at: a dot in a
    // folder name, as in "/a.wav/kick", does not count, and "kick.wav.txt" is a .txt file.
    const std::pair<const char*, bool> extensions[] = {
        { "/a/kick.wav", true }, { "/a/kick.WAV", false }, { "/a/x.aif", true }, { "/a/x.aiff", true },
        { "/a/x.ogg", true }, { "/a/x.flac", true }, { "/a/x.mp3", true }, { "/a.wav/kick", false },
        { "/a/kick", false }, { "/a/kick.wav.txt", false },
    };
    for (const auto& [path, audio] : extensions)
        EXPECT_EQ (QvFileBrowser::hasAudioExtension (juce::File (path)), audio) << path;
}

TEST (BookmarkSetting, HostileOrForeignTextLeavesAnEmptyTreeAndAnyNamesLoad)
{
    const auto settingsFile = PluginSettingState::getSettingsFile();
    // A DOCTYPE in front leads to no bookmarks, although a Bookmark element follows it, and so
    // does an element of another name. Attribute names are not checked against the bookmark
    // numbering: "mine" and "bookmark9" both load, which gives 2.
    const struct
    {
        const char* what;
        const char* text;
        int expectedBookmarks;
    } cases[] = {
        { "internal entity", "<!DOCTYPE Bookmark [<!ENTITY e \"/tmp\">]><Bookmark bookmark2=\"&e;\"/>", 0 },
        { "external entity", "<!DOCTYPE Bookmark SYSTEM \"file:///etc/passwd\"><Bookmark bookmark2=\"x\"/>", 0 },
        { "not XML", "<Bookmark bookmark2=", 0 },
        { "another element", "<Other bookmark2=\"/tmp\"/>", 0 },
        { "any names", "<Bookmark mine=\"/tmp\" bookmark9=\"/home\"/>", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        settingsFile.deleteFile();
        {
            // Written by hand: JUCE's own writer would parse the text itself on the way out.
            juce::XmlElement properties ("PROPERTIES");
            // JUCE's properties file in XML form holds one VALUE element for each key, with the
            // key in "name" and the text in "val". Markup inside an attribute is escaped on
            // writing, so the processor gets the case's text back as one plain string.
            auto* value = properties.createNewChildElement ("VALUE");
            value->setAttribute ("name", "bookmark");
            value->setAttribute ("val", c.text);
            ASSERT_TRUE (settingsFile.getParentDirectory().createDirectory());
            ASSERT_TRUE (properties.writeTo (settingsFile));
        }
        // The processor reads the settings while it is constructed, so the file has to be complete
        // before this line, and each case needs a processor of its own.
        QvtrenzoAudioProcessor processor;
        EXPECT_EQ (processor.bookmarks.getNumProperties(), c.expectedBookmarks) << processor.bookmarks.toXmlString();
        // Even when nothing was loaded the tree has to be a valid one of this type, because an
        // invalid ValueTree cannot take the properties that later bookmarks are stored as.
        EXPECT_TRUE (processor.bookmarks.hasType ("Bookmark"));
    }
    // Takes the last case's file away, so that a processor made afterwards does not load its two
    // bookmarks.
    settingsFile.deleteFile();
}

TEST_F (FileBrowserFixture, TheRootLabelUpAndChangeRoot)
{
    // The fixture has already opened an editor on the root folder. The stored folder is taken up
    // when an editor and its browser are built, so it is changed between closing and reopening.
    closeEditor();
    processor().lastDirValue = kits.getFullPathName();
    openEditor();
    auto& browser = openBrowser();
    // The label drops everything from the last dot on, as if it were an extension, whereas a
    // bookmark of the same folder keeps the full "Drum.Kits".
    EXPECT_EQ (browser.getRootLabel().getText(), "Drum");

    browser.goUp();
    EXPECT_EQ (browser.getRootFolder(), root);
    EXPECT_EQ (browser.getRootLabel().getText(), "root");
    EXPECT_EQ (processor().lastDirValue.toString(), root.getFullPathName());

    browser.handleBookmarkCommand (QvFileBrowser::changeRootId);
    ASSERT_EQ (choosers->requests.size(), 1u);
    EXPECT_EQ (choosers->requests.back().title, "Select Preset Folder");
    // The flag is tested as a single bit, so the request may carry other chooser flags beside it.
    EXPECT_NE (choosers->requests.back().flags & juce::FileBrowserComponent::canSelectDirectories, 0);
    // An empty juce::File stands for a cancelled chooser, so the result has to be checked before
    // it becomes the root.
    choosers->answer ({});
    EXPECT_EQ (browser.getRootFolder(), root) << "a cancel changes nothing";

    browser.handleBookmarkCommand (QvFileBrowser::changeRootId);
    choosers->answer (loops);
    EXPECT_EQ (browser.getRootFolder(), loops);
    EXPECT_EQ (browser.getRootLabel().getText(), "Loops");
    EXPECT_EQ (processor().lastDirValue.toString(), loops.getFullPathName());
    EXPECT_EQ (processor().getBrowseFolder(), loops.getFullPathName());

    // A stored folder that has gone: an empty tree and the initial label; the panel opens again
    // with the last folder, the bookmarks and Auto Prev as they were.
    closeEditor();
    processor().lastDirValue = root.getChildFile ("gone").getFullPathName();
    openEditor();
    // waitForListing() sees that this root is not a directory and expects an empty list; waiting
    // for files here would run into the time limit.
    auto& empty = openBrowser();
    EXPECT_EQ (empty.getRootLabel().getText(), "--------");
    EXPECT_EQ (empty.getDirectoryList().getNumFiles(), 0);
    EXPECT_EQ (empty.getTree().getNumRowsInTree(), 0);
}

//==============================================================================
TEST (FileBrowserLooks, TheThirteenColours)
{
    // The colours are in index order and are picked by that index, so moving an entry would change
    // what it colours. The loop runs up to numColours, and this table needs an entry for each
    // index.
    const juce::uint32 expected[] = { 0xff626a6a, 0xff473028, 0xffffffff, 0xffdf5514, 0xfffd4d47, 0xff4b5151, 0xff4b5151,
                                      0xffffffff, 0xffffffff, 0xff626a6a, 0xffe1e1d6, 0xffefefe9, 0xff473028 };
    const QvBrowserColours colours;
    for (int i = 0; i < QvBrowserColours::numColours; ++i)
        EXPECT_EQ (colours[i].getARGB(), expected[i]) << i;

    // The derived shades the browser uses.
    EXPECT_EQ (colours[10].darker (0.1f).getARGB(), 0xffccccc2u);
    // brighter() divides the distance to 255 by 1 plus the amount: red 0xe1 is 225, 30 / 1.38 is
    // about 21.7, and 255 - 21.7 cut down is 233, or 0xe9. darker() divides the value itself: 225
    // / 1.1 cut down is 204, or 0xcc.
    EXPECT_EQ (colours[10].brighter (0.38f).getARGB(), 0xffe9e9e1u);
    EXPECT_EQ (colours[1].brighter (0.1f).getARGB(), 0xff57423bu);
    EXPECT_EQ (colours[9].darker (0.9f).getARGB(), 0xff333737u);
}

TEST (FileBrowserLooks, OnlyFileRowsWiderThan450ShowSizeAndDate)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FileBrowserComp look;
    // The thread is not started and the list has no folder, because drawing a row only needs the
    // tree as the component it belongs to. The tree refers to the list and the list to the thread,
    // hence this order of declaration.
    juce::TimeSliceThread thread ("rows");
    juce::DirectoryContentsList list (nullptr, thread);
    juce::FileTreeComponent tree (list);
    tree.setSize (600, 300);

    // 450 and 451 stand on either side of the limit, so 450 itself still counts as narrow. The
    // folder is wide enough but must show neither column.
    const struct
    {
        int width;
        bool folder;
        bool sizeAndDate;
    } cases[] = { { 450, false, false }, { 451, false, true }, { 600, true, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + (c.folder ? " folder" : " file"));
        juce::Image image (juce::Image::ARGB, c.width, 20, true);
        {
            juce::Graphics g (image);
            look.drawFileBrowserRow (g, c.width, 20, juce::File ("/a/k.wav"), "k.wav", nullptr, "12.3 KB",
                                     "1 Jan 2026 10:00", c.folder, false, 0, tree);
        }
        // The strip starts at 0.7 of the width and is a tenth of it wide, less 8 pixels. For 451
        // that means x = 316 and a width of 45 - 8 = 37.
        const auto sizeColumn = Rect ((int) std::lround (0.7 * c.width), 0, (int) (0.1 * c.width) - 8, 20);
        EXPECT_EQ (qvtest::opaquePixelsNear (image, juce::Colour (0xff555555), sizeColumn, 60) > 5, c.sizeAndDate);
        // The name is looked for in each case, so that a row with nothing drawn cannot pass as one
        // without size and date.
        EXPECT_GT (qvtest::opaquePixelsNear (image, tree.findColour (juce::DirectoryContentsDisplayComponent::textColourId),
                                             { 32, 0, 40, 20 }, 60), 5) << "the name";
    }
}

TEST (FileBrowserLooks, FlatButtonsIconAlphaAndTheSilentStop)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_BrowserFlatButton look;
    juce::TextButton button;
    button.setSize (200, 80);
    // A clear face leaves only the icon's own alpha in the image.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    // Antialiased edges are fainter than the shape they belong to, so the strongest pixel gives
    // the alpha that the icon or text was drawn with.
    const auto maxAlpha = [] (const juce::Image& image)
    {
        int alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
        return alpha;
    };

    for (const auto* text : { "Preview", "Load", "Stop", "Other" })
        for (const bool enabled : { true, false })
        {
            SCOPED_TRACE (juce::String (text) + (enabled ? " enabled" : " disabled"));
            // The look chooses the icon by the button's text, so a renamed button would lose its
            // icon.
            button.setButtonText (text);
            button.setEnabled (enabled);
            // Two images keep the icon, which belongs to the background, apart from the caption,
            // so that each alpha can be measured alone.
            juce::Image background (juce::Image::ARGB, 200, 80, true), caption (juce::Image::ARGB, 200, 80, true);
            {
                juce::Graphics g (background);
                look.drawButtonBackground (g, button, juce::Colours::transparentBlack, false, false);
                juce::Graphics t (caption);
                look.drawButtonText (t, button, false, false);
            }
            // A disabled button draws at 0.3 of the usual alpha: 0xaa is 170, and 170 * 0.3 = 51
            // for the icon; 255 * 0.3 = 76.5, expected as 77, for the text. "Other" has no icon
            // and the face is clear, so its background stays at 0.
            const bool hasIcon = juce::String (text) != "Other";
            EXPECT_EQ (maxAlpha (background), hasIcon ? (enabled ? 0xaa : 51) : 0);
            if (juce::String (text) == "Stop")
            {
                EXPECT_EQ (maxAlpha (caption), 0) << "Stop draws no text";
            }
            else
            {
                EXPECT_NEAR (maxAlpha (caption), enabled ? 255 : 77, 2);
            }
        }
}

TEST (FileBrowserLooks, AutoPrevReadsAutoPrevWhateverItsText)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_AutoPrevButton look;
    juce::TextButton button;
    button.setSize (60, 20);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::white);

    const auto draw = [&] (const char* text)
    {
        // The button's text is the only thing that differs between calls, so equal images show
        // that the drawn caption does not come from it.
        button.setButtonText (text);
        juce::Image image (juce::Image::ARGB, 60, 20, true);
        juce::Graphics g (image);
        look.drawButtonBackground (g, button, juce::Colours::red, false, false);
        look.drawButtonText (g, button, false, false);
        return image;
    };
    const auto own = draw ("Auto Prev");
    EXPECT_TRUE (qvtest::sameImages (own, draw ("Something else")));
    EXPECT_TRUE (qvtest::sameImages (own, draw ("")));
    // Three blank captions would also be equal, so this makes sure that white text was drawn.
    EXPECT_GT (qvtest::opaquePixelsNear (own, juce::Colours::white, { 0, 0, 60, 20 }, 60), 10);
}

TEST (FileBrowserLooks, KnobArcsAndTheRowImages)
{
    QvCLAF_VolKnob look;
    juce::Slider knob;
    knob.setSize (25, 25);
    // Red and lime are far apart, so counting near-matches tells the outline arc from the value
    // arc even where their edges are blended.
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::red);
    knob.setColour (juce::Slider::trackColourId, juce::Colours::lime);

    const auto draw = [&] (float position)
    {
        juce::Image image (juce::Image::ARGB, 25, 25, true);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 25, 25, position, QvCLAF_VolKnob::arcStart, QvCLAF_VolKnob::arcEnd, knob);
        return image;
    };
    const Rect all (0, 0, 25, 25);
    EXPECT_EQ (qvtest::opaquePixelsNear (draw (0.0f), juce::Colours::lime, all, 30), 0) << "no value arc at 0";
    // Shows that the outline is drawn at all; without this, an empty image would pass the check
    // for no red at full value.
    EXPECT_GT (qvtest::opaquePixelsNear (draw (0.0f), juce::Colours::red, all, 30), 20);
    EXPECT_EQ (qvtest::opaquePixelsNear (draw (1.0f), juce::Colours::red, all, 30), 0) << "full value covers the arc";

    QvCLAF_FileBrowserComp rows;
    for (const bool folder : { true, false })
    {
        const auto* first = folder ? rows.getDefaultFolderImage() : rows.getDefaultDocumentFileImage();
        ASSERT_NE (first, nullptr);
        // The look keeps ownership of its row images and must return the same object on a second
        // call, so a caller may not delete what it gets.
        EXPECT_EQ (first, folder ? rows.getDefaultFolderImage() : rows.getDefaultDocumentFileImage());
        EXPECT_FALSE (first->getDrawableBounds().isEmpty());
    }
}

//==============================================================================
TEST_F (FileBrowserFixture, TheBrowserDrawsItsTreeNamesAndButtons)
{
    auto& browser = openBrowser();
    // The name band shows the selected audio file, so the check on it below needs a selection.
    select (browser, kick);

    const qvtest::ComponentSnapshot shot (browser);
    // Both images are written for a person to look at. The checks below read only the snapshot of
    // the browser, whose coordinates are the browser's own.
    shot.writePng (juce::File::getCurrentWorkingDirectory().getChildFile ("file-browser.png"));
    const qvtest::ComponentSnapshot whole (*editor);
    whole.writePng (juce::File::getCurrentWorkingDirectory().getChildFile ("file-browser-in-editor.png"));

    const auto& tree = browser.getTree();
    EXPECT_TRUE (shot.hasDrawingIn (browser.getNameBandArea().reduced (2), 20)) << "the selected name";
    EXPECT_TRUE (shot.hasDrawingIn (tree.getBounds().withHeight (60), 40)) << "the listed rows";
    EXPECT_TRUE (shot.hasDrawingIn (browser.getRootLabel().getBounds(), 20));
    for (auto* button : { &browser.getPreviewButton(), &browser.getLoadButton(), &browser.getStopButton(),
                          &browser.getUpButton(), &browser.getMenuButton(), &browser.getAutoPrevButton() })
        EXPECT_TRUE (shot.hasDrawingIn (button->getBounds(), 8)) << button->getButtonText();
}

/** The rows and columns of `area` that hold drawing: pixels well away from the area's fill. */
Rect inkExtent (const qvtest::ComponentSnapshot& shot, Rect area)
{
    // The commonest colour is taken as the background, so the area must hold more empty pixels of
    // one colour than pixels of any colour drawn on it.
    const auto fill = qvtest::mostCommonColour (shot.getImage(), area);
    // Stays empty when nothing stands out from the fill. Otherwise it is the smallest box around
    // the drawing, outermost pixels included: marks at x = 3 and x = 7 give a width of 5.
    Rect extent;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shot.countDiffering ({ x, y, 1, 1 }, fill, 60) > 0)
                extent = extent.isEmpty() ? Rect (x, y, 1, 1) : extent.getUnion ({ x, y, 1, 1 });
    return extent;
}

TEST_F (FileBrowserFixture, RowsNamesAndTheCloseButtonFollowTheEditorsScale)
{
    // The list's rows once kept JUCE's fixed 22 pixels and the close button its fixed 20, at every size.
    struct Measured { float scale; int rowHeight, nameHeight, crossWidth; };
    std::vector<Measured> measured;

    // 1.0 has to stay second in this list, because measured[1] is taken as the base size below.
    for (auto scale : { 0.6f, 1.0f, 2.0f })
    {
        closeEditor();
        const auto size = Editor::sizeAtScale (scale);
        openEditor (size.x, size.y);
        auto& browser = openBrowser();
        auto& panel = *editor->getFileBrowserPanel();
        auto& tree = browser.getTree();
        const auto percent = juce::String (juce::roundToInt (scale * 100.0f)) + " %";

        auto* firstRow = tree.getItemOnRow (0);
        ASSERT_NE (firstRow, nullptr) << percent;
        // Passing true gives the row's position relative to the visible top left of the tree,
        // which is what getLocalArea() needs to convert it to the panel's coordinates.
        const auto rowArea = panel.getLocalArea (&tree, firstRow->getItemPosition (true));
        // Cuts off what stands to the left of the name, 32 pixels at the base row height and in
        // proportion at others, so a row twice as high loses 64. Otherwise the icon would be
        // measured as part of the name.
        const auto row = rowArea.withTrimmedLeft (juce::roundToInt (32.0f * (float) rowArea.getHeight()
                                                                    / (float) QvCLAF_FileBrowserComp::baseRowHeight));
        const qvtest::ComponentSnapshot shot (panel);
        const auto name = inkExtent (shot, row);
        EXPECT_FALSE (name.isEmpty()) << "the first row's name at " << percent;

        auto* close = panel.getDismissButton();
        ASSERT_NE (close, nullptr);
        const auto closeArea = panel.getLocalArea (close, close->getLocalBounds());
        const auto cross = inkExtent (shot, closeArea);
        EXPECT_EQ (qvtest::opaquePixelsNear (shot.getImage(), juce::Colour (0xff41a49e), closeArea, 30), 0)
            << "not teal until the mouse is over it, " << percent;

        // Under the mouse the close X turns teal.
        close->setState (juce::Button::buttonOver);
        const qvtest::ComponentSnapshot hovered (panel);
        // Each of the X's two strokes has at least one pixel in each column it crosses, so a cross
        // that is teal throughout has more such pixels than it is wide.
        EXPECT_GT (qvtest::opaquePixelsNear (hovered.getImage(), juce::Colour (0xff41a49e), closeArea, 30), cross.getWidth())
            << "hovered at " << percent;
        EXPECT_EQ (qvtest::opaquePixelsNear (hovered.getImage(), juce::Colour (0xffdddddd), closeArea, 30), 0);
        close->setState (juce::Button::buttonNormal);

        shot.keep ("browser-" + juce::String (juce::roundToInt (scale * 100.0f)));
        measured.push_back ({ scale, tree.getItemHeight(), name.getHeight(), cross.getWidth() });
    }

    // Each measure over its scale stays that of the base size, give or take rounding and antialiasing.
    const auto& base = measured[1];
    for (const auto& m : measured)
    {
        const auto percent = juce::String (juce::roundToInt (m.scale * 100.0f)) + " %";
        // A row height is a whole number of pixels, so one pixel of rounding is allowed before the
        // division: that is about 1.67 at scale 0.6 but only 0.5 at scale 2.
        EXPECT_NEAR ((float) m.rowHeight / m.scale, (float) base.rowHeight, 1.0f / m.scale) << "row height at " << percent;
        // Measured drawing has blurred edges, so it gets a fifth of the base measure as leeway: a
        // name 10 pixels high at base size may come out between 8 and 12 after the division.
        EXPECT_NEAR ((float) m.nameHeight / m.scale, (float) base.nameHeight, 0.2f * (float) base.nameHeight)
            << "name height at " << percent;
        EXPECT_NEAR ((float) m.crossWidth / m.scale, (float) base.crossWidth, 0.2f * (float) base.crossWidth)
            << "close X width at " << percent;
    }
}

TEST (FileBrowserLifetime, ClosingTheEditorWhileALargeTreeIsScannedNeitherHangsNorCrashes)
{
    qvtest::WavFixtures files;
    const auto big = makeFolder (files.getFolder(), "big");
    // The folders hold 3200 files and the top level 2000 more, all empty, since a scan lists files
    // without decoding them. The number has to stay large enough for the scan to be still running
    // when the editor closes.
    for (int f = 0; f < 8; ++f)
    {
        const auto sub = makeFolder (big, "folder" + juce::String (f));
        for (int i = 0; i < 400; ++i)
            sub.getChildFile ("s" + juce::String (i) + ".wav").create();
    }
    for (int i = 0; i < 2000; ++i)
        big.getChildFile ("top" + juce::String (i) + ".wav").create();

    qvtest::ProcessorRig rig;
    rig.processor().lastDirValue = big.getFullPathName();

    // Even rounds close with one list scanning and odd rounds with a sub-folder opened too, so
    // each case is run twice.
    for (int round = 0; round < 4; ++round)
    {
        std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (rig.processor().createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        editor->setSize (705, 442);
        editor->createFileBrowserPanel();
        editor->setSize (705, 443);
        // Open a sub-folder too, so that a second list scans on the same thread.
        if (round % 2 == 1)
        {
            // Once the first list has begun to fill, as a user's click comes.
            qvtest::MessagePump::pumpUntil ([&] { return editor->getFileBrowser()->getDirectoryList().getNumFiles() > 0; },
                                            qvtest::MessagePump::eventBoundMs);
            // The file lies in a closed folder, so selecting it makes the tree open folder3 and
            // start a list for it.
            editor->getFileBrowser()->getTree().setSelectedFile (big.getChildFile ("folder3/s5.wav"));
        }
        editor->createFileBrowserPanel(); // replaces the first browser mid-scan
        rig.processor().editorBeingDeleted (editor.get());
        // Nothing waits for the scan before this line, because the editor has to stop it by itself
        // while it is going away.
        editor.reset();
        // Delivers what the scans had queued, so that a message still aimed at a deleted browser
        // would show up in this round.
        qvtest::MessagePump::dispatchPending();
    }
}
} // namespace

namespace
{
// Sliding the panel needs the desktop's displays: JUCE's animator measures one for its stand-in.
TEST (FileBrowserDisplay, BrowserSlidesThePanelInOverTheLeftEdgeAndDismissSlidesItOut)
{
    qvtest::ProcessorRig rig;
    std::unique_ptr<Editor> editor (dynamic_cast<Editor*> (rig.processor().createEditorIfNeeded()));
    ASSERT_NE (editor, nullptr);
    editor->setSize (705, 442);

    qvtest::MouseEvents::click (editor->getBrowserButton(), editor->getBrowserButton().getLocalBounds().getCentre().toFloat());
    auto* panel = editor->getFileBrowserPanel();
    ASSERT_NE (panel, nullptr);
    // The panel reports only once it has finished sliding, so the hidden logo marks the end of the
    // movement and the exact bounds can be checked after it.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! editor->getLogo (true).isVisible(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (panel->getBounds(), Rect (0, 0, 236, 442));
    EXPECT_FALSE (editor->getSideStrip (true).isVisible());

    panel->showOrHide (false);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return editor->getLogo (true).isVisible(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_TRUE (editor->getSideStrip (true).isVisible());
    // A right edge at or below 0 means that no part of the panel is left inside the editor.
    EXPECT_LE (panel->getRight(), 0);

    // Each click builds a new browser in a new panel.
    editor->getFileBrowser()->getProperties().set ("seen", true);
    editor->openFileBrowser();
    EXPECT_FALSE (editor->getFileBrowser()->getProperties().contains ("seen"));
    qvtest::MessagePump::dispatchPending();
    rig.processor().editorBeingDeleted (editor.get());
    editor.reset();
}
} // namespace
