#pragma once
#include "grid/QvBaseLookAsDefault.h"
#include "grid/QvStepSelectorBox.h"
#include "laf/QvColourPalette.h"

/** A slice row step's box: opens the slice grid in a call-out over the editor. */
class QvCustomComboBox_Slice : public QvStepSelectorBox
{
public:
    QvCustomComboBox_Slice();

    void showPopup() override;

private:
    juce::SharedResourcePointer<QvColourPalette> palette;
    QvBaseLookAsDefault baseLook;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCustomComboBox_Slice)
};
