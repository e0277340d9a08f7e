#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the range overlay over the waveform: a light band over the zoomed stretch between two
    bars that lie inside it. */
class QvCLAF_RangeSlider : public QvCLAF_Base
{
public:
    QvCLAF_RangeSlider();
    ~QvCLAF_RangeSlider() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_RangeSlider)
};
