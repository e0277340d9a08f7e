#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The randomise tool: ten row toggles and the range knob. For now a placeholder that reads its
    choices from stepctrl. */
class QvTrenzo_RndPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_RndPanel();
    ~QvTrenzo_RndPanel() override;

    void paint (juce::Graphics& g) override;

    /** Sets the ten target toggles and the range from stepctrl. */
    void loadFromState (juce::AudioProcessorValueTreeState& state);

    bool isTargetOn (int row) const noexcept { return targets[(size_t) row]; }
    double getRange() const noexcept { return range; }

    static const juce::StringArray targetKeys;

private:
    std::array<bool, 10> targets {};
    double range = 1.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RndPanel)
};
