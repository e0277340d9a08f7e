/*
 * Runs six cases through one loop, each made of a name, an action that provokes a box and the icon
 * that box must carry. Each pass builds a fresh rig, installs a plain dialog seam, puts the editor
 * on the desktop, runs the action and pumps messages until an alert window turns up. That window
 * is compared with the editor's screen bounds, painted into a picture to look for stray ink, kept
 * as a snapshot and dismissed before the next pass. The helpers prepare a groove or effect-chain
 * page and provoke its overwrite question.
 */
#include "PresetEditorRig.h"
#include "harness/ComponentSnapshot.h"
#include "harness/OpenAlertWindow.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "patterns/QvPelmark_MainPanel.h"

#include <gtest/gtest.h>
#include <functional>

// The message boxes and questions the editor and its preset pages open, shown for real (JUCE's
// alert windows need a display) over an editor on the desktop at three window scales: each sits
// inside the editor, and its icon lies whole inside the box.
namespace
{
using Rig = qvtest::PresetEditorRig;
using Handler = QvPresetMenuHandler;

using qvtest::openAlertWindow;

/** Pixels the box paints outside its own bounds: it is painted unclipped into a picture with a
    black margin round it (its look fills everything black first), and the margin must stay black. */
int inkOutside (juce::AlertWindow& box)
{
    // A box of 300 by 120 gives a picture of 380 by 200 with the box at (40, 40). Ink further than
    // 40 pixels out falls off the picture and isn't counted.
    constexpr int margin = 40;
    juce::Image picture (juce::Image::ARGB, box.getWidth() + 2 * margin, box.getHeight() + 2 * margin, true);
    {
        // The Graphics lives in its own block so that all drawing is finished before the pixels
        // are read below.
        juce::Graphics g (picture);
        g.setOrigin (margin, margin);
        box.paintEntireComponent (g, true);
    }

    int count = 0;
    const auto inner = juce::Rectangle<int> (margin, margin, box.getWidth(), box.getHeight());
    // The colour channels are summed, so a near-black (2, 2, 2) makes 6 and passes, while (3, 2,
    // 2) makes 7 and counts as ink.
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (! inner.contains (x, y))
                if (const auto c = picture.getPixelAt (x, y); c.getRed() + c.getGreen() + c.getBlue() > 6)
                    ++count;
    return count;
}

// Points the page at the rig's choosers and folder, then brings its tab forward. The same pointer
// is handed back so that the call can be nested in another; it must not be null.
template <typename Page>
Page* pageIn (Rig& r, Page* page, int tab)
{
    page->setFolderChooserSeam (r.choosers);
    page->presetFolder = r.folder.getFullPathName();
    page->lastSaveFolder = {};
    r.editor->getMainPanel().getTabs().setCurrentTabIndex (tab);
    return page;
}

/** A page's "Save as..." answered with an existing file of its kind. */
template <typename Page>
void saveOverExisting (Rig& r, Page* page, const char* extension)
{
    // The file has to exist before the chooser is answered, or there would be nothing to ask
    // about. A failed assertion leaves only this helper, so the test would still go on to wait for
    // a box.
    const auto existing = r.folder.getChildFile (juce::String ("Dup") + extension);
    ASSERT_TRUE (existing.replaceWithText ("<x/>"));
    page->savePreset (Handler::saveAsId, page);
    ASSERT_TRUE (r.choosers->answer (existing));
}
} // namespace

TEST (EditorBoxesDisplay, EveryBoxSitsInsideTheEditorWithItsIconWholeInsideIt)
{
    using Tab = QvTrenzo_MainPanel;
    struct Box
    {
        const char* what;
        std::function<void (Rig&)> open;
        juce::MessageBoxIconType icon;
    };
    const Box boxes[] = {
        { "kit Save as over an existing archive", [] (Rig& r)
          {
              // The file is made as Dup.zip but the answer is Dup, so the question depends on the
              // save adding the extension before it looks for an existing archive.
              ASSERT_TRUE (r.folder.getChildFile ("Dup.zip").replaceWithText ("x"));
              r.saveAs (r.folder.getChildFile ("Dup"));
          },
          juce::MessageBoxIconType::QuestionIcon },
        { "groove Save as over an existing preset", [] (Rig& r)
          { saveOverExisting (r, pageIn (r, r.editor->getMainPanel().getGroovePage(), Tab::grooveTab), ".qvpelmark"); },
          juce::MessageBoxIconType::QuestionIcon },
        { "effect-chain Save as over an existing preset", [] (Rig& r)
          { saveOverExisting (r, pageIn (r, r.editor->getMainPanel().getEffectPage(), Tab::effectTab), ".qvcorvix"); },
          juce::MessageBoxIconType::QuestionIcon },
        { "groove preset folder not found", [] (Rig& r)
          {
              auto* page = pageIn (r, r.editor->getMainPanel().getGroovePage(), Tab::grooveTab);
              // Set after pageIn, which would put the existing folder back.
              page->presetFolder = r.folder.getChildFile ("gone").getFullPathName();
              page->presetMenuResult (Handler::openFolderId, page);
          },
          juce::MessageBoxIconType::WarningIcon },
        { "effect-chain preset folder not found", [] (Rig& r)
          {
              auto* page = pageIn (r, r.editor->getMainPanel().getEffectPage(), Tab::effectTab);
              page->presetFolder = r.folder.getChildFile ("gone").getFullPathName();
              page->presetMenuResult (Handler::openFolderId, page);
          },
          juce::MessageBoxIconType::WarningIcon },
        { "kit preset folder not found", [] (Rig& r)
          {
              r.processor->presetFolderValue = r.folder.getChildFile ("gone").getFullPathName();
              r.editor->handleMenuCommand (QvMainMenuHandler::openPresetFolderCommand);
          },
          juce::MessageBoxIconType::NoIcon },
    };

    for (const auto scale : { 0.6f, 1.0f, 2.0f })
    {
        for (const auto& box : boxes)
        {
            SCOPED_TRACE (juce::String (box.what) + " at scale " + juce::String (scale));
            Rig rig;
            auto& editor = *rig.editor;
            // Takes the place of the rig's own dialog seam, and must do so before the action runs
            // for the boxes to open as real windows.
            editor.setDialogSeam (std::make_shared<QvDialogSeam>());
            const auto size = QvtrenzoAudioProcessorEditor::sizeAtScale (scale);
            editor.setBounds (0, 0, size.x, size.y);
            editor.addToDesktop (0);
            editor.setVisible (true);

            box.open (rig);
            juce::AlertWindow* alert = nullptr;
            // The predicate stores the window it finds, so alert is non-null once this assertion
            // has passed.
            ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return (alert = openAlertWindow()) != nullptr; }, 60000));

            EXPECT_EQ (alert->getAlertType(), box.icon);
            EXPECT_TRUE (editor.getScreenBounds().contains (alert->getScreenBounds()))
                << alert->getScreenBounds().toString() << " over " << editor.getScreenBounds().toString();
            EXPECT_EQ (inkOutside (*alert), 0) << "the icon lies whole inside its box";
            qvtest::ComponentSnapshot (*alert).keep (juce::String ("box-") + juce::String (box.what).replaceCharacter (' ', '-')
                                                     + "-" + juce::String (size.x));

            // The window must be gone before the next pass, whose search could otherwise find this
            // one instead of its own, and before the rig beneath it is destroyed.
            alert->exitModalState (0);
            ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return openAlertWindow() == nullptr; }, 60000));
            editor.removeFromDesktop();
        }
    }
}
