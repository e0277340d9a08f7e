/*
 * Being both a juce::Component and a QvEditorServices, the fake can be the parent of a page under
 * test and answer its service calls from one object. Three calls append to one string list as they
 * arrive, so a test can check what was asked and in which sequence. The menu, dialog and chooser
 * seams live here and are handed out on request.
 */
#pragma once
#include "core/QvEditorServices.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

namespace qvtest
{
/** A stand-in for the editor that pages find above them: it records what it is asked (the effect
    order, the chain reset, the settings save) and answers the rest with nothing. */
struct FakeEditor : juce::Component, QvEditorServices
{
    // The pointer is borrowed, so the processor must outlive its use through getProcessor().
    explicit FakeEditor (QvtrenzoAudioProcessor* p) : processor (p) {}

    QvtrenzoAudioProcessor* getProcessor() noexcept override { return processor; }
    juce::Component& getEditorComponent() noexcept override { return *this; }
    void loadSampleFile (const juce::String&) override {}
    void startPreview (const juce::String&) override {}
    void stopPreview() override {}
    std::vector<float> getVoicePositions() override { return {}; }
    void setDetectorSens (float) override {}
    void setDetectorOnOff (float) override {}
    void showPatternCopyMenu (int, juce::Component*) override {}
    void duplicateSteps (int) override {}
    void rotateSteps (int) override {}
    void setAllSteps (int, float) override {}
    void randomiseStepRow (int, int) override {}
    void randomiseSteps (int) override {}
    void setSlicesInOrder() override {}
    void setParameterByIndex (int, int) override {}
    void undoOrRedo (bool) override {}
    void setMonoMode (bool) override {}
    void setStepCtrlProperty (const juce::String&, float) override {}
    // The order follows one space: "a,b" is kept as "setFxOrder a,b", and repeated calls stay
    // separate entries.
    void setFxOrder (const juce::String& order) override { calls.add ("setFxOrder " + order); }
    void resetEffectChain() override { calls.add ("resetEffectChain"); }
    void saveSettings() override { calls.add ("saveSettings"); }
    void showMessageWindow (const juce::String&) override {}
    void hideMessageWindow() override {}
    void refreshAttachments() override {}
    QvPopupMenuSeam& getPopupMenuSeam() noexcept override { return menus; }
    QvDialogSeam& getDialogSeam() noexcept override { return boxes; }
    // Returns a copy of the shared pointer, so a caller can keep this seam beyond the fake, unlike
    // the two references above.
    std::shared_ptr<QvFolderChooserSeam> getFileChooserSeam() override { return choosers; }

    QvtrenzoAudioProcessor* processor;
    QvPopupMenuSeam menus;
    QvDialogSeam boxes;
    std::shared_ptr<QvFolderChooserSeam> choosers = std::make_shared<QvFolderChooserSeam>();
    juce::StringArray calls;
};
} // namespace qvtest
