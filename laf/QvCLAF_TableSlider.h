#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of one bar of the slice, shape and accent tables: a framed cell with a bar rising from
    the bottom to the value, topped by a dark line. */
class QvCLAF_TableSlider : public QvCLAF_Base
{
public:
    QvCLAF_TableSlider();
    ~QvCLAF_TableSlider() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TableSlider)
};
