#pragma once
#include "engine/sample/OnsetDetector.h"
#include "grid/wave/SliceMarker.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

class SlicePointsState;

/** The slice markers over the zoomable waveform, and the one writer of the slice-point tree
    besides a state restore. A marker's position is its place as a fraction of this overlay's
    width; every edit ends with applyEdit, which orders and relabels the markers, writes the tree
    from them and places them. A layout pass only places them: a resize or a zoom between a state
    restore and the reload that follows it must not write the old markers over the restored slices.
    Adding or removing a slice tells the step grid's slice row through the unit panel, so steps
    that picked a slice by number can follow it. */
class SlicePointsOverlay : public juce::Component
{
public:
    /** What slicing from onsets reads: the onsets, strongest first, and the analysed length. */
    struct OnsetReading
    {
        std::vector<OnsetDetector::Onset> onsets;
        double analysedLength = 0.0;
    };
    using OnsetSource = std::function<OnsetReading()>;

    static constexpr int maxMarkers = 33;

    SlicePointsOverlay (SlicePointsState& state, OnsetDetector& detector);
    ~SlicePointsOverlay() override;

    /** The layout pass: places the markers when there is an editor to size them by; writes nothing. */
    void resized() override;
    /** A right press adds a marker. */
    void mouseDown (const juce::MouseEvent& e) override;

    /** Creates markers from the tree (no layout of its own). */
    void loadFromState();
    /** Every marker rebuilt from the tree, then laid out. */
    void reload();
    /** The end of every edit: orders and relabels the markers, writes the tree, places them. */
    void applyEdit();
    /** Relabels the markers and writes the tree from them. */
    void writeSlicePoints();

    /** `count` equal slices up to the end marker's place (at least 0.01). */
    void autoSlice (int count);
    /** Slices at the strongest onsets, as many as the sensitivity (0 to 1) asks for. */
    void buildFromOnsets (float sensitivity);
    /** Clears every slice; the end stays where it was. */
    void deleteAll();
    /** Removes the numbered marker at `index`; out of range or the end marker: nothing. */
    void removeMarker (int index);

    int getNumMarkers() const noexcept { return markers.size(); }
    SliceMarker* getMarker (int index) const noexcept { return markers[index]; }
    int indexOf (const SliceMarker* marker) const noexcept { return markers.indexOf (marker); }
    juce::Rectangle<int> getMarkerArea() const noexcept { return markerArea; }

    /** Where a dragged marker let go with its centre at `centre` (in this overlay) takes its
        place: there, unless another marker stands on that pixel, then on the nearest free pixel
        beside it on the side the marker came from (or the other side at an edge). */
    double positionForDrop (const SliceMarker& dropped, float centre) const;

    /** Where slicing from onsets reads them; the processor's detector unless a test hands in its own. */
    void setOnsetSource (OnsetSource source);

private:
    SliceMarker& addMarker (const juce::String& label, double position);
    void placeMarker (SliceMarker& marker) const;
    int pixelOf (double position) const;
    /** True when a marker other than `except` stands on the pixel of `position`. */
    bool pixelTaken (double position, const SliceMarker* except) const;
    /** Each marker above the ones right of it, so a shared flag shows, and a right press on it
        removes, the same marker whatever order the markers were made in. */
    void stackMarkers();
    void sortMarkers();
    void shiftStepSlices (bool added, int fromIndex);
    void setSlice (int sliceNumber, double value);

    juce::Rectangle<int> area, markerArea;
    juce::OwnedArray<SliceMarker> markers;
    SlicePointsState* slicePointsState;
    OnsetDetector* onsetDetector;
    OnsetSource onsetSource;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlicePointsOverlay)
};
