#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvShapeIcons.h"

/** The choice boxes of the slice and shape tables. A box named "slice" shows its text; one named
    "shape" shows the selected shape's icon and hides its text; both show a down arrow. Shared per
    process. */
class QvCLAF_TableMenu : public QvCLAF_Base
{
public:
    QvCLAF_TableMenu();
    ~QvCLAF_TableMenu() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The font positionComboBoxText gave the box's label; the base's height-sized font would
        show the number a shape box hides behind its icon. */
    juce::Font getLabelFont (juce::Label&) override;

    juce::Rectangle<float> boxArea;
    juce::SharedResourcePointer<QvShapeIcons> shapeIcons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TableMenu)
};
