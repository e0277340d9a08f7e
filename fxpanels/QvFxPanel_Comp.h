/*
 * Declares a knob panel in which one knob order serves binding, presets and layout alike.
 */
#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the compressor. */
class QvFxPanel_Comp : public QvFxPanelBase
{
public:
    QvFxPanel_Comp();
    ~QvFxPanel_Comp() override;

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

    juce::Slider threshKnob, ratioKnob, gainKnob, attackKnob, releaseKnob;
    SnapSlider_Center dryWetKnob;
    /* Declared after the knobs, so the attachments are destroyed first, while their sliders still
       exist. */
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    /* The on/off ID comes first, then one ID per knob in the order of knobs(); reordering one list
       alone would bind knobs to the wrong parameters. */
    const juce::StringArray paramIds { "fx_comp_onoff", "fx_comp_thresh", "fx_comp_ratio", "fx_comp_gain",
                                       "fx_comp_atk",   "fx_comp_rel",    "fx_comp_dw" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Comp)
};
