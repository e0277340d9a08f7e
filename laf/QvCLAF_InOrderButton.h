#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the slice arranger's button that puts the slices in order: rising bars. */
class QvCLAF_InOrderButton : public QvCLAF_Base
{
public:
    QvCLAF_InOrderButton();
    ~QvCLAF_InOrderButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_InOrderButton)
};
