#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the footer's page selector: a flat field in the on or off colour with its text. One
    shared object per process (juce::SharedResourcePointer). */
class QvCLAF_PanelSelButton : public QvCLAF_Base
{
public:
    QvCLAF_PanelSelButton();
    ~QvCLAF_PanelSelButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PanelSelButton)
};
