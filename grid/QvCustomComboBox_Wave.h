#pragma once
#include "grid/QvStepSelectorBox.h"
#include "laf/QvColourPalette.h"

/** A shape row step's box: opens the scrolling grid of the 52 shapes in a call-out over the editor. */
class QvCustomComboBox_Wave : public QvStepSelectorBox
{
public:
    QvCustomComboBox_Wave();

    void showPopup() override;

private:
    juce::SharedResourcePointer<QvColourPalette> palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCustomComboBox_Wave)
};
