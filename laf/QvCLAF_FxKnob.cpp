/*
 * Draws a rotary effect knob in layers, from the track and value arc up to the cap, pointer and
 * title. Each paint first refreshes the geometry member from the slider's size, and the later
 * steps take their paths and areas from it. The layers above the track are static and receive the
 * geometry as an argument, so they need no object of this class.
 */
#include "laf/QvCLAF_FxKnob.h"

QvCLAF_FxKnob::QvCLAF_FxKnob() = default;
QvCLAF_FxKnob::~QvCLAF_FxKnob() = default;

// The same ellipse is filled twice: a radial gradient for the body, then a white sheen that fades
// out to the right. The size argument sets only how far the gradients reach, not how large the cap
// is.
void QvCLAF_FxKnob::drawKnobCap (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour base, float size)
{
    const auto ellipse = area.toFloat();
    g.setGradientFill (juce::ColourGradient (base.brighter (0.2f), (float) (area.getX() + area.getWidth() / 2),
                                             size / 2.0f, base.darker (0.25f), 0.0f, size, true));
    g.fillEllipse (ellipse);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 0x59), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha ((juce::uint8) 0), (float) area.getWidth(),
                                             0.3f * size, false));
    g.fillEllipse (ellipse);
}

void QvCLAF_FxKnob::drawRotarySlider (juce::Graphics& g, int x, int, int width, int height, float sliderPos,
                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    constexpr auto pi = QvRotaryGeometry::pi;
    auto& geo = geometry;
    // This has to run before the radius or any path is read, since the member may still hold the
    // sizes of another knob.
    geo.update (x, width, height, slider.getWidth(), slider.getHeight());
    // With a range of 1.2 pi to 2.8 pi, a position of 0.5 gives 2 pi, which is straight up.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool enabled = slider.isEnabled();
    const auto r = geo.radius;
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);

    g.setColour (outline);
    g.strokePath (geo.trackPath, juce::PathStrokeType (1.0f));

    if (enabled)
    {
        juce::Path arc, band;
        // The arc starts at a fixed 1.2 pi, so it meets the pointer's lowest position only on
        // sliders whose start angle is also 1.2 pi.
        arc.addCentredArc (geo.centreX, geo.centreY, 0.95f * r, 0.95f * r, 0.0f, 1.2f * pi, angle, true);
        // The arc is turned into a band and filled as one shape. A width of 50 makes it 3 thick,
        // and narrow knobs keep at least 1.
        juce::PathStrokeType (juce::jmax (1.0f, 0.06f * (float) width), juce::PathStrokeType::beveled,
                              juce::PathStrokeType::square)
            .createStrokedPath (band, arc);
        g.setColour (slider.findColour (juce::Slider::trackColourId).withAlpha ((juce::uint8) 0x80));
        g.fillPath (band);
    }

    drawCapPointerAndTitle (g, geo, slider, angle, outline);
}

void QvCLAF_FxKnob::drawCapPointerAndTitle (juce::Graphics& g, const QvRotaryGeometry& geo, juce::Slider& slider,
                                            float angle, juce::Colour outline)
{
    const bool enabled = slider.isEnabled();
    const auto r = geo.radius;

    // The shadow goes down first so that the cap covers its middle.
    geo.dropShadow->drawForPath (g, geo.capShadowPath);
    const auto k = geo.capArea.reduced ((int) (0.015f * (float) geo.sliderArea.getHeight()));
    // The margin is cut to a whole number before doubling: a knobSize of 40 gives 3, so 6 comes
    // off the cap's width.
    const auto inner = juce::jmax (0.0f, (float) geo.capArea.getWidth() - 2.0f * (float) (int) (geo.knobSize * 0.09f));
    drawKnobCap (g, k, juce::Colour (0xff323232), inner);
    g.setColour (juce::Colour (0xff808080));
    g.drawEllipse (k.toFloat(), 1.0f);

    if (enabled)
    {
        juce::Path pointer;
        // The pointer is built upright around the origin, from 0.12 to 0.6 of the radius. It must
        // be turned before it is moved to the centre, or it would swing around the component's
        // corner.
        pointer.addRectangle (-0.08f * r, -0.6f * r, 0.16f * r, 0.48f * r);
        pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (geo.centreX, geo.centreY));
        g.setColour (juce::Colours::white.darker (0.1f));
        g.fillPath (pointer);
    }

    // Counting a drag as hover keeps the brackets visible when the mouse leaves the knob during a
    // drag.
    if (slider.isMouseOverOrDragging() && enabled)
    {
        g.setColour (outline);
        g.strokePath (geo.bracketPath, juce::PathStrokeType (1.2f));
    }

    if (slider.getName() != "bal")
    {
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) geo.titleArea.getHeight()));
        g.setColour (slider.findColour (juce::Slider::textBoxTextColourId));
        // The component's name is the visible title, so renaming a knob changes what the user
        // reads.
        g.drawFittedText (slider.getName(), geo.titleArea, juce::Justification::centredTop, 1, 0.5f);
    }
}
