#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the comb panel's dry/wet slider: the output sliders' hanging marker on a wider
    track, with "DRY" and "WET" at its ends and a centre tick. */
class QvCLAF_DryWetSlider : public QvCLAF_Base
{
public:
    QvCLAF_DryWetSlider();
    ~QvCLAF_DryWetSlider() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_DryWetSlider)
};
