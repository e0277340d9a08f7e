#pragma once
#include "core/QvDialogSeam.h"
#include "core/QvFolderChooserSeam.h"
#include "core/QvPopupMenuSeam.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>
#include <vector>

class QvtrenzoAudioProcessor;

/** What the pages ask of the plug-in editor. A page finds the nearest ancestor that implements it
    (`findParentComponentOfClass<QvEditorServices>()`) and skips the call when there is none, so a
    page works alone, inside the editor, or under a small fake in a test, and never names the
    editor class. Operations only: the editor's children stay its own. */
class QvEditorServices
{
public:
    virtual ~QvEditorServices() = default;

    /** The processor, with its parameter and value-tree bases. */
    virtual QvtrenzoAudioProcessor* getProcessor() noexcept = 0;
    /** The editor as a component: its width sizes popups and it parents their call-outs. */
    virtual juce::Component& getEditorComponent() noexcept = 0;

    //==============================================================================
    // Samples.
    /** Shows the file in the sample view, then has the processor load it. */
    virtual void loadSampleFile (const juce::String& path) = 0;
    virtual void startPreview (const juce::String& filePath) = 0;
    virtual void stopPreview() = 0;
    /** The engine's voice positions (fractions of the sample), one per voice it holds. */
    virtual std::vector<float> getVoicePositions() = 0;
    virtual void setDetectorSens (float sensitivity) = 0;
    virtual void setDetectorOnOff (float on) = 0;

    //==============================================================================
    // Patterns and steps.
    /** Offers to copy a pattern (0..23) to any other; `target` is the component that asked. */
    virtual void showPatternCopyMenu (int sourcePattern, juce::Component* target) = 0;
    virtual void duplicateSteps (int count) = 0;
    virtual void rotateSteps (int mode) = 0;
    virtual void setAllSteps (int row, float value) = 0;
    virtual void randomiseStepRow (int row, int reset) = 0;
    virtual void randomiseSteps (int mode) = 0;
    virtual void setSlicesInOrder() = 0;
    virtual void setParameterByIndex (int index, int plainValue) = 0;
    virtual void undoOrRedo (bool redo) = 0;
    virtual void setMonoMode (bool on) = 0;
    /** Sets a property of the state's `stepctrl` child (the pattern tools' switches), without undo. */
    virtual void setStepCtrlProperty (const juce::String& name, float value) = 0;

    //==============================================================================
    // Effects.
    /** The processor checks the text and keeps its order when it is no effect order. */
    virtual void setFxOrder (const juce::String& order) = 0;
    /** Has the audio thread clear the effects' state at its next block. */
    virtual void resetEffectChain() = 0;

    //==============================================================================
    // Settings, messages and refreshes.
    virtual void saveSettings() = 0;
    /** Shows `text` in a message window over the whole editor, in place of the previous one. */
    virtual void showMessageWindow (const juce::String& text) = 0;
    virtual void hideMessageWindow() = 0;
    /** Re-reads the state that panels cache, as after a restore. */
    virtual void refreshAttachments() = 0;

    //==============================================================================
    // The seams through which pages show menus, boxes and file choosers, so tests can answer them.
    virtual QvPopupMenuSeam& getPopupMenuSeam() noexcept = 0;
    virtual QvDialogSeam& getDialogSeam() noexcept = 0;
    /** Shared, so that a chooser answering after the editor has gone still finds its seam. */
    virtual std::shared_ptr<QvFolderChooserSeam> getFileChooserSeam() = 0;
};
