#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The step grid: eleven rows of sixteen steps with their step lights. For now a placeholder
    that keeps the playing-step value and what the unit panel hands it. */
class QvTrenzo_GridSeqMain : public QvTrenzo_GuiBase
{
public:
    explicit QvTrenzo_GridSeqMain (juce::Value currentStep);
    ~QvTrenzo_GridSeqMain() override;

    void paint (juce::Graphics& g) override;

    /** The rows attach their controls to the parameters. */
    void attachAll (juce::AudioProcessorValueTreeState& state);
    /** Steps outside start .. start + size - 1 are dimmed and disabled. */
    void setActiveRange (int start, int size);

    bool isAttached() const noexcept { return attached; }
    juce::Range<int> getActiveRange() const noexcept { return activeRange; }

private:
    juce::Value currentStepValue;
    bool attached = false;
    juce::Range<int> activeRange { 0, 16 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_GridSeqMain)
};
