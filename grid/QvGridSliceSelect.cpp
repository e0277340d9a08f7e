/*
 * Offers the slice numbers and four special entries in each step's box, and renumbers the numbered
 * choices when a slice point comes or goes. Outside an editor, or with the option off, the
 * renumbering returns at once.
 */
#include "grid/QvGridSliceSelect.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"

QvGridSliceSelect::QvGridSliceSelect()
{
    juce::StringArray items;
    for (int i = 1; i <= qv::numSlices; ++i)
        items.add (juce::String (i));
    items.addArray ({ "Random", "Table1", "Table2", "------" });
    setUpBoxes (look.get(), items, "slice", "grid_slicestep", 0,
                "Step Slice: sets the slice index of this step. Press&hold Shift key > changes all step values");
}

QvGridSliceSelect::~QvGridSliceSelect()
{
    releaseBoxes();
}

void QvGridSliceSelect::shiftSliceIndices (bool added, int fromIndex)
{
    auto* services = findParentComponentOfClass<QvEditorServices>();
    auto* processor = services != nullptr ? services->getProcessor() : nullptr;
    if (processor == nullptr || ! processor->sliceAddDelToIndex)
        return;

    const auto locked = readLockFlags();
    constexpr int firstNonSlice = qv::numSlices;

    for (int j = 0; j < numSteps; ++j)
    {
        auto& box = boxes[(size_t) j];
        // A box with nothing selected reports -1 and is treated as index 0.
        const auto v = juce::jmax (0, box.getSelectedItemIndex());
        if (v >= firstNonSlice || locked[(size_t) j] || v < fromIndex)
            continue;

        // With fromIndex 5, an insertion moves index 5 to 6 and leaves 4 alone; a removal moves 5
        // to 4. The clamps keep the result a numbered slice, so the last one stays put on
        // insertion and 0 stays 0 on removal.
        const auto moved = added ? juce::jmin (firstNonSlice - 1, v + 1) : juce::jmax (0, v - 1);
        box.setSelectedItemIndex (moved, juce::sendNotificationAsync);
    }
}
