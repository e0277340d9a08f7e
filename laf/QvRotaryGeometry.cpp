/*
 * Computes the areas, measures and paths a rotary knob is drawn from and keeps them until the
 * drawn size changes. The steps of update build on each other: the title and slider areas fix the
 * vertical centre, the height fixes the radius, and the arcs, pointer, cap and brackets follow
 * from these. The kind selects the proportions and whether there is a marker or a cap.
 */
#include "laf/QvRotaryGeometry.h"
#include "laf/QvCLAF_Base.h"

QvRotaryGeometry::QvRotaryGeometry (Kind k) : kind (k) {}
QvRotaryGeometry::~QvRotaryGeometry() = default;

void QvRotaryGeometry::update (int x, int width, int height, int sliderWidth, int sliderHeight)
{
    // The cached size starts at 0 x 0, so a first call with an empty size returns here and leaves
    // the paths empty.
    if (width == cachedWidth && height == cachedHeight)
        return;
    cachedWidth = width;
    cachedHeight = height;

    const bool adjust = kind == Kind::adjust;
    const auto w = sliderWidth, h = sliderHeight;
    sliderArea = { 0, 0, w, h };
    // Here the title strip is cut out of sliderArea; the other kinds keep the full area and let
    // the title overlap its top. A height of 60 gives a title of 7 rows here and 14 there.
    if (adjust)
        titleArea = sliderArea.removeFromTop ((int) (0.12f * (float) h));
    else
        titleArea = { 0, 0, w, juce::jmax (0, h - (int) (0.78f * (float) h)) };

    radius = (float) height * 0.74f * 0.5f;
    knobSize = 2.0f * radius;
    centreX = (float) x + 0.5f * (float) width;
    const auto gap = juce::jmax (1, (int) ((adjust ? 0.02f : 0.03f) * (float) sliderArea.getHeight()));
    const auto top = titleArea.getBottom() + gap;
    const auto bottom = sliderArea.getBottom();
    // When the title and gap leave no room, top lies below bottom; span is then 0 and the centre
    // sits on the bottom edge.
    const auto lo = juce::jmin (bottom, top);
    const auto span = juce::jmax (0, bottom - top);
    centreY = (float) (lo + span / 2);

    juce::Path arcs;
    const auto arcRadius = 0.95f * radius;
    // Angles run clockwise from the top, so 1.2 pi to 2.8 pi is a 288-degree sweep that is open at
    // the bottom. The bipolar track also leaves 0.12 pi free around the top, at 2 pi.
    if (kind == Kind::effectBipolar)
    {
        arcs.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, 1.2f * pi, 1.94f * pi, true);
        arcs.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, 2.06f * pi, 2.8f * pi, true);
    }
    else
    {
        arcs.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, 1.2f * pi, 2.8f * pi, true);
    }
    trackPath.clear();
    juce::PathStrokeType (juce::jmax (1.0f, 0.06f * (float) width),
                          adjust ? juce::PathStrokeType::curved : juce::PathStrokeType::beveled,
                          adjust ? juce::PathStrokeType::rounded : juce::PathStrokeType::square)
        .createStrokedPath (trackPath, arcs);

    const auto t = (float) titleArea.getHeight(), tw = (float) titleArea.getWidth();
    // The marker points down, with its tip at the knob's centre line. The plain effect kind keeps
    // an empty path.
    markerPath.clear();
    if (adjust)
        markerPath.addTriangle (centreX, 1.05f * t, 0.38f * tw, 0.05f * t, 0.62f * tw, 0.05f * t);
    else if (kind == Kind::effectBipolar)
        markerPath.addTriangle (centreX, 1.4f * t, 0.47f * tw, 0.9f * t, 0.53f * tw, 0.9f * t);

    pointerLength = (adjust ? 0.7f : 0.48f) * radius;
    pointerWidth = knobSize * (adjust ? 0.041f : 0.08f);

    capPath.clear();
    capShadowPath.clear();
    if (! adjust)
    {
        // The cap is what remains of the slider height after an inset of n at both ends: a knob
        // size of 60 and a height of 100 give n = 20 and a cap of 60.
        const auto n = juce::roundToInt (knobSize * 0.33f);
        const auto s = juce::jmax (0, sliderArea.getHeight() - 2 * n);
        capArea = { (int) centreX - s / 2, (int) centreY - s / 2, s, s };
        capPath.addEllipse (capArea.toFloat());
        const auto sw = juce::jmax (0.0f, (float) capArea.getWidth() - 0.28f * radius);
        const auto sh = juce::jmax (0.0f, (float) capArea.getHeight() - 0.28f * radius);
        capShadowPath.addEllipse (juce::Rectangle<float> (sw, sh).withCentre ({ centreX + 0.24f * radius,
                                                                                centreY + 0.28f * radius }));
        // The shadow settings do not depend on the size, so one object serves every rebuild.
        if (dropShadow == nullptr)
            dropShadow = std::make_unique<juce::DropShadow> (juce::Colour (0x90000000), 4, juce::Point<int>());
    }

    // The brackets frame the space below the title, 3 pixels in from the sides and 1 from the top
    // and bottom.
    bracketPath = QvCLAF_Base::makeCornerBrackets ({ (float) (sliderArea.getX() + 3), (float) (lo + 1),
                                                     (float) juce::jmax (0, sliderArea.getWidth() - 6),
                                                     (float) juce::jmax (0, span - 2) },
                                                   adjust ? 0.11f : 0.093f);
}
