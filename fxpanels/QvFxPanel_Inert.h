#pragma once
#include "fxpanels/QvFxPanelBase.h"
#include <array>

/** A panel for an effect the chain does not have: six knobs on the three-by-two grid and an on/off
    button, all bound to nothing. It has no preset tree and no enabled state, and the effect page
    never shows it. */
class QvFxPanel_Inert : public QvFxPanelBase
{
public:
    /** `fill` paints the background before the frame. */
    QvFxPanel_Inert (juce::String title, int accentSlot, const std::array<const char*, 6>& captions, bool fill);
    ~QvFxPanel_Inert() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

private:
    juce::Array<juce::Slider*> getKnobs();

    const juce::String title;
    const int accentSlot;
    const bool fill;
    std::array<juce::Slider, 6> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Inert)
};
