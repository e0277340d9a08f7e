#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the lo-fi panel's mode buttons: filled when on, outlined when off, with the
    text colours reversed so that the text stands out against the on fill. */
class QvCLAF_LofiModeButton : public QvCLAF_Base
{
public:
    QvCLAF_LofiModeButton();
    ~QvCLAF_LofiModeButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_LofiModeButton)
};
