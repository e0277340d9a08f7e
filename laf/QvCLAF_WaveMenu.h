#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvShapeIcons.h"

/** The closed shape selector: the face with the selected shape icon or table word. Shared per process. */
class QvCLAF_WaveMenu : public QvCLAF_Base
{
public:
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The zero-height font positionComboBoxText gave the label: the base's height-sized one would
        show the item number beside the icon. */
    juce::Font getLabelFont (juce::Label&) override;

    QvShapeIcons shapeIcons;
};
