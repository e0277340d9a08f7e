#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The footer's pattern page: the 24 pattern buttons and the chainer. For now an empty
    placeholder that keeps the chainer position. */
class QvTrenzo_Footer_PatternPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_Footer_PatternPanel (juce::AudioProcessorValueTreeState& state, juce::Value chainerPosition);
    ~QvTrenzo_Footer_PatternPanel() override;

    void paint (juce::Graphics& g) override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    juce::Value chainerPositionValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_Footer_PatternPanel)
};
