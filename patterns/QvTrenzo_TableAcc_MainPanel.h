#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The table and accent page. For now an empty placeholder. */
class QvTrenzo_TableAcc_MainPanel : public QvTrenzo_GuiBase
{
public:
    explicit QvTrenzo_TableAcc_MainPanel (juce::AudioProcessorValueTreeState& state);
    ~QvTrenzo_TableAcc_MainPanel() override;

    void paint (juce::Graphics& g) override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_TableAcc_MainPanel)
};
