#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the control strip's mono switch: a flat text switch, lit when on. */
class QvCLAF_MonoButton : public QvCLAF_Base
{
public:
    QvCLAF_MonoButton();
    ~QvCLAF_MonoButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_MonoButton)
};
