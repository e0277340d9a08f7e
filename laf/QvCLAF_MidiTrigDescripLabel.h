#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the MIDI-trigger footer's description text. Text sized by the label's height,
    centred on one line and squeezed rather than wrapped. */
class QvCLAF_MidiTrigDescripLabel : public QvCLAF_Base
{
public:
    QvCLAF_MidiTrigDescripLabel();
    ~QvCLAF_MidiTrigDescripLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_MidiTrigDescripLabel)
};
