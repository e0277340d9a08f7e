/*
 * Sends menu commands and button clicks to the editor and its preset bar, then checks what reached
 * the outside and what changed in the processor. PresetEditorRig stands between them: it records
 * the menus shown, file choosers, dialogs, opened folders and web addresses, and lets a test
 * answer a menu or chooser later. Clicks take effect only when messages are dispatched, so a click
 * is followed by a dispatch before anything is read. The window scale and the corner resizer
 * setting outlive a rig, so the tests that change them put them back. The last test uses the
 * system clipboard to carry state between two rigs.
 */
#include "PresetEditorRig.h"
#include "editor/QvOverWritePresetWndw.h"
#include "harness/FakeFolderChooserSeam.h"
#include "presets/QvPresetArchive.h"
#include <gtest/gtest.h>

namespace
{
using qvtest::MessagePump;
using qvtest::PresetEditorRig;
using qvtest::describe;
using Cmd = QvMainMenuHandler;

// Searches depth first: a child is tested before its own descendants, and those before the next
// sibling. The parent itself isn't tested, and null comes back when nothing below it has the type.
template <typename T>
T* findChild (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*> (child))
            return found;
        if (auto* deeper = findChild<T> (*child))
            return deeper;
    }
    return nullptr;
}

//==============================================================================
TEST (EditorCommands, ThePluginMenuListsTheCommandsInOrderAtTheMenuButton)
{
    PresetEditorRig rig;
    auto& menuButton = rig.editor->getPresetBar().getMenuButton();
    menuButton.triggerClick();
    MessagePump::dispatchPending();
    ASSERT_EQ (rig.menus->shown.size(), 1u);

    juce::StringArray sizes;
    // Builds the sixteen resize entries, from 50%:100000019 for k = 0 through 100%:100000024 for k
    // = 5 to 200%:100000034 for k = 15.
    for (int k = 0; k < 16; ++k)
        sizes.add (juce::String (50 + 10 * k) + "%:" + juce::String (100000019 + k));

    // In this description each item is its text, a colon and its command id; a bar marks a
    // separator, a plus after the id a ticked item, and square brackets a submenu.
    const auto expected = "Save:100000001 Save as...:100000002 Copy to Clipboard:100000015 Paste From Clipboard:100000016 | "
                          "Initialize All Param Values:100000003 | "
                          "Set Preset Folder Location:100000006 Open Preset Folder:100000007 | "
                          "Use Corner Resizer:100000018+ Resize[" + sizes.joinIntoString (" ") + "] | "
                          "Reset Window Size:100000014 | "
                          "Visit Quorvane:100000008 Go to Manual Page:100000009 Bug Report:100000010 | About:100000013";
    const auto& shown = rig.menus->shown[0];
    EXPECT_EQ (describe (shown.menu), expected);
    EXPECT_EQ (shown.options.getTargetComponent(), &menuButton);
    EXPECT_EQ (shown.options.getParentComponent(), rig.editor.get());
    // The menu is at least 24 % of the editor's width, cut to whole pixels and never under 20: an
    // editor 1176 wide gives 282.
    EXPECT_EQ (shown.options.getMinimumWidth(), juce::jmax (20, (int) (0.24f * (float) rig.editor->getWidth())));
    EXPECT_EQ (shown.options.getMaximumNumColumns(), 16);

    // The corner resizer item toggles the setting and the next menu shows it.
    ASSERT_TRUE (rig.menus->choose (Cmd::cornerResizerCommand));
    EXPECT_FALSE (rig.processor->resizeRightCorner);
    EXPECT_FALSE (rig.editor->isResizable());
    menuButton.triggerClick();
    MessagePump::dispatchPending();
    ASSERT_EQ (rig.menus->shown.size(), 2u);
    // The space straight after the id is the point of this check, since a ticked item would have a
    // plus there.
    EXPECT_TRUE (describe (rig.menus->shown[1].menu).contains ("Use Corner Resizer:100000018 "));
    // Back on, as the settings file held it for the tests after this one.
    ASSERT_TRUE (rig.menus->choose (Cmd::cornerResizerCommand));
    EXPECT_TRUE (rig.processor->resizeRightCorner);
    EXPECT_TRUE (rig.editor->isResizable());

    // Dismissed, nothing happens; ids the table doesn't list do nothing.
    const auto before = rig.processor->getStateAsXmlText();
    // Choice 0 is how a popup menu reports being dismissed. The ids tried after it fall in the
    // gaps of the menu's numbering, apart from -3, which lies outside it altogether. The state
    // text taken beforehand must come out identical, with no dialog or chooser requested.
    menuButton.triggerClick();
    MessagePump::dispatchPending();
    ASSERT_TRUE (rig.menus->choose (0));
    for (int id : { 100000004, 100000005, 100000011, 100000012, 100000017, -3 })
        rig.editor->handleMenuCommand (id);
    EXPECT_EQ (rig.processor->getStateAsXmlText(), before);
    EXPECT_TRUE (rig.dialogs->requests.empty());
    EXPECT_TRUE (rig.choosers->requests.empty());
}

TEST (EditorCommands, ResizeSetsTheScaledBaseSizeAndStoresTheScale)
{
    PresetEditorRig rig;
    struct Case { int id; int width, height; float scale; };
    const Case cases[] = {
        { 100000019, 588, 369, 0.5f }, { 100000020, 705, 442, 0.6f },
        { 100000027, 1528, 959, 1.3f }, { 100000034, 2352, 1476, 2.0f } };

    for (const auto& c : cases)
    {
        rig.editor->handleMenuCommand (c.id);
        EXPECT_EQ (rig.editor->getWidth(), c.width) << c.id;
        EXPECT_EQ (rig.editor->getHeight(), c.height) << c.id;
        EXPECT_NEAR (rig.processor->scaleFactor, c.scale, 1.0e-6f) << c.id;
    }

    // The previous case left the editor at twice the base size, so this shows that a reset goes to
    // the 60 % size and not to 100 %.
    rig.editor->handleMenuCommand (Cmd::resetWindowSizeCommand);
    EXPECT_EQ (rig.editor->getWidth(), 705);
    EXPECT_EQ (rig.editor->getHeight(), 442);

    // Back to 100 %, which the settings file then holds for the tests after this one.
    rig.editor->handleMenuCommand (100000024);
    EXPECT_EQ (rig.editor->getWidth(), 1176);
    EXPECT_EQ (rig.processor->scaleFactor, 1.0f);
}

TEST (EditorCommands, InitialiseResetsAllButThePatternAndLeavesNoCurrentPreset)
{
    PresetEditorRig rig;
    const auto& table = rig.processor->getParamTable();
    const auto pitch = QvParamTable::indexOfId ("grid_pitchstep1");
    // The pattern parameter and the pitch are both moved before the command, so that the first can
    // be seen to survive it and the second to return to its table default. The save gives the rig
    // a current preset for the command to forget.
    rig.processor->setParameterByIndex (QvParamTable::patternSnapIndex, 5.0f);
    MessagePump::dispatchPending();
    rig.setPlain ("grid_pitchstep1", 60.0f);
    rig.saveAs (rig.folder.getChildFile ("Kit"));

    rig.editor->handleMenuCommand (Cmd::initialiseCommand);

    EXPECT_EQ (rig.plain ("ptrn_snap"), 5.0f);
    EXPECT_EQ (rig.plain ("grid_pitchstep1"), table.getDefault (pitch));
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "init*");
    EXPECT_TRUE (rig.processor->lastPresetFolder.isEmpty());

    // With no current preset, "Save" asks for a name.
    rig.editor->handleMenuCommand (Cmd::saveCommand);
    // The first request came from the saveAs above, the second from this Save. Had the kit still
    // been current, Save would have had a file to write to and no reason to ask.
    EXPECT_EQ (rig.choosers->requests.size(), 2u);
}

TEST (EditorCommands, OpenPresetFolderOpensOnlyAFolder)
{
    PresetEditorRig rig;
    // This path exists but isn't a folder, so a check for mere existence would let it through and
    // open the script.
    const auto file = rig.folder.getChildFile ("run.sh");
    ASSERT_TRUE (file.replaceWithText ("#!/bin/sh\n"));

    // A setting leads to one of three outcomes: an existing folder is opened, a bad path is
    // reported, and an empty setting does neither. No case expects both an open and a report.
    struct Case { juce::String setting; bool opens; bool reports; };
    const Case cases[] = {
        { rig.folder.getFullPathName(), true, false },
        { rig.folder.getChildFile ("missing").getFullPathName(), false, true },
        { file.getFullPathName(), false, true },
        { "relative/folder", false, true },
        { {}, false, false } };

    for (const auto& c : cases)
    {
        // One rig serves all the cases, so the records are emptied each time; otherwise the counts
        // below would include earlier cases.
        rig.opened.clear();
        rig.dialogs->requests.clear();
        rig.processor->presetFolderValue = c.setting;
        rig.editor->handleMenuCommand (Cmd::openPresetFolderCommand);

        EXPECT_EQ (rig.opened.size(), c.opens ? 1u : 0u) << c.setting;
        if (c.opens)
        {
            EXPECT_EQ (rig.opened[0], rig.folder);
        }
        // Fatal on purpose, because the first request is read just below and must be there.
        ASSERT_EQ (rig.dialogs->requests.size(), c.reports ? 1u : 0u) << c.setting;
        if (c.reports)
        {
            const auto& r = rig.dialogs->requests[0];
            EXPECT_EQ (r.message, "Preset folder not found");
            EXPECT_EQ (r.buttonText, "ok");
            EXPECT_TRUE (r.title.isEmpty());
            EXPECT_EQ (r.associated.getComponent(), rig.editor.get());
            EXPECT_EQ (r.icon, juce::MessageBoxIconType::NoIcon) << "an icon would hang over the box's corner";
        }
    }
}

TEST (EditorCommands, WebItemsOpenTheMakersAddressesLaterAndSetFolderUsesTheChooser)
{
    PresetEditorRig rig;
    // All three commands are given before any message is dispatched. The list must still be empty
    // at that point, then fill in the order in which the commands were given, which is the order
    // of getWebAddresses.
    for (int id : { Cmd::visitMakerCommand, Cmd::manualPageCommand, Cmd::bugReportCommand })
        rig.editor->handleMenuCommand (id);
    EXPECT_TRUE (rig.webAddresses.isEmpty()) << "the click is delivered asynchronously";
    ASSERT_TRUE (MessagePump::pumpUntil ([&] { return rig.webAddresses.size() == 3; }, MessagePump::eventBoundMs));
    EXPECT_EQ (rig.webAddresses, QvMainMenuHandler::getWebAddresses());
    for (const auto& address : rig.webAddresses)
        EXPECT_TRUE (address.startsWith ("https://")) << address;

    auto chooser = std::make_unique<qvtest::FakeFolderChooserSeam>();
    // The processor takes ownership of the chooser, so a plain pointer is kept to answer it with.
    // It is valid only while the processor holds on to that chooser.
    auto* folderChooser = chooser.get();
    rig.processor->setFolderChooserSeam (std::move (chooser));
    rig.editor->handleMenuCommand (Cmd::setPresetFolderCommand);
    // The test doesn't create this folder: the setting takes the path as it was answered.
    const auto chosen = rig.folder.getChildFile ("chosen");
    ASSERT_TRUE (folderChooser->answer (chosen));
    EXPECT_EQ (rig.processor->presetFolderValue.toString(), chosen.getFullPathName());
}

/** Above every child but those kept on top (the corner resizer). */
bool isTopmost (juce::Component& parent, juce::Component* child)
{
    // JUCE keeps children in back-to-front order, so anything after the child's index is drawn
    // over it. One later child that isn't always on top is enough to fail, and so is a child that
    // doesn't belong to this parent, whose index is -1.
    const auto& children = parent.getChildren();
    const auto at = children.indexOf (child);
    if (at < 0)
        return false;
    for (int i = at + 1; i < children.size(); ++i)
        if (! children[i]->isAlwaysOnTop())
            return false;
    return true;
}

TEST (EditorCommands, AboutShowsItsTextInAMessageWindowOverTheWholeEditor)
{
    PresetEditorRig rig;
    rig.editor->handleMenuCommand (Cmd::aboutCommand);
    auto* first = rig.editor->getMessageWindow();
    ASSERT_NE (first, nullptr);

    // The message is split into lines so that each can be checked alone. The second holds a single
    // space rather than being empty.
    const auto lines = juce::StringArray::fromLines (first->getMessage());
    ASSERT_EQ (lines.size(), 4);
    EXPECT_TRUE (lines[0].contains ("QV-Trenzo") && lines[0].contains ("Quorvane")) << lines[0];
    EXPECT_EQ (lines[1], " ");
    EXPECT_EQ (lines[2], "VST is a trademark of Steinberg Media Technologies GmbH");
    EXPECT_EQ (lines[3], "Audio Units is a trademark of Apple Inc");
    EXPECT_TRUE (first->isVisible());
    EXPECT_EQ (first->getBounds(), rig.editor->getLocalBounds());
    EXPECT_TRUE (isTopmost (*rig.editor, first));

    // A second About replaces the first window.
    rig.editor->handleMenuCommand (Cmd::aboutCommand);
    // The window is fetched again because the first pointer may dangle once its window has been
    // replaced. Counting the editor's children then shows that the old window was removed and not
    // just covered.
    ASSERT_NE (rig.editor->getMessageWindow(), nullptr);
    EXPECT_TRUE (isTopmost (*rig.editor, rig.editor->getMessageWindow()));
    int windows = 0;
    for (auto* child : rig.editor->getChildren())
        windows += dynamic_cast<QvMessageWindow*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (windows, 1);
}

//==============================================================================
TEST (PresetBar, SlotsAtWidth705AndTheButtonsTable)
{
    // The bar is laid out by itself, without an editor or processor, so its geometry depends only
    // on the size given here.
    QvPluginMenuPanel bar;
    bar.setVisible (true);
    bar.setSize (705, 20);
    const auto& slots = bar.getSlotBounds();

    // The first slot spans x from 19 to 89, and with the gap of 4 the second one starts at 93. The
    // other checks compare neighbours, so they pin down the gaps without fixing every position.
    EXPECT_EQ (slots[0], juce::Rectangle<int> (19, 1, 70, 18));
    EXPECT_EQ (slots[1].getX() - slots[0].getRight(), 4) << "gap a";
    EXPECT_EQ (slots[4].getX() - slots[3].getRight(), 3) << "gap b";
    EXPECT_EQ (slots[5].getX() - slots[4].getRight(), 3);
    EXPECT_EQ (slots[5].getWidth(), slots[4].getWidth());
    EXPECT_EQ (slots[6].getX() - slots[5].getRight(), 4);
    const auto& undo = bar.getUndoButton (false);
    const auto& redo = bar.getUndoButton (true);
    EXPECT_EQ (undo.getY(), 2);
    EXPECT_EQ (undo.getHeight(), 17);
    EXPECT_EQ (redo.getX() - undo.getRight(), 4);

    // A slot of -1 means that the button has no entry of its own in the slot table, so its bounds
    // aren't compared in the loop. The undo and redo buttons are such rows, and their placing is
    // checked above.
    struct Row { juce::TextButton& button; const char* text; const char* id; const char* tooltip; int slot; };
    const Row rows[] = {
        { bar.getVersionLabel(), "ver 1.5.1", "", "", 0 },
        { bar.getMenuButton(), "Menu", "menu", "Menu  :  opens the plugin menu", 2 },
        { bar.getPresetButton(), "Preset", "preset", "Preset  :  ", 3 },
        { bar.getArrow (false), "<", "preset_left", "Preset Select Arrow  :  ", 4 },
        { bar.getArrow (true), "<", "preset_right", "Preset Select Arrow  :  ", 5 },
        { bar.getSaveButton(), "Save", "save", "Save  :  overwrites current active preset", 6 },
        { bar.getSaveAsButton(), "Save as", "saveas", "Save as  :  creats a preset with a new name", 7 },
        { bar.getUndoButton (false), "Undo", "undo", "Undo  :  negates the last edit", -1 },
        { bar.getUndoButton (true), "Redo", "redo", "Redo  :  negates the last redo", -1 } };

    for (const auto& r : rows)
    {
        EXPECT_EQ (r.button.getButtonText(), r.text);
        EXPECT_EQ (r.button.getComponentID(), r.id) << r.text;
        EXPECT_EQ (r.button.getTooltip(), r.tooltip) << r.text;
        EXPECT_TRUE (r.button.isVisible()) << r.text;
        // Addresses are compared, so the buttons must share the bar's one look object; an equal
        // copy wouldn't pass.
        EXPECT_EQ (&r.button.getLookAndFeel(), &bar.getPresetButtonLook()) << r.text;
        EXPECT_EQ (r.button.findColour (juce::TextButton::buttonColourId), juce::Colour (0xff3a3a3a)) << r.text;
        EXPECT_EQ (r.button.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffa9a9a9)) << r.text;
        if (r.slot >= 0)
        {
            EXPECT_EQ (r.button.getBounds(), slots[(size_t) r.slot]) << r.text;
        }
    }

    // The version label lets clicks through to the bar.
    EXPECT_EQ (bar.getComponentAt (slots[0].getCentre()), &bar);

    // The next arrow is the previous arrow's drawing mirrored about its slot's centre.
    const auto& next = slots[5];
    // Mirroring maps x to 2 * cx - x. For a slot at x = 100 and 20 wide, cx is 110: the left edge
    // goes to 120 and the centre stays at 110. This is why both arrows can carry the same "<"
    // text.
    const auto t = bar.getArrow (true).getTransform();
    const auto cx = (float) (next.getX() + next.getWidth() / 2);
    EXPECT_FLOAT_EQ (juce::Point<float> ((float) next.getX(), 5.0f).transformedBy (t).x, 2.0f * cx - (float) next.getX());
    EXPECT_FLOAT_EQ (juce::Point<float> (cx, 5.0f).transformedBy (t).x, cx);
    EXPECT_FALSE (bar.getArrow (false).isTransformed());
}

TEST (PresetBar, ShowsThePresetNameButNeverBlanksIt)
{
    PresetEditorRig rig;
    auto& nameButton = rig.editor->getPresetBar().getPresetButton();
    EXPECT_EQ (nameButton.getButtonText(), "Preset");

    rig.processor->setPresetName ("Kit");
    MessagePump::dispatchPending();
    EXPECT_EQ (nameButton.getButtonText(), "Kit");

    // An empty name must leave the last one standing, so the button still reads "Kit" and not
    // "Preset" or nothing.
    rig.processor->setPresetName ({});
    MessagePump::dispatchPending();
    EXPECT_EQ (nameButton.getButtonText(), "Kit");
}

TEST (PresetBar, SaveAsksInACallOutBoxWhoseChoicesSaveAndClose)
{
    PresetEditorRig rig;
    rig.editor->setSize (1176, 738);
    auto& bar = rig.editor->getPresetBar();

    // Clicks Save, lets the click arrive and looks for the box anywhere below the editor. It
    // returns null if none opened, so callers check before using it.
    const auto openBox = [&]() -> QvOverWritePresetWndw*
    {
        bar.getSaveButton().triggerClick();
        MessagePump::dispatchPending();
        return findChild<QvOverWritePresetWndw> (*rig.editor);
    };
    // The call-out box goes away some time after the choice, so its absence is waited for, within
    // a bound. Once this has returned true, a box pointer obtained earlier must not be used.
    const auto boxGone = [&] { return MessagePump::pumpUntil ([&] { return findChild<juce::CallOutBox> (*rig.editor) == nullptr; }, MessagePump::eventBoundMs); };

    auto* box = openBox();
    ASSERT_NE (box, nullptr);
    auto* callOut = box->findParentComponentOfClass<juce::CallOutBox>();
    ASSERT_NE (callOut, nullptr);
    EXPECT_EQ (callOut->getParentComponent(), rig.editor.get());
    EXPECT_EQ (box->getWidth(), 223);
    EXPECT_EQ (box->getHeight(), 117);
    EXPECT_EQ (box->getMessage(), "Overwrite existing file?");
    EXPECT_EQ (&callOut->getLookAndFeel(), &bar.getPresetButtonLook());
    EXPECT_EQ (&box->getButton (QvOverWritePresetWndw::overwrite).getLookAndFeel(), &bar.getPresetButtonLook());
    EXPECT_EQ (callOut->findColour (juce::BubbleComponent::outlineColourId), juce::Colour (0xffd4d2bf));
    EXPECT_EQ (box->getButton (QvOverWritePresetWndw::overwrite).getButtonText(), "Overwrite");
    EXPECT_EQ (box->getButton (QvOverWritePresetWndw::saveAsNew).getButtonText(), "Save as new");
    EXPECT_EQ (box->getButton (QvOverWritePresetWndw::saveAsNew).getCommandID(), 1);

    // "Save as new" opens the save dialog and closes the box.
    box->getButton (QvOverWritePresetWndw::saveAsNew).triggerClick();
    MessagePump::dispatchPending();
    EXPECT_EQ (rig.choosers->requests.size(), 1u);
    EXPECT_TRUE (boxGone());
    // Answering the dialog writes Kit.zip and makes it the current preset, which is what gives the
    // later "Overwrite" a file to replace.
    ASSERT_TRUE (rig.choosers->answer (rig.folder.getChildFile ("Kit")));

    // "Overwrite" saves in place and closes the box.
    rig.setPlain ("grid_pitchstep1", 70.0f);
    box = openBox();
    ASSERT_NE (box, nullptr);
    box->getButton (QvOverWritePresetWndw::overwrite).triggerClick();
    MessagePump::dispatchPending();
    EXPECT_TRUE (boxGone());
    // The count hasn't moved since "Save as new", so the overwrite went to the known file without
    // asking for a name.
    EXPECT_EQ (rig.choosers->requests.size(), 1u);
    juce::ZipFile zip (rig.folder.getChildFile ("Kit.zip"));
    std::unique_ptr<juce::InputStream> in (zip.createStreamForEntry (0));
    ASSERT_NE (in, nullptr);
    // The archive was first written before the pitch was set to 70, so finding 70 in its first
    // entry shows that the file was written again.
    EXPECT_TRUE (in->readEntireStreamAsString().contains ("grid_pitchstep1=\"70\""));

    // The save-as button goes straight to the dialog.
    bar.getSaveAsButton().triggerClick();
    MessagePump::dispatchPending();
    EXPECT_EQ (rig.choosers->requests.size(), 2u);
}

TEST (PresetBar, SaveNamesTheFileItWouldReplaceWhateverNameIsShown)
{
    struct Case
    {
        const char* what;
        // Brings a fresh rig into the situation under test, before Save is clicked.
        std::function<void (PresetEditorRig&)> before;
        /** The question, and the archive "Overwrite" writes (none: the save dialog opens). */
        const char* question;
        const char* written;
    };

    const Case cases[] = {
        { "no kit loaded yet", [] (PresetEditorRig&) {}, "Overwrite existing file?", nullptr },
        { "a kit saved under a name", [] (PresetEditorRig& r) { r.saveAs (r.folder.getChildFile ("Kit")); },
          "Overwrite \"Kit.zip\"?", "Kit.zip" },
        { "a paste after loading a kit",
          [] (PresetEditorRig& r)
          {
              r.saveAs (r.folder.getChildFile ("Kit"));
              // Imitates a paste: the kit's state is altered and loaded from text. The name shown
              // becomes "Pasted" while the file last saved is still Kit.zip, and the question must
              // name the file.
              auto pasted = r.processor->createStateXml();
              pasted.setAttribute ("presetName", "Pasted");
              pasted.setAttribute ("grid_pitchstep1", 70.0);
              r.processor->loadStateFromXmlText (pasted.toString());
              ASSERT_EQ (r.processor->presetNameValue.toString(), "Pasted");
          },
          "Overwrite \"Kit.zip\"?", "Kit.zip" },
        { "Initialize All Param Values after a kit",
          [] (PresetEditorRig& r)
          {
              r.saveAs (r.folder.getChildFile ("Kit"));
              r.editor->handleMenuCommand (Cmd::initialiseCommand);
          },
          "Overwrite existing file?", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PresetEditorRig rig;
        rig.editor->setSize (1176, 738);
        c.before (rig);
        // Cases that save a kit first have already used a chooser, so only the change from this
        // count matters.
        const auto dialogsBefore = rig.choosers->requests.size();

        rig.editor->getPresetBar().getSaveButton().triggerClick();
        MessagePump::dispatchPending();
        auto* box = findChild<QvOverWritePresetWndw> (*rig.editor);
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->getMessage(), juce::String (c.question));

        // Read before the overwrite, to be compared with the value found in the archive. In the
        // paste case the loaded text carries 70, which the earlier save of Kit.zip didn't take
        // from it.
        const auto pitch = rig.plain ("grid_pitchstep1");
        box->getButton (QvOverWritePresetWndw::overwrite).triggerClick();
        MessagePump::dispatchPending();

        if (c.written == nullptr)
        {
            // With no file to replace, "Overwrite" turns into a request for a name, and nothing is
            // written until that is answered.
            EXPECT_EQ (rig.choosers->requests.size(), dialogsBefore + 1);
            continue;
        }

        EXPECT_EQ (rig.choosers->requests.size(), dialogsBefore);
        const auto saved = QvPresetArchive::read (rig.folder.getChildFile (c.written));
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getDoubleAttribute ("grid_pitchstep1"), (double) pitch);
    }
}

TEST (PresetBar, UndoAndRedoRefreshTheArrangerEvenWithNothingToUndo)
{
    PresetEditorRig rig;
    auto* unit = rig.editor->getMainPanel().getUnitPage();
    ASSERT_NE (unit, nullptr);
    unit->showArranger (true);
    auto* arranger = unit->getArranger();
    auto& bar = rig.editor->getPresetBar();

    // The arranger shows a parameter's slice only once it is refreshed: what it shows after each
    // press tells whether the press refreshed it.
    rig.processor->beginNewTransaction();
    rig.setPlain ("grid_slicestep1", 7.0f);
    rig.processor->beginNewTransaction();
    unit->refreshArranger();
    ASSERT_EQ (arranger->getStepSlice (0), 7);

    bar.getUndoButton (false).triggerClick();
    MessagePump::dispatchPending();
    EXPECT_NE (rig.plain ("grid_slicestep1"), 7.0f);
    EXPECT_EQ (arranger->getStepSlice (0), (int) rig.plain ("grid_slicestep1")) << "undo refreshed it";

    bar.getUndoButton (true).triggerClick();
    MessagePump::dispatchPending();
    EXPECT_EQ (rig.plain ("grid_slicestep1"), 7.0f);
    EXPECT_EQ (arranger->getStepSlice (0), 7) << "redo refreshed it";

    // Changed behind the arranger's back; a redo with nothing to redo still refreshes it.
    rig.setPlain ("grid_slicestep1", 12.0f);
    // The arranger still shows 7 although the parameter is 12, which proves that it doesn't follow
    // by itself. Without this check, the 12 found after the redo would say nothing about a
    // refresh.
    ASSERT_EQ (arranger->getStepSlice (0), 7);
    bar.getUndoButton (true).triggerClick();
    MessagePump::dispatchPending();
    EXPECT_EQ (rig.plain ("grid_slicestep1"), 12.0f);
    EXPECT_EQ (arranger->getStepSlice (0), 12) << "an empty redo refreshed it";
}

//==============================================================================
TEST (EditorPresetLifetime, LateAnswersAfterTheEditorClosedDoNothing)
{
    PresetEditorRig rig;
    rig.editor->getPresetBar().getSaveButton().triggerClick();
    MessagePump::dispatchPending();
    ASSERT_NE (findChild<QvOverWritePresetWndw> (*rig.editor), nullptr);
    // Together with the overwrite box this leaves several things open at once: a save dialog, a
    // plugin menu and a web click. The click is asked for after the last dispatch, so it is still
    // in the queue when the editor closes.
    rig.editor->handleMenuCommand (Cmd::saveAsCommand);
    rig.editor->getPresetBar().getMenuButton().triggerClick();
    MessagePump::dispatchPending();
    rig.editor->handleMenuCommand (Cmd::visitMakerCommand);
    // Taken last before closing, so that any later difference must come from one of the late
    // answers.
    const auto before = rig.processor->getStateAsXmlText();

    rig.close();
    MessagePump::dispatchPending();

    // The rig can still deliver both answers after the editor is gone, so their callbacks do run
    // and must cope with its absence. The processor lives on, which allows its state to be
    // compared.
    EXPECT_TRUE (rig.choosers->answer (rig.folder.getChildFile ("Late")));
    EXPECT_TRUE (rig.menus->choose (Cmd::initialiseCommand));
    // What an editor would start after a menu choice (its refreshes, up to 350 ms) has had its turn.
    ASSERT_TRUE (MessagePump::pumpPastTimers (350));
    EXPECT_FALSE (rig.folder.getChildFile ("Late.zip").exists());
    EXPECT_EQ (rig.processor->getStateAsXmlText(), before);
    EXPECT_TRUE (rig.webAddresses.isEmpty());
}

//==============================================================================
TEST (EditorCommandsDisplay, ClipboardCopiesTheStateAndPastesOnlyOurOwn)
{
    // Two separate rigs share nothing but the clipboard, so whatever turns up in the target came
    // through the text.
    PresetEditorRig source, target;
    source.setPlain ("grid_pitchstep1", 61.0f);
    source.processor->setFxOrder ("TB:7 6 5 4 3 2 1");
    source.processor->setPresetName ("Copied");

    source.editor->handleMenuCommand (Cmd::copyToClipboardCommand);
    const auto text = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_EQ (text, source.processor->getStateAsXmlText());
    EXPECT_TRUE (text.contains ("\r\n"));

    // Read before the paste, because the editor's refresh may come later than the new state; the
    // wait below looks for any count above this one.
    const auto refreshes = target.editor->getRefreshCount();
    target.editor->handleMenuCommand (Cmd::pasteFromClipboardCommand);
    EXPECT_EQ (target.plain ("grid_pitchstep1"), 61.0f);
    EXPECT_EQ (target.processor->fxOrderValue.toString(), "TB:7 6 5 4 3 2 1");
    EXPECT_EQ (target.processor->presetNameValue.toString(), "Copied");
    EXPECT_TRUE (MessagePump::pumpUntil ([&] { return target.editor->getRefreshCount() > refreshes; }, MessagePump::eventBoundMs));

    const auto secret = target.folder.getChildFile ("secret.txt");
    ASSERT_TRUE (secret.replaceWithText ("TOPSECRET"));
    // Taken after the good paste, so the refused texts must leave that pasted state untouched,
    // down to its name.
    const auto before = target.processor->getStateAsXmlText();
    // These texts fail in different ways: another root element, an entity that points at a file on
    // disk, words that aren't XML, nothing at all, and our own state cut off. The last one lacks
    // only its closing tag, so a reader content with a nearly complete document would accept it.
    // The entity case also shows that the file's content doesn't end up in the preset name.
    const juce::String foreign[] = {
        "<OTHERSYNTH presetName=\"Foreign\"/>",
        "<!DOCTYPE QVTRENZO [<!ENTITY x SYSTEM \"" + secret.getFullPathName() + "\">]><QVTRENZO presetName=\"&x;\"/>",
        "plain words", "",
        // The copied state cut short, as a paste of part of it would bring.
        text.substring (0, 3000), text.substring (0, text.length() / 2),
        text.substring (0, text.lastIndexOf ("</QVTRENZO>")) };
    for (const auto& f : foreign)
    {
        juce::SystemClipboard::copyTextToClipboard (f);
        target.editor->handleMenuCommand (Cmd::pasteFromClipboardCommand);
        EXPECT_EQ (target.processor->getStateAsXmlText(), before) << f;
    }
}
} // namespace
