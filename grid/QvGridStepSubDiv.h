/*
 * Holds the division boxes and their menu look, and hands each box to the shared row code through
 * getBox(); the look is declared first, so it is released after the boxes.
 */
#pragma once
#include "grid/QvCustomComboBox_Div.h"
#include "grid/QvGridSelectorRow.h"
#include "laf/QvCLAF_DivMenu.h"
#include <array>

/** The division row: each step's retrigger figure. */
class QvGridStepSubDiv : public QvGridSelectorRow
{
public:
    QvGridStepSubDiv();
    ~QvGridStepSubDiv() override;

    QvStepSelectorBox& getBox (int step) override { return boxes[(size_t) step]; }

private:
    juce::SharedResourcePointer<QvCLAF_DivMenu> look;
    std::array<QvCustomComboBox_Div, numSteps> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepSubDiv)
};
