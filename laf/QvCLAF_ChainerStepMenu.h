#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the pattern chainer's step boxes: a flat outlined box with no arrow, its selected
    item in bold across the whole box. Square corners inside a property panel, whose rows meet. */
class QvCLAF_ChainerStepMenu : public QvCLAF_Base
{
public:
    QvCLAF_ChainerStepMenu();
    ~QvCLAF_ChainerStepMenu() override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ChainerStepMenu)
};
