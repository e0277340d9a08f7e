#pragma once
#include "fxpanels/LofiModeButton.h"
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the lo-fi effect: the mode selector in the top-left cell, then BIT, GAIN, HP, LP
    and DRY/WET. Its tree holds the mode as the lit button's index. */
class QvFxPanel_Lofi : public QvFxPanelBase
{
public:
    QvFxPanel_Lofi();
    ~QvFxPanel_Lofi() override;

    juce::ValueTree getStateTree() override;
    /** Lights the stored mode's button, whose click sets the parameter. */
    void loadFromTree (const juce::ValueTree& tree) override;
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    /** The knobs wait while the effect is off; the mode buttons always work. */
    void updateEnabledState() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    LofiModeButton& getModeSelector() noexcept { return modeSelector; }

private:
    /** BIT, GAIN, HP, LP, then DRY/WET. */
    juce::Array<juce::Slider*> knobList();
    juce::StringArray onOffAndKnobIds() const;
    /** The on/off button and the knobs; the mode is stored by its own rule. */
    std::vector<TreeEntry> knobEntries();

    static constexpr const char* modeId = "fx_lofi_mode";

    LofiModeButton modeSelector;
    juce::Slider bitKnob, gainKnob, hpKnob, lpKnob;
    SnapSlider_Center dryWetKnob;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    const juce::StringArray paramIds { "fx_lofi_onoff", "fx_lofi_mode", "fx_lofi_bit", "fx_lofi_gain",
                                       "fx_lofi_hp",    "fx_lofi_lp",   "fx_lofi_dw" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Lofi)
};
