/*
 * Joins six knobs and an on/off button to the shared helpers of the base class. The list from
 * knobs() sets the order for binding, for the preset tree and for the grid cells, so a change to
 * it touches all three. The enabled state is refreshed on each click of the button and again at
 * the end of binding.
 */
#include "fxpanels/QvFxPanel_Comp.h"

QvFxPanel_Comp::QvFxPanel_Comp() : QvFxPanelBase ("comp")
{
    const auto accent = (*palette)[QvColourPalette::fxComp];
    setupFxKnob (threshKnob, &fxKnobLook.get(), "THRESH", "Thresh  :  sets the threshold level", accent);
    setupFxKnob (ratioKnob, &fxKnobLook.get(), "RATIO", "Ratio  :  sets the compression ratio", accent);
    setupFxKnob (gainKnob, &fxKnobLook.get(), "GAIN", "Gain  :  sets the output gain level", accent);
    setupFxKnob (attackKnob, &fxKnobLook.get(), "ATTACK", "Attack  :  sets the attack time", accent);
    setupFxKnob (releaseKnob, &fxKnobLook.get(), "RELEASE", "Release  :  sets the release time", accent);
    setupFxKnob (dryWetKnob, &fxKnobBiLook.get(), "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", accent);
    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    // JUCE skips painting what lies behind an opaque component, so paint relies on the background
    // fill that fillAndDrawFrame does by default.
    setOpaque (true);
}

QvFxPanel_Comp::~QvFxPanel_Comp() = default;

juce::Array<juce::Slider*> QvFxPanel_Comp::knobs()
{
    // Knob i pairs with paramIds[i + 1], as entry 0 is the on/off switch: ratioKnob at 1 takes
    // paramIds[2], "fx_comp_ratio".
    return { &threshKnob, &ratioKnob, &gainKnob, &attackKnob, &releaseKnob, &dryWetKnob };
}

juce::ValueTree QvFxPanel_Comp::getStateTree()
{
    return writeTree (onOffAndKnobs (paramIds, knobs()));
}

void QvFxPanel_Comp::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, onOffAndKnobs (paramIds, knobs()));
}

void QvFxPanel_Comp::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    bindInOrder (state, paramIds, knobs(), onOffAttachment, knobAttachments);
}

void QvFxPanel_Comp::updateEnabledState()
{
    enableWhileOn (knobs());
}

void QvFxPanel_Comp::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "COMPRESSOR", QvColourPalette::fxComp);
}

void QvFxPanel_Comp::computeLayout()
{
    // With unchanged bounds the cells of the last pass still stand, so the grid is not built
    // again.
    if (layoutFrame())
        layoutKnobGrid (3, 0.3f);
}

void QvFxPanel_Comp::resized()
{
    computeLayout();
    placeKnobs (knobs());
}
