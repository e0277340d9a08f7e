#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the pattern buttons, the chainer's section buttons and the MIDI-trigger mode
    buttons: rounded buttons that join square where they are connected, with no text while
    disabled. */
class QvCLAF_PatternButton : public QvCLAF_Base
{
public:
    QvCLAF_PatternButton();
    ~QvCLAF_PatternButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PatternButton)
};
