#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the lock row: a padlock, closed or open, beside an ON/OFF switch. */
class QvCLAF_StepLockButton : public QvCLAF_Base
{
public:
    QvCLAF_StepLockButton();
    ~QvCLAF_StepLockButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepLockButton)
};
