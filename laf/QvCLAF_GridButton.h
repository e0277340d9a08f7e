#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the on/off row: a block that fills the step when on and sits inset when off. */
class QvCLAF_GridButton : public QvCLAF_Base
{
public:
    QvCLAF_GridButton();
    ~QvCLAF_GridButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GridButton)
};
