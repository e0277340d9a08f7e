#pragma once
#include "grid/QvCustomComboBox_Slice.h"
#include "grid/QvGridSelectorRow.h"
#include "laf/QvCLAF_SliceMenu.h"
#include <array>

/** The slice row: each step plays slice 1 to 32, Random, a slice table or no slice. */
class QvGridSliceSelect : public QvGridSelectorRow
{
public:
    QvGridSliceSelect();
    ~QvGridSliceSelect() override;

    QvStepSelectorBox& getBox (int step) override { return boxes[(size_t) step]; }

    /** After a slice point was inserted (`added`) or removed at slice position `fromIndex`, moves
        the unlocked steps from that slice on by one so they keep playing the same audio; only
        inside an editor whose slice-index option is on. */
    void shiftSliceIndices (bool added, int fromIndex);

private:
    juce::SharedResourcePointer<QvCLAF_SliceMenu> look;
    std::array<QvCustomComboBox_Slice, numSteps> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridSliceSelect)
};
