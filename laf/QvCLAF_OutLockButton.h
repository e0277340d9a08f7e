#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the output footer's lock toggle: a closed or open padlock. */
class QvCLAF_OutLockButton : public QvCLAF_Base
{
public:
    QvCLAF_OutLockButton();
    ~QvCLAF_OutLockButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_OutLockButton)
};
