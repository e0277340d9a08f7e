/*
 * Runs the randomise tool: its buttons and range knob act through the editor found above the
 * panel, while loadFromState() fills in the toggles and the range. Both buttons go through
 * randomise(), which asks for the step change first and queues the arranger's refresh for
 * afterwards.
 */
#include "patterns/QvTrenzo_RndPanel.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

using QvLayout::part;

const juce::StringArray QvTrenzo_RndPanel::targetKeys { "rndtarget_slice", "rndtarget_onoff", "rndtarget_div",
                                                        "rndtarget_shape", "rndtarget_rev", "rndtarget_pitch",
                                                        "rndtarget_prob", "rndtarget_atk", "rndtarget_gate",
                                                        "rndtarget_lev" };

QvTrenzo_RndPanel::QvTrenzo_RndPanel()
{
    const auto accent = (*palette)[QvColourPalette::toolRnd];

    setUpTargetToggles (targetToggles, targetKeys, tickLook.get());

    setUpNumberBox (rangeKnob, numberLook.get(), "RndRange", {}, 0.01, juce::Colour (0xff505050));
    // Each change of the range is handed to the editor under the same key that loadFromState()
    // reads. With no editor found, the change stays in the knob.
    rangeKnob.onValueChange = [this]
    {
        if (auto* editor = findEditor())
            editor->setStepCtrlProperty ("rndrange", (float) rangeKnob.getValue());
    };

    setUpActionButton (rndButton, "Rnd", accent, true, buttonLook.get());
    setUpActionButton (resetButton, "Reset", accent, true, buttonLook.get());
    rndButton.onClick = [this] { randomise (0); };
    resetButton.onClick = [this] { randomise (1); };
}

QvTrenzo_RndPanel::~QvTrenzo_RndPanel()
{
    for (auto& toggle : targetToggles)
        toggle.setLookAndFeel (nullptr);
    for (auto* c : std::initializer_list<juce::Component*> { &rndButton, &resetButton, &rangeKnob })
        c->setLookAndFeel (nullptr);
}

void QvTrenzo_RndPanel::loadFromState (juce::AudioProcessorValueTreeState& state)
{
    loadToggles (targetToggles, targetKeys, state);
    // A missing stepctrl gives an invalid tree, whose getProperty() returns the default, so the
    // range falls back to 1.0. Loading sends no notification, as that would run onValueChange and
    // write the value straight back.
    const auto stepctrl = state.state.getChildWithName ("stepctrl");
    rangeKnob.setValue ((double) stepctrl.getProperty ("rndrange", 1.0), juce::dontSendNotification);
}

void QvTrenzo_RndPanel::randomise (int mode)
{
    if (auto* editor = findEditor())
        editor->randomiseSteps (mode);

    // The refresh runs after the click has returned, and several quick calls end in one refresh.
    // It is queued even when no editor was found.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void QvTrenzo_RndPanel::handleAsyncUpdate()
{
    refreshArrangerAbove();
}

void QvTrenzo_RndPanel::computeLayout()
{
    if (! layoutFrame())
        return;

    const auto block = layoutToggles (toggleAreas);
    const auto a = block.a, v = block.v;

    // The knob hangs below toggleAreas[4], so layoutToggles() has to run first. The same inset on
    // both sides centres it across v.
    const auto knobInset = part (0.07f, v);
    knobArea = { block.x0 + knobInset, toggleAreas[4].getBottom() + juce::jmax (1, part (0.08f, a)),
                 juce::jmax (0, v - 2 * knobInset), part (0.1f, getHeight()) };

    layoutButtonPair (buttonAreas, block, 0.05f, knobArea.getBottom() + juce::jmax (1, part (0.09f, a)),
                      part (0.94f, getHeight()));
}

void QvTrenzo_RndPanel::resized()
{
    computeLayout();
    for (int t = 0; t < numTargets; ++t)
        targetToggles[(size_t) t].setBounds (toggleAreas[(size_t) t]);
    rangeKnob.setBounds (knobArea);
    rndButton.setBounds (buttonAreas[0]);
    resetButton.setBounds (buttonAreas[1]);
}

void QvTrenzo_RndPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    drawFrameAndTitle (g, frameArea, titleArea, "RANDOMIZE", colours[QvColourPalette::toolRnd], colours[QvColourPalette::light]);
}
