/*
 * Runs a four-knob panel that keeps three separate knob orders. Binding pairs each knob with its
 * own parameter, the preset tree pairs property names with knobs through treeEntries(), and
 * resized() lists the knobs by grid cell. Saving and loading must share the same entries, since
 * the names alone do not tell which knob a value belongs to.
 */
#include "fxpanels/QvFxPanel_Drive.h"

QvFxPanel_Drive::QvFxPanel_Drive() : QvFxPanelBase ("drive")
{
    const auto accent = (*palette)[QvColourPalette::fxDrive];
    setupFxKnob (driveKnob, &fxKnobLook.get(), "DRIVE", "Drive  :  sets the amount of distortion", accent);
    setupFxKnob (dryWetKnob, &fxKnobBiLook.get(), "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", accent);
    setupFxKnob (highPassKnob, &fxKnobLook.get(), "HP", "High Pass  :  sets the cutoff of the high-pass filter", accent);
    setupFxKnob (lowPassKnob, &fxKnobLook.get(), "LP", "Low Pass  :  sets the cutoff of the low-pass filter", accent);
    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    setOpaque (true);
}

QvFxPanel_Drive::~QvFxPanel_Drive() = default;

// The second field decides which knob is written and read, the third whose default and limits
// apply. A high-pass knob at 200 is saved as "fx_drive_dw" = 200; on loading, that value returns
// to highPassKnob and is limited as "fx_drive_hp", not as a dry/wet amount.
std::vector<QvFxPanelBase::TreeEntry> QvFxPanel_Drive::treeEntries()
{
    // Each stored value is read by the parameter of the knob it lands on.
    return { { "fx_drive_onoff", &onOffButton, "fx_drive_onoff" },
             { "fx_drive_drive", &driveKnob, "fx_drive_drive" },
             { "fx_drive_dw", &highPassKnob, "fx_drive_hp" },
             { "fx_drive_hp", &lowPassKnob, "fx_drive_lp" },
             { "fx_drive_lp", &dryWetKnob, "fx_drive_dw" } };
}

juce::ValueTree QvFxPanel_Drive::getStateTree()
{
    return writeTree (treeEntries());
}

void QvFxPanel_Drive::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, treeEntries());
}

void QvFxPanel_Drive::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // Here the IDs do name the knobs' own parameters: highPassKnob, at index 1, takes the ID at
    // index 2, "fx_drive_hp".
    bindInOrder (state, { "fx_drive_onoff", "fx_drive_drive", "fx_drive_hp", "fx_drive_lp", "fx_drive_dw" },
                 { &driveKnob, &highPassKnob, &lowPassKnob, &dryWetKnob }, onOffAttachment, knobAttachments);
}

void QvFxPanel_Drive::updateEnabledState()
{
    enableWhileOn ({ &driveKnob, &highPassKnob, &lowPassKnob, &dryWetKnob });
}

void QvFxPanel_Drive::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "DRIVE", QvColourPalette::fxDrive);
}

void QvFxPanel_Drive::computeLayout()
{
    if (layoutFrame())
        layoutKnobGrid (2, 0.45f);
}

void QvFxPanel_Drive::resized()
{
    computeLayout();
    // Cells fill row by row, so DRIVE and DRY/WET stand on top with HP and LP below; this order
    // affects only the placing.
    placeKnobs ({ &driveKnob, &dryWetKnob, &highPassKnob, &lowPassKnob });
}
