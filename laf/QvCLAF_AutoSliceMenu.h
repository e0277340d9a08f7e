#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the slice-size combo box: a rounded field with up and down arrows, its text in a label a
    quarter narrower than the box, and a popup whose items are one and a half standard heights high.
    One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_AutoSliceMenu : public QvCLAF_Base
{
public:
    QvCLAF_AutoSliceMenu();
    ~QvCLAF_AutoSliceMenu() override;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_AutoSliceMenu)
};
