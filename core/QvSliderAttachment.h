#pragma once
#include "core/QvParameterAttachment.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

/** A slider bound to a parameter as JUCE's SliderAttachment binds it (range, skew, interval,
    text both ways, double-click default, drags as gestures, the state's undo manager), but
    following the parameter through the attachment poller instead of a posted message. */
class QvSliderAttachment : private juce::Slider::Listener
{
public:
    /** Does nothing when the state has no such parameter. */
    QvSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::Slider& slider);
    QvSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider, juce::UndoManager* undoManager = nullptr);
    ~QvSliderAttachment() override;

    void sendInitialUpdate();

    /** Brackets values set on the slider from code (a hidden slider standing for a click elsewhere)
        as one host gesture and undo step, as a drag brackets its own. */
    void beginGesture();
    void endGesture();

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float plainValue);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::Slider& slider;
    bool ignoreCallbacks = false;
    std::unique_ptr<QvParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSliderAttachment)
};
