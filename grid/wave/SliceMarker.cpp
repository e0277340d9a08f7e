/*
 * Draws a slice marker and turns mouse gestures on its flag into edits of the parent overlay.
 * resized builds the flag and line paths that paint draws, and hitTest uses the same flag path to
 * decide what can be grabbed. A drag moves only the component's bounds; mouseUp then has the
 * overlay turn the final centre into a position and apply the edit.
 */
#include "grid/wave/SliceMarker.h"
#include "grid/wave/SlicePointsOverlay.h"
#include "laf/QvLayout.h"

const juce::Colour SliceMarker::normalColour { 0xfff0f0f0 };
const juce::Colour SliceMarker::endColour { 0xffffd700 };

SliceMarker::SliceMarker (juce::String labelText, double startPosition)
    : position (startPosition), label (std::move (labelText))
{
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setTooltip ("Slice Marker  :  sets slice point");
}

SliceMarker::~SliceMarker() = default;

// The text also sets the marker's kind: "E" makes it the end marker, with its own colour and no
// removal by right press.
void SliceMarker::setLabel (juce::String text)
{
    label = std::move (text);
    repaint();
}

void SliceMarker::resized()
{
    using QvLayout::part;
    const auto w = getWidth(), h = getHeight();
    // t is the height of the flag's tip, where the line begins: a height of 200 leaves 30 for the
    // flag. m, a little over halfway down to t, is where the straight sides end and the point
    // starts.
    const auto t = juce::jmax (0, h - part (0.85f, h));
    const auto m = juce::jmax (0, t - part (0.45f, t));
    const auto centre = (float) w * 0.5f;

    headPath.clear();
    headPath.startNewSubPath (1.0f, (float) m);
    headPath.lineTo (1.0f, 1.0f);
    headPath.lineTo ((float) w - 1.0f, 1.0f);
    headPath.lineTo ((float) w - 1.0f, (float) m);
    headPath.lineTo (centre, (float) t);
    headPath.closeSubPath();

    linePath.clear();
    linePath.addLineSegment ({ centre, (float) t, centre, (float) h }, 1.0f);

    const auto y = juce::jmin (1, t);
    const auto r = t - y;
    // Leaves out the lowest 21% or so of the flag, where it narrows to its point.
    labelArea = { 1, y, juce::jmax (0, w - 2), juce::jmax (0, r - part (0.21f, r)) };

    // Top and bottom: the whole height, so the marker stays inside vertically; left and right:
    // half the width, so its centre never leaves the overlay.
    const auto half = juce::roundToInt ((float) w * 0.5f);
    constrainer.setMinimumOnscreenAmounts (h, half, h, half);
}

void SliceMarker::paint (juce::Graphics& g)
{
    const auto colour = getMarkerColour();
    g.setColour (colour);
    g.strokePath (linePath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.83f * (float) labelArea.getHeight()));
    // The outlined flag keeps its label in the marker's colour; on the filled one the label turns
    // black, as it would vanish in the fill's own colour.
    if (isMouseOver() || dragging)
    {
        g.strokePath (headPath, juce::PathStrokeType (1.6f));
    }
    else
    {
        g.fillPath (headPath);
        g.setColour (juce::Colour (0xff000000));
    }
    if (! isLabelCovered())
        g.drawText (label, labelArea, juce::Justification::centred, true);
}

bool SliceMarker::isLabelCovered() const
{
    auto* parent = getParentComponent();
    if (parent == nullptr || labelArea.isEmpty())
        return false;

    const auto ownLabel = labelArea + getBounds().getPosition();
    // Later children are drawn on top, so only those after this one can cover it, and the topmost
    // of a stack keeps its label. For markers 20 wide at x 100 and 110, the labels span 101 to 119
    // and 111 to 129, so the lower one is covered.
    for (int i = parent->getIndexOfChildComponent (this) + 1; i < parent->getNumChildComponents(); ++i)
        if (auto* above = dynamic_cast<const SliceMarker*> (parent->getChildComponent (i)))
            if (above->isVisible() && (above->labelArea + above->getBounds().getPosition()).intersects (ownLabel))
                return true;

    return false;
}

bool SliceMarker::hitTest (int x, int y)
{
    // The path is empty until resized has run, so nothing can be hit before then. Hovering starts
    // on the flag alone too, since JUCE asks this test for it.
    return headPath.contains ((float) x, (float) y, 1.0f);
}

void SliceMarker::mouseEnter (const juce::MouseEvent&) { repaint(); }
void SliceMarker::mouseExit (const juce::MouseEvent&)  { repaint(); }

void SliceMarker::mouseDown (const juce::MouseEvent& e)
{
    dragging = false;
    movedByDrag = false;

    if (e.mods.isRightButtonDown())
    {
        // Removing deletes this marker: nothing of it may be touched after the call.
        if (auto* overlay = dynamic_cast<SlicePointsOverlay*> (getParentComponent()))
            if (! isEndMarker())
                overlay->removeMarker (overlay->indexOf (this));
        return;
    }

    dragging = true;
    dragger.startDraggingComponent (this, e);
    repaint();
}

void SliceMarker::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || e.mods.isRightButtonDown())
        return;

    const auto before = getBounds();
    dragger.dragComponent (this, e, &constrainer);
    // Compares bounds because the constrainer may hold the marker still while the mouse moves.
    // Once set it stays set, so a drag away and back still counts as a move.
    movedByDrag = movedByDrag || getBounds() != before;
}

void SliceMarker::mouseUp (const juce::MouseEvent&)
{
    const auto moved = movedByDrag;
    dragging = false;
    movedByDrag = false;
    repaint();

    // Only a real drag re-reads the position: the on-screen centre is a whole pixel, so reading it
    // after a plain click would move the stored point (a detected onset, say) to the nearest pixel.
    auto* overlay = dynamic_cast<SlicePointsOverlay*> (getParentComponent());
    if (! moved || overlay == nullptr || overlay->getWidth() <= 0)
        return;

    // The centre is in the overlay's coordinates: x 100 and width 21 give 110.5. The position is
    // stored before applyEdit, so the edit starts from the new value.
    position = overlay->positionForDrop (*this, (float) getX() + (float) getWidth() * 0.5f);
    overlay->applyEdit();
}
