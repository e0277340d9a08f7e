/*
 * Declares a popup panel that offers numbered shapes to its owner box.
 */
#pragma once
#include "grid/QvStepPopupPanel.h"
#include "laf/QvCLAF_WaveButton.h"
#include "laf/QvColourPalette.h"

class QvCustomComboBox_Wave2;

/** The shape table box's grid of the 48 shapes. */
class waveformPanel2 : public QvStepPopupPanel
{
public:
    explicit waveformPanel2 (QvCustomComboBox_Wave2& owner);
    ~waveformPanel2() override;

private:
    /* One look serves all its holders and is freed with the last. */
    juce::SharedResourcePointer<QvCLAF_WaveButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (waveformPanel2)
};
