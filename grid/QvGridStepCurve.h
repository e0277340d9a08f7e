#pragma once
#include "grid/QvCustomComboBox_Wave.h"
#include "grid/QvGridSelectorRow.h"
#include "laf/QvCLAF_WaveMenu.h"
#include <array>

/** The shape row: each step's playback shape; 50 to 52 are drawn as Random and the two tables. */
class QvGridStepCurve : public QvGridSelectorRow
{
public:
    QvGridStepCurve();
    ~QvGridStepCurve() override;

    QvStepSelectorBox& getBox (int step) override { return boxes[(size_t) step]; }

private:
    juce::SharedResourcePointer<QvCLAF_WaveMenu> look;
    std::array<QvCustomComboBox_Wave, numSteps> boxes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepCurve)
};
