#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample browser's preview-volume knob: a fixed background arc and the value arc
    over it. */
class QvCLAF_VolKnob : public QvCLAF_Base
{
public:
    static constexpr float arcStart = 1.2f * juce::MathConstants<float>::pi;
    static constexpr float arcEnd = 2.8f * juce::MathConstants<float>::pi;

    QvCLAF_VolKnob();
    ~QvCLAF_VolKnob() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                           float startAngle, float endAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_VolKnob)
};
