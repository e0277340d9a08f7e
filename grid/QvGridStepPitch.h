#pragma once
#include "core/QvSliderAttachment.h"
#include "grid/QvGridCompBase.h"
#include "laf/QvCLAF_StepPitchKnob.h"

/** The pitch row: sixteen knobs, 0 to 96 semitone steps with 48 as no transposition. The knobs
    take the mouse themselves: drag to turn, double click for 48, wheel to step. */
class QvGridStepPitch : public QvGridCompBase
{
public:
    QvGridStepPitch();
    ~QvGridStepPitch() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    juce::Component& getStepWidget (int step) override { return knobs[(size_t) step]; }
    juce::Slider& getKnob (int step) { return knobs[(size_t) step]; }

private:
    juce::SharedResourcePointer<QvCLAF_StepPitchKnob> look;
    std::array<juce::Slider, numSteps> knobs;
    juce::OwnedArray<QvSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepPitch)
};
