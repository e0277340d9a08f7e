#pragma once
#include "fxpanels/QvFxPanelBase.h"
#include "laf/QvCLAF_DryWetSlider.h"
#include <array>

/** The panel of the comb effect: four knobs in a row, an option switch under each, and a dry/wet
    slider along the bottom. The switch under DELAY ("none") toggles and does nothing else. */
class QvFxPanel_ModFX : public QvFxPanelBase
{
public:
    QvFxPanel_ModFX();
    ~QvFxPanel_ModFX() override;

    juce::ValueTree getStateTree() override;
    void loadFromTree (const juce::ValueTree& tree) override;
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateEnabledState() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    const juce::Array<juce::Rectangle<int>>& getButtonAreas() const noexcept { return buttonAreas; }
    juce::Rectangle<int> getDryWetArea() const noexcept { return dryWetArea; }

private:
    /** The four knobs, then the dry/wet slider. */
    juce::Array<juce::Slider*> sliders();
    std::vector<TreeEntry> treeEntries();

    QvCLAF_DryWetSlider dryWetLook; // first, so it outlives the slider

    juce::Array<juce::Rectangle<int>> buttonAreas;
    juce::Rectangle<int> dryWetArea;
    juce::Slider rateKnob, depthKnob, delayKnob, feedbackKnob;
    /** "wave", "width", "none" and "pol", one under each knob. */
    std::array<juce::TextButton, 4> optionButtons;
    juce::Slider dryWetSlider;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    std::array<std::unique_ptr<QvButtonAttachment>, 3> optionAttachments;
    const juce::StringArray paramIds { "fx_comb_onoff", "fx_comb_rate", "fx_comb_dep", "fx_comb_del", "fx_comb_fb",
                                       "fx_comb_wave",  "fx_comb_wid",  "fx_comb_fbp", "fx_comb_dw" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_ModFX)
};
