#pragma once
#include "grid/QvStepPopupPanel.h"
#include "laf/QvCLAF_SliceButton.h"
#include "laf/QvColourPalette.h"

class QvCustomComboBox_Slice;

/** The slice box's popup: slices 1 to 32 in eight rows of four, then Random, the two tables and no slice. */
class StepSlicePanel : public QvStepPopupPanel
{
public:
    explicit StepSlicePanel (QvCustomComboBox_Slice& owner);
    ~StepSlicePanel() override;

    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<QvCLAF_SliceButton> look;
    juce::SharedResourcePointer<QvColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepSlicePanel)
};
