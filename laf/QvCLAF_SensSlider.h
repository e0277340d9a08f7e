#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the detector's sensitivity slider: a round-ended track with its value part, a ringed
    thumb, and a grey frame while the mouse is over it or drags it. One shared object per process
    (juce::SharedResourcePointer). */
class QvCLAF_SensSlider : public QvCLAF_Base
{
public:
    QvCLAF_SensSlider();
    ~QvCLAF_SensSlider() override;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_SensSlider)
};
