#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

/** Binds one parameter to a widget through a callback, as juce::ParameterAttachment does, but the
    parameter is never listened to: the QvAttachmentPoller compares its value with the one last
    shown on the message thread and calls back when they differ. A host's automation on the audio
    thread thus costs only the parameter's own store; nothing is posted from there.

    Message thread only: construct, use and destroy it there. */
class QvParameterAttachment
{
public:
    /** `onParameterChanged` receives the plain (denormalised) value. Changes made through this
        attachment go into `undoManager`'s transactions when one is given. */
    QvParameterAttachment (juce::RangedAudioParameter& parameter,
                           std::function<void (float plainValue)> onParameterChanged,
                           juce::UndoManager* undoManager = nullptr);
    ~QvParameterAttachment();

    /** Calls back with the parameter's current value now. */
    void sendInitialUpdate();

    /** A whole change: begins a gesture, sets the value and ends the gesture, unless the
        parameter already holds it. */
    void setValueAsCompleteGesture (float plainValue);

    /** Starts an undo transaction and the host's change gesture. */
    void beginGesture();
    /** Sets the value within a gesture, unless the parameter already holds it. */
    void setValueAsPartOfGesture (float plainValue);
    void endGesture();

    /** Called by the poller: calls back when the parameter's value differs from the last shown. */
    void showIfChanged();

    juce::RangedAudioParameter& getParameter() const noexcept { return parameter; }

private:
    void show (float normalisedValue);
    void setIfChanged (float plainValue, bool asWholeGesture);

    juce::RangedAudioParameter& parameter;
    juce::UndoManager* const undoManager;
    const std::function<void (float)> onParameterChanged;
    float lastShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvParameterAttachment)
};
