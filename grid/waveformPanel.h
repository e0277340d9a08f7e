#pragma once
#include "grid/QvStepPopupPanel.h"
#include "laf/QvCLAF_WaveButton.h"
#include "laf/QvColourPalette.h"

class QvCustomComboBox_Wave;

/** The shape row box's grid of the 52 shapes; its look draws 50 to 52 as Random and the two tables. */
class waveformPanel : public QvStepPopupPanel
{
public:
    explicit waveformPanel (QvCustomComboBox_Wave& owner);
    ~waveformPanel() override;

private:
    juce::SharedResourcePointer<QvCLAF_WaveButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (waveformPanel)
};
