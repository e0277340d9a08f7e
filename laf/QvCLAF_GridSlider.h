#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the step grid's value rows: a bar from the value down, or for "LEV" from the
    centre line up or down, under the value and the row's name. */
class QvCLAF_GridSlider : public QvCLAF_Base
{
public:
    QvCLAF_GridSlider();
    ~QvCLAF_GridSlider() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GridSlider)
};
