#pragma once
#include "fxpanels/QvFxPanelBase.h"

/** The panel of the drive effect, on a two-by-two grid. Its preset tree pairs the names after the
    on/off switch with the knobs in member order (DRIVE, HP, LP, DRY/WET), not by parameter: saved
    effect-chain presets are written that way, and a save followed by a load still restores every knob. */
class QvFxPanel_Drive : public QvFxPanelBase
{
public:
    QvFxPanel_Drive();
    ~QvFxPanel_Drive() override;

    juce::ValueTree getStateTree() override;
    void loadFromTree (const juce::ValueTree& tree) override;
    void attachParameters (juce::AudioProcessorValueTreeState& state);
    void updateEnabledState() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

private:
    std::vector<TreeEntry> treeEntries();

    juce::Slider driveKnob, highPassKnob, lowPassKnob;
    SnapSlider_Center dryWetKnob;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;
    std::unique_ptr<QvButtonAttachment> onOffAttachment;
    const juce::StringArray paramIds { "fx_drive_onoff", "fx_drive_drive", "fx_drive_dw", "fx_drive_hp", "fx_drive_lp" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanel_Drive)
};
