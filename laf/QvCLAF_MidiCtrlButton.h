#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the pattern footer's switch for choosing patterns by MIDI: a keyboard icon. */
class QvCLAF_MidiCtrlButton : public QvCLAF_Base
{
public:
    QvCLAF_MidiCtrlButton();
    ~QvCLAF_MidiCtrlButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_MidiCtrlButton)
};
