#pragma once
#include "laf/QvCLAF_Base.h"

/** The item buttons of the slice popup grid: a hover frame, the on fill and the item text. Shared per process. */
class QvCLAF_SliceButton : public QvCLAF_Base
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
};
