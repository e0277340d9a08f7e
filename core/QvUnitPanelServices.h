#pragma once

/** What the grid pages (the sequencer strip, the arranger, the step rows, the pattern tools) ask of
    the unit panel that holds them. They find it as their nearest ancestor of this class and do
    nothing without one. */
class QvUnitPanelServices
{
public:
    virtual ~QvUnitPanelServices() = default;

    /** The arranger in place of the grid, freshly loaded, or the grid again. */
    virtual void showArranger (bool show) = 0;
    /** Reloads the arranger while it shows, with the engine's used-slice count (0 without one). */
    virtual void refreshArranger() = 0;
    /** Queues parameter `index` to take `plainValue`; the queue is applied 1 ms after the last push. */
    virtual void queueParameterEdit (int index, int plainValue) = 0;
    /** Opens the pattern tools in a call-out over the unit panel. */
    virtual void openPatternTools() = 0;
    /** Dims the grid's steps outside the active range of `size` + 1 steps from `start`. */
    virtual void setActiveRange (int start, int size) = 0;
    /** Rebuilds the sample view's slice markers from the slice points. */
    virtual void reloadSliceMarkers() = 0;
    /** A slice was added (or removed) at `fromIndex`: the step grid's slice row follows it. */
    virtual void shiftSliceIndices (bool added, int fromIndex) = 0;
};
