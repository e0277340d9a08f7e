#pragma once
#include "laf/QvCLAF_Base.h"

/** The closed slice selector of the step grid: the face and the item text. Shared per process. */
class QvCLAF_SliceMenu : public QvCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
};
