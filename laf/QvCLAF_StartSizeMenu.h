#pragma once
#include "laf/QvCLAF_Base.h"

/** The plain selector of the start, size and speed boxes and the pattern footer. Shared per process. */
class QvCLAF_StartSizeMenu : public QvCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};
