#pragma once
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_RndRstButton.h"
#include "laf/QvCLAF_TickButton.h"
#include "patterns/QvRndSetallRotDup_Base.h"

/** RANDOMIZE: ten row toggles and the spread knob; "Rnd" draws new values for the ticked rows,
    "Reset" gives them their defaults, each as one undo step. Toggles and spread live in
    `stepctrl`, so they outlast the panel. */
class QvTrenzo_RndPanel : public QvRndSetallRotDup_Base
{
public:
    QvTrenzo_RndPanel();
    ~QvTrenzo_RndPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void handleAsyncUpdate() override;

    /** Sets the ten target toggles and the range from stepctrl. */
    void loadFromState (juce::AudioProcessorValueTreeState& state);

    bool isTargetOn (int row) const noexcept { return targetToggles[(size_t) row].getToggleState(); }
    double getRange() const                  { return rangeKnob.getValue(); }

    juce::ToggleButton& getTargetToggle (int row) noexcept { return targetToggles[(size_t) row]; }
    juce::TextButton& getRndButton() noexcept              { return rndButton; }
    juce::TextButton& getResetButton() noexcept            { return resetButton; }
    juce::Slider& getRangeKnob() noexcept                  { return rangeKnob; }

    static const juce::StringArray targetKeys;

private:
    void randomise (int mode);

    juce::SharedResourcePointer<QvCLAF_TickButton> tickLook;
    juce::SharedResourcePointer<QvCLAF_NumbBoxSlider> numberLook;
    juce::SharedResourcePointer<QvCLAF_RndRstButton> buttonLook;
    ToggleAreas toggleAreas;
    std::array<juce::Rectangle<int>, 2> buttonAreas;
    juce::Rectangle<int> knobArea;
    Toggles targetToggles;
    juce::TextButton rndButton, resetButton;
    juce::Slider rangeKnob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RndPanel)
};
