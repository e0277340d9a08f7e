#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the reverse row: a block with the word "Rev", whatever the button says. */
class QvCLAF_GridRevButton : public QvCLAF_Base
{
public:
    QvCLAF_GridRevButton();
    ~QvCLAF_GridRevButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GridRevButton)
};
