#pragma once
#include "core/QvParameterAttachment.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

/** A button's toggle state bound to a parameter as JUCE's ButtonAttachment binds it (on at half
    the range and above, a click as one gesture, the state's undo manager), but following the
    parameter through the attachment poller instead of a posted message. */
class QvButtonAttachment : private juce::Button::Listener
{
public:
    /** Does nothing when the state has no such parameter. */
    QvButtonAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::Button& button);
    QvButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button, juce::UndoManager* undoManager = nullptr);
    ~QvButtonAttachment() override;

    void sendInitialUpdate();

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float plainValue);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    bool ignoreCallbacks = false;
    std::unique_ptr<QvParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvButtonAttachment)
};
