#pragma once
#include "patterns/QvMultiSliderBase.h"

/** A slice or shape table's four weight bars, in the table's colour. */
class MultiSliderPanelForTable : public QvMultiSliderBase
{
public:
    /** `tableIndex` 0 or 1: table 1 or 2. */
    MultiSliderPanelForTable (bool isSlice, int tableIndex);
    ~MultiSliderPanelForTable() override;

protected:
    juce::String parameterIdFor (int index) const override;

private:
    const bool isSlice;
    const int tableIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSliderPanelForTable)
};
