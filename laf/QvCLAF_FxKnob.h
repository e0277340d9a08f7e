#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvRotaryGeometry.h"

/** Look of the unipolar effect knobs: a hollow track, a value arc from the start, a shaded cap
    with its pointer and the knob's name above it (none for "bal"). */
class QvCLAF_FxKnob : public QvCLAF_Base
{
public:
    QvCLAF_FxKnob();
    ~QvCLAF_FxKnob() override;

    /** The shaded knob cap both effect knob looks paint. */
    static void drawKnobCap (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour base, float size);

    /** What both effect knobs draw over their tracks: the cap with its shadow and rim, the pointer
        (enabled only), the hover brackets and the title (none for "bal"). */
    static void drawCapPointerAndTitle (juce::Graphics& g, const QvRotaryGeometry& geo, juce::Slider& slider,
                                        float angle, juce::Colour outline);

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    QvRotaryGeometry geometry { QvRotaryGeometry::Kind::effect };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FxKnob)
};
