#pragma once
#include "grid/QvStepPopupPanel.h"
#include "laf/QvCLAF_DivButton.h"
#include "laf/QvColourPalette.h"

class QvCustomComboBox_Div;

/** The division box's popup: the eight division figures, 1 to 4 above 5 to 8. */
class StepDivPanel : public QvStepPopupPanel
{
public:
    explicit StepDivPanel (QvCustomComboBox_Div& owner);
    ~StepDivPanel() override;

    void paint (juce::Graphics& g) override;

private:
    juce::SharedResourcePointer<QvCLAF_DivButton> look;
    juce::SharedResourcePointer<QvColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepDivPanel)
};
