/*
 * Runs the same "save as" checks over kit, groove and effect-chain presets by putting each kind's
 * way of saving, listing, stepping and naming behind the callbacks of one struct. The kit goes
 * through the editor and processor, the other two through the handler of their page. Both tests
 * build a new rig for each kind, point it at a folder with useFolder before using the other
 * callbacks, then open the dialog and answer it through the rig's fakes. Results are read from the
 * disk, the recorded requests and the stored preset name.
 */
#include "PresetEditorRig.h"
#include "core/QvAttachmentPoller.h"
#include "harness/HomeSandbox.h"
#include <gtest/gtest.h>

namespace
{
using qvtest::PresetEditorRig;
using Cmd = QvMainMenuHandler;

/** One kind of preset as the editor saves, lists and steps through it. */
struct PresetKind
{
    const char* name;
    // Holds the dot too, so "Dup" + extension is the full file name.
    juce::String extension;
    juce::File defaultFolder;
    /** Makes `folder` the configured folder, with no earlier "save as" to start from. */
    std::function<void (PresetEditorRig&, const juce::File& folder)> useFolder;
    std::function<void (PresetEditorRig&)> openSaveAs;
    /** Changes what the preset holds. */
    std::function<void (PresetEditorRig&, float)> change;
    // Rebuilds the menu first, then returns the full paths it lists, so files saved since the last
    // build are seen.
    std::function<juce::StringArray (PresetEditorRig&)> listed;
    std::function<void (PresetEditorRig&)> stepForward;
    /** The preset name the instance keeps: set to `set` when given, returned as it is after. */
    std::function<juce::String (PresetEditorRig&, const juce::String* set)> storedName;
};

/** A groove or effect-chain kind: its page's own handler, on the page's tab. */
template <typename Page>
PresetKind pageKind (const char* name, const char* extension, const juce::File& defaultFolder, int tab,
                     Page* (*pageOf) (PresetEditorRig&), const char* parameterId,
                     juce::Button& (*nextArrow) (Page&), juce::String QvParamBase::*storedName)
{
    // The values follow the field order of PresetKind. The callbacks keep pageOf rather than a
    // page, because each rig has an editor of its own and the page must be looked up in the one
    // passed in.
    return { name, extension, defaultFolder,
             [pageOf, tab] (PresetEditorRig& r, const juce::File& f)
             {
                 auto* page = pageOf (r);
                 page->presetFolder = f.getFullPathName();
                 page->lastSaveFolder = {};
                 page->setFolderChooserSeam (r.choosers);
                 // Shown, as the user sees it, so that it reaches the editor's boxes and processor.
                 r.editor->getMainPanel().getTabs().setCurrentTabIndex (tab);
             },
             [pageOf] (PresetEditorRig& r) { pageOf (r)->savePreset (QvPresetMenuHandler::saveAsId, pageOf (r)); },
             [parameterId] (PresetEditorRig& r, float v)
             {
                 r.setPlain (parameterId, v);
                 QvAttachmentPoller::pollNow();
             },
             [pageOf] (PresetEditorRig& r)
             {
                 pageOf (r)->createPresetMenu();
                 return pageOf (r)->presetFiles;
             },
             [pageOf, nextArrow] (PresetEditorRig& r)
             {
                 nextArrow (*pageOf (r)).triggerClick();
                 // triggerClick only posts the click, so the messages are run here for the step to
                 // be done on return.
                 qvtest::MessagePump::dispatchPending();
             },
             [storedName] (PresetEditorRig& r, const juce::String* set)
             {
                 // Null means read only, which leaves an empty string usable as a name to set.
                 if (set != nullptr)
                     (*r.processor).*storedName = *set;
                 return (*r.processor).*storedName;
             } };
}

// Built anew on each call from a test body, so the default folders are asked for while the test
// runs and not during static initialisation.
std::vector<PresetKind> presetKinds()
{
    return {
        { "kit", ".zip", PluginSettingState::getDefaultPresetFolder(),
          [] (PresetEditorRig& r, const juce::File& f)
          {
              r.processor->presetFolderValue = f.getFullPathName();
              r.processor->lastSaveFolder = {};
          },
          [] (PresetEditorRig& r) { r.editor->handleMenuCommand (Cmd::saveAsCommand); },
          [] (PresetEditorRig& r, float v) { r.setPlain ("grid_pitchstep1", 40.0f + 40.0f * v); },
          [] (PresetEditorRig& r)
          {
              r.editor->buildPresetMenu (r.processor->presetFolderValue.toString(), r.processor->lastPresetFolder);
              return r.editor->getPresetFiles();
          },
          [] (PresetEditorRig& r) { r.editor->stepPreset (true); },
          [] (PresetEditorRig& r, const juce::String* set)
          {
              if (set != nullptr)
                  r.processor->setPresetName (*set);
              return r.processor->presetNameValue.toString();
          } },
        pageKind<QvPelmark_MainPanel> (
            "groove", ".qvpelmark", PluginSettingState::getDefaultGroovePresetFolder(), 2,
            [] (PresetEditorRig& r) { return r.editor->getMainPanel().getGroovePage(); }, "grv_adj1",
            [] (QvPelmark_MainPanel& p) -> juce::Button& { return p.controlStrip.nextButton; },
            &QvParamBase::groovePresetName),
        pageKind<QvFxPanel_Trenzo> (
            "effect chain", ".qvcorvix", PluginSettingState::getDefaultEffectPresetFolder(), 1,
            [] (PresetEditorRig& r) { return r.editor->getMainPanel().getEffectPage(); }, "fx_eq_logain",
            [] (QvFxPanel_Trenzo& p) -> juce::Button& { return p.presetButtons[2]; },
            &QvParamBase::fxPresetName),
    };
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
    // Stays empty when the file can't be read, so callers check that it exists before relying on
    // its bytes.
    juce::MemoryBlock data;
    f.loadFileAsData (data);
    return data;
}

//==============================================================================
TEST (PresetSaveAs, ReplacingAPresetAsksOnceAboutTheFileItReplacesAndCancelWritesNothing)
{
    for (const auto& kind : presetKinds())
    {
        SCOPED_TRACE (kind.name);
        PresetEditorRig rig;
        kind.useFolder (rig, rig.folder);
        const auto dup = rig.folder.getChildFile ("Dup" + kind.extension);

        // For the kit 0.25 becomes 40 + 40 * 0.25 = 50 and the later 0.75 becomes 70; the pages
        // take the number as it is. The two values must differ, or the replaced file could not be
        // told from the first.
        kind.change (rig, 0.25f);
        kind.openSaveAs (rig);
        ASSERT_TRUE (rig.choosers->answer (rig.folder.getChildFile ("Dup")));
        ASSERT_TRUE (dup.existsAsFile());
        EXPECT_TRUE (rig.dialogs->requests.empty()) << "a new file needs no question";
        const auto firstBytes = bytesOf (dup);

        // Typed without the extension, as a user does: the question names the file that goes.
        kind.change (rig, 0.75f);
        kind.openSaveAs (rig);
        ASSERT_TRUE (rig.choosers->answer (rig.folder.getChildFile ("Dup")));
        // The request list grows over the life of the rig: none after the first save, one here,
        // two after the next round.
        ASSERT_EQ (rig.dialogs->requests.size(), 1u);
        EXPECT_TRUE (rig.dialogs->requests[0].isQuestion);
        EXPECT_TRUE (rig.dialogs->requests[0].message.contains ("\"Dup" + kind.extension + "\"")) << rig.dialogs->requests[0].message;
        ASSERT_TRUE (rig.dialogs->answer (false));
        EXPECT_EQ (bytesOf (dup), firstBytes);

        // Typed with it: one question still, and OK replaces the file.
        kind.openSaveAs (rig);
        // No change is made before this round, so the new bytes come from the 0.75 set before the
        // cancelled one.
        ASSERT_TRUE (rig.choosers->answer (dup));
        ASSERT_EQ (rig.dialogs->requests.size(), 2u);
        ASSERT_TRUE (rig.dialogs->answer (true));
        EXPECT_NE (bytesOf (dup), firstBytes);
        EXPECT_EQ (rig.dialogs->requests.size(), 2u) << "nothing else was asked or reported";
        EXPECT_FALSE (rig.folder.getChildFile ("Dup").exists());
    }
}

TEST (PresetSaveAs, AFirstSaveAsIntoAMissingPresetFolderCreatesItAndTheMenuAndArrowsFindThePreset)
{
    const auto* sandbox = qvtest::HomeSandbox::getActive();
    ASSERT_NE (sandbox, nullptr);

    for (const auto& kind : presetKinds())
    {
        SCOPED_TRACE (kind.name);
        const auto folder = kind.defaultFolder;
        // Must come before the delete: a default folder outside the sandbox home ends the test
        // here, with nothing removed.
        ASSERT_TRUE (folder.isAChildOf (sandbox->getHome())) << folder.getFullPathName();
        folder.deleteRecursively();

        PresetEditorRig rig;
        kind.useFolder (rig, folder);

        // Listing and stepping create nothing: only a save the user chose does.
        EXPECT_TRUE (kind.listed (rig).isEmpty());
        kind.stepForward (rig);
        EXPECT_FALSE (folder.exists());

        kind.openSaveAs (rig);
        // Read before the dialog is answered, which shows that opening it is enough to create the
        // folder.
        const auto start = rig.choosers->requests.back().startFolder;
        EXPECT_EQ (start, folder);
        EXPECT_TRUE (folder.isDirectory());
        ASSERT_TRUE (rig.choosers->answer (start.getChildFile ("First")));

        const auto saved = folder.getChildFile ("First" + kind.extension);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (kind.listed (rig), juce::StringArray (saved.getFullPathName()));

        // The save may already have left "First" as the name, so another is set to prove that the
        // step loads the preset. With a single archive listed, the step can only land on that one.
        const juce::String other ("other");
        kind.storedName (rig, &other);
        kind.stepForward (rig);
        EXPECT_EQ (kind.storedName (rig, nullptr), "First");

        // A folder that can't be made leaves the dialog at the configured path.
        const auto blocker = rig.folder.getChildFile ("blocker");
        // No directory can be made below a plain file, so creating "Presets" fails. The blocker
        // lies in the rig's own folder and goes with it.
        ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
        kind.useFolder (rig, blocker.getChildFile ("Presets"));
        kind.openSaveAs (rig);
        EXPECT_EQ (rig.choosers->requests.back().startFolder, blocker.getChildFile ("Presets"));
        // An empty file cancels, so the last dialog doesn't stay open.
        EXPECT_TRUE (rig.choosers->answer (juce::File()));

        rig.close();
        // The rig's destructor removes only its temporary folder, so the default one is deleted
        // here. A failed ASSERT skips this, and the delete at the top of the loop clears what was
        // left.
        folder.deleteRecursively();
    }
}
} // namespace
