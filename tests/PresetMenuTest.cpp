#include "PresetEditorRig.h"
#include <gtest/gtest.h>

namespace
{
using qvtest::PresetEditorRig;
using qvtest::describe;

/** A preset folder with sub-folders, an empty one, a folder named like an archive, a hidden
    archive, a file that is no archive and a link back to the top. */
struct MenuFolder : PresetEditorRig
{
    MenuFolder()
    {
        for (auto* path : { "A/a.zip", "D/a.zip", "x.zip/y.zip", "c.zip", ".hidden.zip", "notes.txt", "A/deep/d.zip" })
        {
            auto f = folder.getChildFile (path);
            f.getParentDirectory().createDirectory();
            f.replaceWithText ("x");
        }
        folder.getChildFile ("B").createDirectory();
        folder.createSymbolicLink (folder.getChildFile ("A/loop"), true);
    }

    juce::String path (const char* relative) const { return folder.getChildFile (relative).getFullPathName(); }
};

TEST (PresetMenu, ListsSubFoldersFirstWithIdsInListingOrderAndTicksTheCurrentArchive)
{
    MenuFolder rig;
    auto& e = *rig.editor;

    EXPECT_EQ (describe (e.buildPresetMenu (rig.folder.getFullPathName(), rig.path ("D/a.zip"))),
               "A[deep[d:1] a:2] B[] D[a:3+] x.zip[y:4] c:5");
    EXPECT_EQ (e.getPresetFiles().size(), 5);

    // One item ticked at most, and only on an exact match.
    EXPECT_EQ (describe (e.buildPresetMenu (rig.folder.getFullPathName(), rig.path ("C.zip"))),
               "A[deep[d:1] a:2] B[] D[a:3] x.zip[y:4] c:5");

    juce::String path = "unchanged";
    EXPECT_EQ (e.presetFileForId (5, path), rig.folder.getChildFile ("c.zip"));
    EXPECT_EQ (path, rig.path ("c.zip"));
    for (int id : { 0, 6, -1 })
    {
        path = "unchanged";
        EXPECT_EQ (e.presetFileForId (id, path), juce::File()) << id;
        EXPECT_EQ (path, "unchanged");
    }

    // A missing folder gives an empty menu; a relative text names no folder.
    EXPECT_EQ (describe (e.buildPresetMenu (rig.path ("missing"), {})), "");
    EXPECT_EQ (describe (e.buildPresetMenu ("relative/folder", {})), "");
}

TEST (PresetMenu, StepsWrapAtBothEndsAndDoNothingWithoutACurrentPreset)
{
    MenuFolder rig;
    auto& e = *rig.editor;
    const auto folder = rig.folder.getFullPathName();

    struct Case { const char* current; bool next; int id; };
    const Case cases[] = {
        { "c.zip", true, 1 },        // last → first
        { "A/deep/d.zip", false, 5 },// first → last
        { "A/a.zip", true, 3 },
        { "A/a.zip", false, 1 } };
    for (const auto& c : cases)
        EXPECT_EQ (e.neighbourPresetId (c.next, rig.path (c.current), folder), c.id) << c.current << " " << c.next;

    EXPECT_EQ (e.neighbourPresetId (true, {}, folder), 0);
    EXPECT_EQ (e.neighbourPresetId (true, rig.path ("c.zip"), rig.path ("B")), 0) << "an empty folder";

    // A current preset outside the folder steps on from where the last step ended.
    const auto outside = rig.folder.getSiblingFile ("elsewhere.zip").getFullPathName();
    EXPECT_EQ (e.neighbourPresetId (true, outside, folder), 2);
    EXPECT_EQ (e.neighbourPresetId (true, outside, folder), 3);
    EXPECT_EQ (e.neighbourPresetId (false, outside, folder), 2);
}

TEST (PresetMenu, TheMenuShowsAtTheNameButtonAndItsChoiceLoads)
{
    PresetEditorRig rig;
    rig.setPlain ("grid_pitchstep1", 33.0f);
    rig.saveAs (rig.folder.getChildFile ("Sub/One"));
    rig.setPlain ("grid_pitchstep1", 44.0f);
    ASSERT_TRUE (rig.settleEdits());
    rig.saveAs (rig.folder.getChildFile ("Two"));
    rig.folder.getChildFile ("Empty").createDirectory();

    auto& nameButton = rig.editor->getPresetBar().getPresetButton();
    nameButton.triggerClick();
    qvtest::MessagePump::dispatchPending();
    ASSERT_EQ (rig.menus->shown.size(), 1u);

    // A folder with no archive yet is listed like any other, not greyed.
    const auto& shown = rig.menus->shown[0];
    EXPECT_EQ (describe (shown.menu), "Empty[] Sub[One:1] Two:2+");
    EXPECT_EQ (shown.options.getTargetComponent(), &nameButton);
    EXPECT_EQ (shown.options.getParentComponent(), rig.editor.get());
    EXPECT_EQ (shown.options.getMinimumWidth(), juce::jmax (20, (int) (0.22f * (float) rig.editor->getWidth())));
    EXPECT_EQ (shown.options.getStandardItemHeight(), juce::jmax (10, (int) (0.035f * (float) rig.editor->getHeight())));
    EXPECT_EQ (shown.options.getMaximumNumColumns(), 8);

    ASSERT_TRUE (rig.menus->choose (1));
    EXPECT_EQ (rig.plain ("grid_pitchstep1"), 33.0f);
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "One");

    // The arrows step through the same list.
    rig.editor->getPresetBar().getArrow (true).triggerClick();
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "Two");
    rig.editor->getPresetBar().getArrow (true).triggerClick();
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "One");

    // An archive deleted after the menu was built loads nothing.
    nameButton.triggerClick();
    qvtest::MessagePump::dispatchPending();
    ASSERT_TRUE (rig.folder.getChildFile ("Two.zip").deleteFile());
    rig.setPlain ("grid_pitchstep1", 5.0f);
    ASSERT_TRUE (rig.settleEdits());
    ASSERT_TRUE (rig.menus->choose (2));
    EXPECT_EQ (rig.plain ("grid_pitchstep1"), 5.0f);
    EXPECT_EQ (rig.processor->presetNameValue.toString(), "settling*");

    // No folder set: no menu.
    rig.processor->presetFolderValue = juce::String();
    nameButton.triggerClick();
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (rig.menus->shown.size(), 2u);
}
} // namespace
