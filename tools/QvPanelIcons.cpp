#include "QvPanelIcons.h"
#include "QvIconBook.h"

namespace
{
/** The path mirrored about the vertical line x = axis. Mirroring also turns its direction round,
    which is how the drawings below cut holes under the non-zero rule. */
juce::Path mirrored (juce::Path path, float axis)
{
    path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (2.0f * axis, 0.0f));
    return path;
}

/** A lens ring with a handle towards the lower right, in a 16.805 square; `plus` adds the
    upright bar that turns the minus sign in the lens into a plus. */
juce::Path magnifier (bool plus)
{
    const float cx = 6.8f, cy = 6.8f, outer = 6.3f, inner = 4.7f;
    juce::Path p = QvIconBook::circle (cx, cy, outer);
    p.addPath (mirrored (QvIconBook::circle (cx, cy, inner), cx));

    // The handle overlaps the ring drawn the same way round, so the two stay one solid shape.
    juce::Path handle;
    handle.addRoundedRectangle (cx + 5.6f, cy - 1.25f, 7.7f, 2.5f, 1.25f);
    handle.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f, cx, cy));
    p.addPath (handle);

    p.addRectangle (cx - 3.0f, cy - 0.7f, 6.0f, 1.4f);
    if (plus)
        p.addRectangle (cx - 0.7f, cy - 3.0f, 1.4f, 6.0f);
    return p;
}

/** Two thick arms with round ends meeting at the left, moved to start at the origin: about
    9.9 x 14.5. */
juce::Path chevronLeft()
{
    juce::Path line;
    line.startNewSubPath (8.6f, 1.2f);
    line.lineTo (1.2f, 7.1f);
    line.lineTo (8.6f, 13.0f);
    juce::Path p;
    juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (p, line);
    const auto bounds = p.getBounds();
    p.applyTransform (juce::AffineTransform::translation (-bounds.getX(), -bounds.getY()));
    return p;
}

/** A thick arc from the right over the top, ending at the left in an arrowhead pointing down; in
    an 8 x 6 box. The arrowhead only touches the arc's square end, so no overlap can cancel out. */
juce::Path undoArrow()
{
    const float cx = 4.4f, cy = 4.2f, r = 2.6f;
    juce::Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, juce::MathConstants<float>::halfPi, -juce::MathConstants<float>::halfPi, true);
    juce::Path p;
    juce::PathStrokeType (1.3f).createStrokedPath (p, arc);
    p.addTriangle (0.0f, cy, 2.0f * (cx - r), cy, cx - r, 6.0f);
    return p;
}

/** A thick ring open at the upper right, running clockwise into an arrowhead at its top. */
juce::Path reloadArrow()
{
    const float cx = 256.0f, cy = 300.0f, r = 180.0f;
    juce::Path arc;
    arc.addCentredArc (cx, cy, r, r, 0.0f, 0.4f * juce::MathConstants<float>::pi, juce::MathConstants<float>::twoPi, true);
    juce::Path p;
    juce::PathStrokeType (60.0f).createStrokedPath (p, arc);
    p.addTriangle (cx, cy - r - 105.0f, cx, cy - r + 105.0f, cx + 110.0f, cy - r);
    return p;
}
} // namespace

void QvPanelIcons::addTo (std::vector<QvIconSource>& icons)
{
    using O = QvStoredIcon::Origin;
    const juce::Rectangle<float> lensBox (0.0f, 0.0f, 16.805f, 16.805f);
    icons.push_back ({ "zoom-in", lensBox, O::authored, magnifier (true) });
    icons.push_back ({ "zoom-out", lensBox, O::authored, magnifier (false) });

    // A disc with the letter i cut out: its dot and its stem are traced against the disc.
    juce::Path info = QvIconBook::circle (460.0f, 460.0f, 460.0f);
    info.addPath (mirrored (QvIconBook::circle (460.0f, 250.0f, 70.0f), 460.0f));
    juce::Path stem;
    stem.addRoundedRectangle (400.0f, 380.0f, 120.0f, 340.0f, 20.0f);
    info.addPath (mirrored (stem, 460.0f));
    icons.push_back ({ "info", { 0.0f, 0.0f, 920.0f, 920.0f }, O::authored, info });

    // Three round-ended bars, evenly spaced from top to bottom.
    juce::Path menu;
    for (int i = 0; i < 3; ++i)
        menu.addRoundedRectangle (0.0f, 600.0f * (float) i, 1920.0f, 277.0f, 138.5f);
    icons.push_back ({ "menu", { 0.0f, 0.0f, 1920.0f, 1477.0f }, O::authored, menu });

    const auto chevron = chevronLeft();
    const auto chevronBox = chevron.getBounds().withPosition (0.0f, 0.0f);
    icons.push_back ({ "round-chevron-left", chevronBox, O::authored, chevron });
    icons.push_back ({ "round-chevron-right", chevronBox, O::authored, mirrored (chevron, chevronBox.getCentreX()) });

    const juce::Rectangle<float> arrowBox (0.0f, 0.0f, 8.0f, 6.0f);
    icons.push_back ({ "undo", arrowBox, O::authored, undoArrow() });
    icons.push_back ({ "redo", arrowBox, O::authored, mirrored (undoArrow(), 4.0f) });

    icons.push_back ({ "reload", { 23.03f, 0.0f, 465.94f, 512.0f }, O::authored, reloadArrow() });
}
