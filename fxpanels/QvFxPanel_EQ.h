#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the three-band EQ: each band's gain (centred) above its frequency. */
class QvFxPanel_EQ : public QvFxPanelBase
{
public:
    QvFxPanel_EQ();
    ~QvFxPanel_EQ() override;

    juce::ValueTree getStateTree() override;
    void loadFromTree (const juce::ValueTree& tree) override;
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateEnabledState() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

private:
    /** In knob order, which is also grid cell order. */
    juce::Array<juce::Slider*> knobs();

    SnapSlider_Center lowGainKnob, midGainKnob, highGainKnob;
    juce::Slider lowFreqKnob, midFreqKnob, highFreqKnob;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    const juce::StringArray paramIds { "fx_eq_onoff",   "fx_eq_logain", "fx_eq_midgain", "fx_eq_higain",
                                       "fx_eq_lofreq",  "fx_eq_midfreq", "fx_eq_hifreq" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_EQ)
};
