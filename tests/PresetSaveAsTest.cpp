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
    juce::String extension;
    juce::File defaultFolder;
    /** Makes `folder` the configured folder, with no earlier "save as" to start from. */
    std::function<void (PresetEditorRig&, const juce::File& folder)> useFolder;
    std::function<void (PresetEditorRig&)> openSaveAs;
    /** Changes what the preset holds. */
    std::function<void (PresetEditorRig&, float)> change;
    std::function<juce::StringArray (PresetEditorRig&)> listed;
    std::function<void (PresetEditorRig&)> stepForward;
    /** The preset name the instance keeps: set to `set` when given, returned as it is after. */
    std::function<juce::String (PresetEditorRig&, const juce::String* set)> storedName;
};

void setPlainAndShow (PresetEditorRig& r, const char* id, float value)
{
    r.setPlain (id, value);
    QvAttachmentPoller::pollNow();
}

void clickNow (juce::Button& button)
{
    button.triggerClick();
    qvtest::MessagePump::dispatchPending();
}

std::vector<PresetKind> presetKinds()
{
    auto groove = [] (PresetEditorRig& r) { return r.editor->getMainPanel().getGroovePage(); };
    auto effects = [] (PresetEditorRig& r) { return r.editor->getMainPanel().getEffectPage(); };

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
        { "groove", ".qvpelmark", PluginSettingState::getDefaultGroovePresetFolder(),
          [groove] (PresetEditorRig& r, const juce::File& f)
          {
              groove (r)->presetFolder = f.getFullPathName();
              groove (r)->lastSaveFolder = {};
              groove (r)->setFolderChooserSeam (r.choosers);
              // Shown, as the user sees it, so that it reaches the editor's boxes and processor.
              r.editor->getMainPanel().getTabs().setCurrentTabIndex (2);
          },
          [groove] (PresetEditorRig& r) { groove (r)->savePreset (QvPresetMenuHandler::saveAsId, groove (r)); },
          [] (PresetEditorRig& r, float v) { setPlainAndShow (r, "grv_adj1", v); },
          [groove] (PresetEditorRig& r)
          {
              groove (r)->createPresetMenu();
              return groove (r)->presetFiles;
          },
          [groove] (PresetEditorRig& r) { clickNow (groove (r)->controlStrip.nextButton); },
          [] (PresetEditorRig& r, const juce::String* set)
          {
              if (set != nullptr)
                  r.processor->groovePresetName = *set;
              return r.processor->groovePresetName;
          } },
        { "effect chain", ".qvcorvix", PluginSettingState::getDefaultEffectPresetFolder(),
          [effects] (PresetEditorRig& r, const juce::File& f)
          {
              effects (r)->presetFolder = f.getFullPathName();
              effects (r)->lastSaveFolder = {};
              effects (r)->setFolderChooserSeam (r.choosers);
              // Shown, as the user sees it, so that it reaches the editor's boxes and processor.
              r.editor->getMainPanel().getTabs().setCurrentTabIndex (1);
          },
          [effects] (PresetEditorRig& r) { effects (r)->savePreset (QvPresetMenuHandler::saveAsId, effects (r)); },
          [] (PresetEditorRig& r, float v) { setPlainAndShow (r, "fx_eq_logain", v); },
          [effects] (PresetEditorRig& r)
          {
              effects (r)->createPresetMenu();
              return effects (r)->presetFiles;
          },
          [effects] (PresetEditorRig& r) { clickNow (effects (r)->presetButtons[2]); },
          [] (PresetEditorRig& r, const juce::String* set)
          {
              if (set != nullptr)
                  r.processor->fxPresetName = *set;
              return r.processor->fxPresetName;
          } },
    };
}

juce::MemoryBlock bytesOf (const juce::File& f)
{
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
        ASSERT_EQ (rig.dialogs->requests.size(), 1u);
        EXPECT_TRUE (rig.dialogs->requests[0].isQuestion);
        EXPECT_TRUE (rig.dialogs->requests[0].message.contains ("\"Dup" + kind.extension + "\"")) << rig.dialogs->requests[0].message;
        ASSERT_TRUE (rig.dialogs->answer (false));
        EXPECT_EQ (bytesOf (dup), firstBytes);

        // Typed with it: one question still, and OK replaces the file.
        kind.openSaveAs (rig);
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
        ASSERT_TRUE (folder.isAChildOf (sandbox->getHome())) << folder.getFullPathName();
        folder.deleteRecursively();

        PresetEditorRig rig;
        kind.useFolder (rig, folder);

        // Listing and stepping create nothing: only a save the user chose does.
        EXPECT_TRUE (kind.listed (rig).isEmpty());
        kind.stepForward (rig);
        EXPECT_FALSE (folder.exists());

        kind.openSaveAs (rig);
        const auto start = rig.choosers->requests.back().startFolder;
        EXPECT_EQ (start, folder);
        EXPECT_TRUE (folder.isDirectory());
        ASSERT_TRUE (rig.choosers->answer (start.getChildFile ("First")));

        const auto saved = folder.getChildFile ("First" + kind.extension);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (kind.listed (rig), juce::StringArray (saved.getFullPathName()));

        const juce::String other ("other");
        kind.storedName (rig, &other);
        kind.stepForward (rig);
        EXPECT_EQ (kind.storedName (rig, nullptr), "First");

        // A folder that can't be made leaves the dialog at the configured path.
        const auto blocker = rig.folder.getChildFile ("blocker");
        ASSERT_TRUE (blocker.replaceWithText ("a file, not a folder"));
        kind.useFolder (rig, blocker.getChildFile ("Presets"));
        kind.openSaveAs (rig);
        EXPECT_EQ (rig.choosers->requests.back().startFolder, blocker.getChildFile ("Presets"));
        EXPECT_TRUE (rig.choosers->answer (juce::File()));

        rig.close();
        folder.deleteRecursively();
    }
}
} // namespace
