#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The rotate tool: ten row toggles. For now a placeholder that reads its choices from stepctrl. */
class QvTrenzo_RotPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_RotPanel();
    ~QvTrenzo_RotPanel() override;

    void paint (juce::Graphics& g) override;

    /** Sets the ten rotate toggles from stepctrl. */
    void loadFromState (juce::AudioProcessorValueTreeState& state);

    bool isRowOn (int row) const noexcept { return rows[(size_t) row]; }

    static const juce::StringArray rowKeys;

private:
    std::array<bool, 10> rows {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RotPanel)
};
