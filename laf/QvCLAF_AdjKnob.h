#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvRotaryGeometry.h"

/** Look of the groove editor's adjust knobs: bipolar about 0.5, with a centre marker that
    fills when the knob sits exactly in the middle and a value arc growing from the centre. */
class QvCLAF_AdjKnob : public QvCLAF_Base
{
public:
    QvCLAF_AdjKnob();
    ~QvCLAF_AdjKnob() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    QvRotaryGeometry geometry { QvRotaryGeometry::Kind::adjust };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_AdjKnob)
};
