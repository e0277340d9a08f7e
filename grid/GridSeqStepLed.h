#pragma once
#include "engine/QvConstants.h"
#include "laf/QvCLAF_StepPosLabel.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <array>

/** The sixteen numbered step lights over the grid's cells: the step the sequencer plays is lit.
    The current-step value is set from the audio side; its changes are collapsed once more through
    the updater, so a burst of steps costs one update that shows the latest. While the grid is
    disabled (the arranger shows in its place) the lights are left as they are. */
class GridSeqStepLed : public QvTrenzo_GuiBase
{
public:
    /** The lit light's background. */
    static constexpr juce::uint32 litColour = 0xffff8000;

    explicit GridSeqStepLed (juce::Value currentStep);
    ~GridSeqStepLed() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void valueChanged (juce::Value&) override;
    void handleAsyncUpdate() override;

    /** The background light `step` shows when it is not lit: the first of each group of four dark. */
    juce::Colour groupBackground (int step) const;
    juce::Colour groupText (int step) const;

    juce::Label& getLight (int step) noexcept { return lights[(size_t) step]; }
    const juce::Array<juce::Rectangle<int>>& getLightAreas() const noexcept { return lightAreas; }
    int getLitStep() const noexcept { return litStep; }

private:
    QvCLAF_StepPosLabel lightLook; // before the lights, which draw with it
    juce::Array<juce::Rectangle<int>> lightAreas;
    juce::Value currentStep;
    int litStep = -1;
    std::array<juce::Label, qv::numSteps> lights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridSeqStepLed)
};
