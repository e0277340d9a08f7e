#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the sequence-direction buttons: a framed block with a chevron for ">" and "<"
    and the button's short text otherwise. */
class QvCLAF_SeqDirButton : public QvCLAF_Base
{
public:
    QvCLAF_SeqDirButton();
    ~QvCLAF_SeqDirButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_SeqDirButton)
};
