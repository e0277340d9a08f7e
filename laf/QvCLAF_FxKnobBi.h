#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvRotaryGeometry.h"

/** Look of the bipolar effect knobs: the effect knob with a gap in its track at twelve o'clock,
    a centre marker and a value arc growing from the centre. */
class QvCLAF_FxKnobBi : public QvCLAF_Base
{
public:
    QvCLAF_FxKnobBi();
    ~QvCLAF_FxKnobBi() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    QvRotaryGeometry geometry { QvRotaryGeometry::Kind::effectBipolar };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FxKnobBi)
};
