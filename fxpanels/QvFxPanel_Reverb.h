#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the plate reverb. It has no size control: the free cell shows nested squares. */
class QvFxPanel_Reverb : public QvFxPanelBase
{
public:
    QvFxPanel_Reverb();
    ~QvFxPanel_Reverb() override;

    juce::ValueTree getStateTree() override;
    /** The knobs take their values at once and pass them to their parameters a message loop turn later. */
    void loadFromTree (const juce::ValueTree& tree) override;
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateEnabledState() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

private:
    juce::Array<juce::Slider*> knobs();

    juce::Slider preKnob, decayKnob, dampKnob, gainKnob;
    SnapSlider_Center dryWetKnob;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    const juce::StringArray paramIds { "fx_rev_onoff", "fx_rev_pre",  "fx_rev_dec",
                                       "fx_rev_damp",  "fx_rev_gain", "fx_rev_mix" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Reverb)
};
