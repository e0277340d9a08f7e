#pragma once
#include "laf/QvCLAF_Base.h"

#include <array>

/** Look of the pitch row: a bar from the centre to the left (down) or right (up) with the
    shift in semitones. One object serves all sixteen sliders, one paint after another. */
class QvCLAF_StepPitchKnob : public QvCLAF_Base
{
public:
    QvCLAF_StepPitchKnob();
    ~QvCLAF_StepPitchKnob() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** Where a whole value 0 to 98 lies along the bar, as a fraction of its width. */
    std::array<double, 99> pitchPositions;

private:
    // Recomputed only when the painted size changes.
    int lastWidth = -1, lastHeight = -1;
    int barX = 0, barY = 0, barWidth = 0, barHeight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepPitchKnob)
};
