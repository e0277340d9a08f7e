/*
 * Draws a rotary knob whose value arc grows to either side from the top. It paints the track,
 * marker and arc itself, then passes the geometry it has just refreshed to the effect knob's
 * static function for everything above them.
 */
#include "laf/QvCLAF_FxKnobBi.h"
#include "laf/QvCLAF_FxKnob.h"

QvCLAF_FxKnobBi::QvCLAF_FxKnobBi() = default;
QvCLAF_FxKnobBi::~QvCLAF_FxKnobBi() = default;

void QvCLAF_FxKnobBi::drawRotarySlider (juce::Graphics& g, int x, int, int width, int height, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    constexpr auto pi = QvRotaryGeometry::pi;
    auto& geo = geometry;
    geo.update (x, width, height, slider.getWidth(), slider.getHeight());
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    // The centre tests use the slider's value while the angle uses its position, so the two agree
    // only if 0.5 lies in the middle of the travel, as in a linear range of 0 to 1.
    const auto value = (float) slider.getValue();
    const bool enabled = slider.isEnabled();
    const auto r = geo.radius;
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    const auto track = slider.findColour (juce::Slider::trackColourId);

    g.setColour (outline);
    g.strokePath (geo.trackPath, juce::PathStrokeType (1.0f));

    // The comparison is exact: 0.5 fills the marker, while 0.501 draws an arc instead.
    if (value == 0.5f && enabled)
    {
        g.setColour (track.withAlpha ((juce::uint8) 0x99));
        g.fillPath (geo.markerPath);
    }
    // The outline takes the current colour: the translucent track colour if the marker was just
    // filled, otherwise the outline colour.
    g.strokePath (geo.markerPath, juce::PathStrokeType (1.0f));

    if (enabled && value != 0.5f)
    {
        juce::Path arc, band;
        // The arc starts 0.06 pi to one side of the top, clear of the centre. With a range of 1.2
        // pi to 2.8 pi, a value of 0.25 runs it back from 1.94 pi to 1.6 pi.
        arc.addCentredArc (geo.centreX, geo.centreY, 0.95f * r, 0.95f * r, 0.0f, value < 0.5f ? 1.94f * pi : 2.06f * pi,
                           angle, true);
        juce::PathStrokeType (juce::jmax (1.0f, 0.06f * (float) width), juce::PathStrokeType::beveled,
                              juce::PathStrokeType::square)
            .createStrokedPath (band, arc);
        g.setColour (track.withAlpha ((juce::uint8) 0x80));
        g.fillPath (band);
    }

    QvCLAF_FxKnob::drawCapPointerAndTitle (g, geo, slider, angle, outline);
}
