#pragma once
#include "grid/QvStepSelectorBox.h"
#include "laf/QvColourPalette.h"

/** A division row step's box: opens the eight division figures in a call-out over the editor. */
class QvCustomComboBox_Div : public QvStepSelectorBox
{
public:
    QvCustomComboBox_Div();

    void showPopup() override;

private:
    juce::SharedResourcePointer<QvColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCustomComboBox_Div)
};
