#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sample browser's Auto Prev toggle: an outlined box, filled while on, that always
    reads "Auto Prev". */
class QvCLAF_AutoPrevButton : public QvCLAF_Base
{
public:
    QvCLAF_AutoPrevButton();
    ~QvCLAF_AutoPrevButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    /** The background draws the caption. */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_AutoPrevButton)
};
