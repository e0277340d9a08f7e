/*
 * Opens the editor's file dialogs and checks that they fit inside it and close along with it.
 * fileDialogs() lists the ways in, and both tests run through that list: a fresh Rig per entry,
 * its choosers told to show dialogs, then the entry's open. openDialog() finds the box among the
 * editor's children, and the first test gathers its controls with controlsOf(), compares them with
 * the editor's bounds and resizes the editor. The second closes the editor under the open dialog
 * and answers the chooser afterwards. showsDialogs has to be set before open runs.
 */
#include "PresetEditorRig.h"
#include "harness/ComponentSnapshot.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "patterns/QvPelmark_MainPanel.h"

#include <gtest/gtest.h>
#include <functional>

// The toolkit's file dialogs as the editor opens them, measured against the editor at three window
// scales and under a host's scale: each sits inside it whole, its title, name field and buttons.
namespace
{
using Rig = qvtest::PresetEditorRig;

juce::FileChooserDialogBox* openDialog (juce::Component& editor)
{
    // Counts down, so the frontmost of several dialogs is found first; with no children the index
    // drops to -1 and the body never runs.
    for (int i = editor.getNumChildComponents(); --i >= 0;)
        if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (editor.getChildComponent (i)); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

/** The dialog's buttons and text fields outside its file list, which scrolls. */
std::vector<juce::Component*> controlsOf (juce::Component& dialog)
{
    std::vector<juce::Component*> found;
    // Held in a std::function, which the lambda captures by reference, so that it can call itself
    // for the next level.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        for (auto* child : c.getChildren())
        {
            // Skipping a hidden component or a viewport skips everything below it too, so the rows
            // of the file list are not reached.
            if (! child->isVisible() || dynamic_cast<juce::Viewport*> (child) != nullptr)
                continue;
            if (dynamic_cast<juce::Button*> (child) != nullptr || dynamic_cast<juce::TextEditor*> (child) != nullptr)
                found.push_back (child);
            walk (*child);
        }
    };
    walk (dialog);
    return found;
}

/** A preset page's menu item `id` chosen on its tab, the page's choosers being the rig's. */
template <typename Page>
std::function<void (Rig&)> onPage (Page* (QvTrenzo_MainPanel::*pageOf)(), int tab, int id)
{
    // The member pointer, tab and id are copied into the returned function; the page is looked up
    // when it runs, as each run has its own Rig and editor.
    return [pageOf, tab, id] (Rig& r)
    {
        auto* page = (r.editor->getMainPanel().*pageOf)();
        ASSERT_NE (page, nullptr);
        page->setFolderChooserSeam (r.choosers);
        r.editor->getMainPanel().getTabs().setCurrentTabIndex (tab);
        page->presetMenuResult (id, page);
    };
}

struct Dialog
{
    const char* what;
    std::function<void (Rig&)> open;
};

/** Every file dialog the editor and its preset pages open, each opened as the user opens it. */
std::vector<Dialog> fileDialogs()
{
    using Tab = QvTrenzo_MainPanel;
    return {
        { "kit Save as", [] (Rig& r) { r.editor->handleMenuCommand (QvMainMenuHandler::saveAsCommand); } },
        { "Set Preset Folder Location", [] (Rig& r)
          {
              // The processor asks through a seam of its own, not the rig's choosers, so this one
              // needs showsDialogs as well, set before ownership moves to the processor.
              auto seam = std::make_unique<qvtest::FakeFolderChooserSeam>();
              seam->showsDialogs = true;
              r.processor->setFolderChooserSeam (std::move (seam));
              r.editor->handleMenuCommand (QvMainMenuHandler::setPresetFolderCommand);
          } },
        { "missing sample", [] (Rig& r)
          {
              r.processor->missingSampleName = "kick.wav";
              r.editor->chooseMissingSample (1);
          } },
        { "groove Save as", onPage (&QvTrenzo_MainPanel::getGroovePage, Tab::grooveTab, QvPresetMenuHandler::saveAsId) },
        { "groove Set Preset Folder", onPage (&QvTrenzo_MainPanel::getGroovePage, Tab::grooveTab, QvPresetMenuHandler::setFolderId) },
        { "effect-chain Save as", onPage (&QvTrenzo_MainPanel::getEffectPage, Tab::effectTab, QvPresetMenuHandler::saveAsId) },
        { "effect-chain Set Preset Folder", onPage (&QvTrenzo_MainPanel::getEffectPage, Tab::effectTab, QvPresetMenuHandler::setFolderId) }
    };
}
} // namespace

TEST (EditorDialogFit, EveryFileDialogSitsWholeInsideTheEditorAtEveryScale)
{
    struct Scale { float window, host; };
    // The first three rows vary the window at host scale 1, the last has host scale 0.6 at window
    // scale 1; with seven dialogs that makes 28 rigs.
    const Scale scales[] = { { 0.6f, 1.0f }, { 1.0f, 1.0f }, { 2.0f, 1.0f }, { 1.0f, 0.6f } };

    for (const auto& scale : scales)
    {
        for (const auto& dialog : fileDialogs())
        {
            SCOPED_TRACE (juce::String (dialog.what) + " at window scale " + juce::String (scale.window)
                          + ", host scale " + juce::String (scale.host));
            {
                Rig rig;
                rig.choosers->showsDialogs = true;
                auto& editor = *rig.editor;
                const auto size = QvtrenzoAudioProcessorEditor::sizeAtScale (scale.window);
                // Sized and scaled before the dialog opens, so it is laid out for the editor it
                // has to fit.
                editor.setSize (size.x, size.y);
                editor.setScaleFactor (scale.host);

                dialog.open (rig);
                auto* box = openDialog (editor);
                ASSERT_NE (box, nullptr) << "opened inside the editor";

                // Turns a component's own bounds into the editor's coordinates, so that controls
                // nested at any depth can be compared with it directly.
                const auto inside = [&] (juce::Component& c)
                { return editor.getLocalBounds().contains (editor.getLocalArea (&c, c.getLocalBounds())); };
                EXPECT_TRUE (inside (*box)) << box->getBounds().toString() << " in " << editor.getLocalBounds().toString();
                EXPECT_GE (box->getY(), 0) << "its title row";

                const auto controls = controlsOf (*box);
                int labelled = 0;
                for (auto* c : controls)
                {
                    EXPECT_TRUE (inside (*c)) << c->getName() << " " << c->getBounds().toString();
                    // An empty rectangle can pass as inside, so a control squeezed to no size is
                    // caught here.
                    EXPECT_FALSE (c->getLocalBounds().isEmpty()) << c->getName();
                    // Counts buttons bearing text; a button without one is checked for fit but
                    // does not stand in for the action or Cancel button.
                    if (auto* b = dynamic_cast<juce::TextButton*> (c); b != nullptr && b->getButtonText().isNotEmpty())
                        ++labelled;
                }
                EXPECT_GE (labelled, 2) << "its action and Cancel buttons";
                EXPECT_TRUE (std::any_of (controls.begin(), controls.end(),
                                          [] (auto* c) { return dynamic_cast<juce::TextEditor*> (c) != nullptr; }))
                    << "its name field";

                qvtest::ComponentSnapshot (editor).keep (juce::String ("dialog-") + juce::String (dialog.what).replaceCharacter (' ', '-')
                                                         + "-" + juce::String (size.x) + "-host" + juce::String (scale.host));

                // Resized while open, it stays inside.
                const auto smaller = QvtrenzoAudioProcessorEditor::sizeAtScale (0.6f);
                editor.setSize (smaller.x, smaller.y);
                if (auto* still = openDialog (editor))
                {
                    EXPECT_TRUE (inside (*still)) << "after a resize: " << still->getBounds().toString();
                }
            }
        }
    }
}

TEST (EditorPresetLifetime, AnEditorClosedWithAFileDialogOpenTakesItAlongAndIgnoresItsAnswer)
{
    for (const auto& dialog : fileDialogs())
    {
        SCOPED_TRACE (dialog.what);
        Rig rig;
        rig.choosers->showsDialogs = true;
        const auto folderBefore = rig.processor->presetFolderValue.toString();
        dialog.open (rig);
        // Becomes null when the dialog is deleted, which a plain pointer would not show.
        juce::Component::SafePointer<juce::Component> box (openDialog (*rig.editor));
        ASSERT_NE (box, nullptr);

        rig.close();
        // JUCE ends the modal state through messages, so the dialog need not be gone on return
        // from close(), but is once these have run.
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (box, nullptr) << "the dialog went with the editor (JUCE ends a modal dialog that stops showing)";
        // The manager is shared by the whole process, so a dialog left here would also block the
        // input of later tests.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0)
            << "no dialog left holding the mouse and keys";

        // A late answer reaches nothing that is gone and changes nothing.
        rig.choosers->answer (rig.folder);
        qvtest::MessagePump::dispatchPending();
        EXPECT_EQ (rig.processor->presetFolderValue.toString(), folderBefore);
    }
}
