#include "grid/wave/SlicePointsOverlay.h"
#include "core/QvEditorServices.h"
#include "core/QvUnitPanelServices.h"
#include "grid/wave/SlicePointsState.h"
#include "laf/QvLayout.h"
#include <algorithm>
#include <cmath>

SlicePointsOverlay::SlicePointsOverlay (SlicePointsState& state, OnsetDetector& detector)
    : slicePointsState (&state), onsetDetector (&detector)
{
    setOnsetSource ({});
    loadFromState();
}

SlicePointsOverlay::~SlicePointsOverlay()
{
    markers.clear (true);
}

void SlicePointsOverlay::setOnsetSource (OnsetSource source)
{
    if (source == nullptr)
        source = [detector = onsetDetector] { return OnsetReading { detector->getOnsets(), detector->getAnalysedLength() }; };

    onsetSource = std::move (source);
}

//==============================================================================
void SlicePointsOverlay::sortMarkers()
{
    // By position, which is what every marker's centre was placed from (and a dragged marker's
    // position is read back before this runs); unlike the on-screen centres it also orders markers
    // that no editor has placed yet.
    std::stable_sort (markers.begin(), markers.end(),
                      [] (const SliceMarker* a, const SliceMarker* b) { return a->getPosition() < b->getPosition(); });
}

void SlicePointsOverlay::applyEdit()
{
    sortMarkers();
    writeSlicePoints();
    resized();
}

void SlicePointsOverlay::resized()
{
    area = getLocalBounds();
    stackMarkers();

    auto* editor = findParentComponentOfClass<QvEditorServices>();
    if (editor == nullptr)
        return;

    const auto h = getHeight();
    markerArea = { 0, 2, juce::jmax (10, QvLayout::part (0.016f, editor->getEditorComponent().getWidth())), juce::jmax (0, h - 2) };

    for (auto* marker : markers)
        placeMarker (*marker);
}

void SlicePointsOverlay::stackMarkers()
{
    // The end marker, which a right press never removes, lies under a slice sharing its flag.
    for (int i = markers.size(); --i >= 0;)
        markers[i]->toFront (false);
}

void SlicePointsOverlay::placeMarker (SliceMarker& marker) const
{
    if (markerArea.isEmpty())
        return;

    marker.setBounds (markerArea.withX (pixelOf (marker.getPosition()) - markerArea.getWidth() / 2));
}

int SlicePointsOverlay::pixelOf (double position) const
{
    return (int) ((double) getWidth() * position);
}

bool SlicePointsOverlay::pixelTaken (double position, const SliceMarker* except) const
{
    // Two markers on one pixel would make an empty slice (two equal starts, or a start a hair from
    // another that plays a few samples of buzz), and the one on top would hide the other's flag.
    const auto pixel = pixelOf (position);
    return std::any_of (markers.begin(), markers.end(), [&] (const SliceMarker* m)
    {
        return m != except && (m->getPosition() == position || pixelOf (m->getPosition()) == pixel);
    });
}

double SlicePointsOverlay::positionForDrop (const SliceMarker& dropped, float centre) const
{
    const auto w = getWidth();
    const auto positionAt = [w] (float c) { return juce::jlimit (0.0, 1.0, (double) (c / (float) w)); };

    const auto taken = [&] (double p) { return pixelTaken (p, &dropped); };

    const auto wanted = positionAt (centre);
    if (! taken (wanted))
        return wanted;

    const auto back = dropped.getPosition() < wanted ? -1.0f : 1.0f;
    for (const auto direction : { back, -back })
    {
        for (int step = 1; step <= w; ++step)
        {
            const auto c = centre + direction * (float) step;
            if (c < 0.0f || c > (float) w)
                break;

            if (const auto p = positionAt (c); ! taken (p))
                return p;
        }
    }

    return dropped.getPosition();
}

void SlicePointsOverlay::setSlice (int sliceNumber, double value)
{
    slicePointsState->tree.setProperty (SlicePointsState::sliceId (sliceNumber), value, nullptr);
}

void SlicePointsOverlay::writeSlicePoints()
{
    const auto n = markers.size();
    if (n >= 2)
    {
        for (int i = 0; i < n - 1; ++i)
        {
            markers[i]->setLabel (juce::String (i + 1));
            setSlice (i + 1, markers[i]->getPosition());
        }

        markers.getLast()->setLabel ("E");
        slicePointsState->tree.setProperty (SlicePointsState::sliceEndId, markers.getLast()->getPosition(), nullptr);
    }

    for (int s = juce::jmax (n, 1); s <= SlicePointsState::numSlicePoints; ++s)
        setSlice (s, -1.0);
}

//==============================================================================
SliceMarker& SlicePointsOverlay::addMarker (const juce::String& label, double position)
{
    auto* marker = markers.add (new SliceMarker (label, position));
    addAndMakeVisible (marker);
    return *marker;
}

void SlicePointsOverlay::loadFromState()
{
    const auto& tree = slicePointsState->tree;
    SlicePointsState::Starts starts {};
    for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
        starts[(size_t) n - 1] = (double) tree.getProperty (SlicePointsState::sliceId (n), -1.0);
    auto end = (double) tree.getProperty (SlicePointsState::sliceEndId, 1.0);
    SlicePointsState::normalise (starts, end);

    for (int n = 1; n <= SlicePointsState::numSlicePoints && starts[(size_t) n - 1] != -1.0; ++n)
        addMarker (juce::String (n), starts[(size_t) n - 1]);

    addMarker ("E", end);
}

void SlicePointsOverlay::reload()
{
    markers.clear (true);
    loadFromState();
    resized();
}

void SlicePointsOverlay::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown())
        return;

    const auto n = markers.size();
    const auto w = getWidth();
    if (n >= maxMarkers || w <= 0)
        return;

    const auto x = juce::jlimit (0, w, juce::roundToInt (e.position.x));
    auto fraction = (float) x / (float) w;
    // x / w can fall a hair short of pixel x once multiplied back; the new marker stands where
    // the press was.
    while (fraction < 1.0f && pixelOf ((double) fraction) < x)
        fraction = std::nextafter (fraction, 2.0f);
    const auto position = (double) fraction;

    // A marker's line, or a marker that a restore or a detector put between two pixels, already
    // holds this pixel: a second start there would make an empty or a few-sample slice.
    if (pixelTaken (position, nullptr))
        return;

    // The new slice takes the place of the first marker right of it; the slices from there move up.
    int shiftFrom = -1;
    for (int i = 0; i < n; ++i)
    {
        if (markers[i]->getPosition() > position)
        {
            shiftFrom = i;
            break;
        }
    }

    placeMarker (addMarker (juce::String (n + 1), position));

    if (n > 0 && shiftFrom >= 0)
        shiftStepSlices (true, shiftFrom);

    // The first slice brings the end marker along.
    if (n == 0)
        placeMarker (addMarker ("2", 1.0));

    applyEdit();
}

void SlicePointsOverlay::removeMarker (int index)
{
    const auto n = markers.size();
    if (n < 2 || ! juce::isPositiveAndBelow (index, n) || markers[index]->isEndMarker())
        return;

    markers.remove (index);
    setSlice (index + 1, -1.0);
    applyEdit();
    shiftStepSlices (false, index);
}

void SlicePointsOverlay::shiftStepSlices (bool added, int fromIndex)
{
    if (auto* unit = findParentComponentOfClass<QvUnitPanelServices>())
        unit->shiftSliceIndices (added, fromIndex);
}

//==============================================================================
void SlicePointsOverlay::autoSlice (int count)
{
    if (count <= 0)
        return;

    count = juce::jmin (count, SlicePointsState::numSlicePoints);
    const auto end = markers.isEmpty() ? 1.0 : juce::jlimit (0.01, 1.0, markers.getLast()->getPosition());
    const auto step = end / count;

    markers.clear (true);
    for (int i = 0; i < count; ++i)
    {
        const auto p = juce::jlimit (0.0, 1.0, i * step);
        addMarker (juce::String (i + 1), p);
        setSlice (i + 1, p);
    }

    addMarker (juce::String (count + 1), end);
    slicePointsState->tree.setProperty (SlicePointsState::sliceEndId, end, nullptr);
    applyEdit();
}

void SlicePointsOverlay::buildFromOnsets (float sensitivity)
{
    auto reading = onsetSource();
    auto& onsets = reading.onsets;
    const auto length = reading.analysedLength;
    if (onsets.empty() || ! std::isfinite (length) || length <= 0.0)
        return;

    if (! std::isfinite (sensitivity))
        sensitivity = 0.0f;
    sensitivity = juce::jlimit (0.0f, 1.0f, sensitivity);

    const auto a = juce::jmin ((int) onsets.size(), SlicePointsState::numSlicePoints);
    const auto b = juce::jlimit (0, a, (int) (((float) a - 0.01f) * sensitivity));

    // With more than 32 onsets too, the slices are the b strongest.
    std::sort (onsets.begin(), onsets.end(), [] (const auto& x, const auto& y)
    {
        return x.strength != y.strength ? x.strength > y.strength : x.position > y.position;
    });
    onsets.resize ((size_t) b);
    std::sort (onsets.begin(), onsets.end(), [] (const auto& x, const auto& y) { return x.position < y.position; });

    markers.clear (true);
    if (b > 0)
    {
        for (int j = 1; j <= b; ++j)
        {
            const auto p = juce::jlimit (0.0, 1.0, onsets[(size_t) j - 1].position / length);
            addMarker (juce::String (j), p);
            setSlice (j, p);
        }

        addMarker (juce::String (b + 1), 1.0);
        slicePointsState->tree.setProperty (SlicePointsState::sliceEndId, 1.0, nullptr);
    }
    else
    {
        addMarker ("E", (double) slicePointsState->tree.getProperty (SlicePointsState::sliceEndId, 1.0));
    }

    applyEdit();
}

void SlicePointsOverlay::deleteAll()
{
    markers.clear (true);
    for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
        setSlice (n, -1.0);

    loadFromState();
    applyEdit();
}
