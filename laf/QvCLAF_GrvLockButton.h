#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the groove editor's per-step lock toggles: a closed or open padlock, reduced to a
    thin dimmed outline while disabled. */
class QvCLAF_GrvLockButton : public QvCLAF_Base
{
public:
    QvCLAF_GrvLockButton();
    ~QvCLAF_GrvLockButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_GrvLockButton)
};
