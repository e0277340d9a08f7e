/*
 * Builds the reverb panel from five knobs and an on/off button, ties them to parameters and draws
 * nested squares in the free cell of its grid. knobs() is the one list behind saving, loading,
 * binding, enabling and placing. Where it is paired with paramIds, whose first entry is the
 * button's, both must keep the same order. resized() computes the layout before the knobs are
 * placed.
 */
#include "fxpanels/QvFxPanel_Reverb.h"

QvFxPanel_Reverb::QvFxPanel_Reverb() : QvFxPanelBase ("reverb")
{
    const auto accent = (*palette)[QvColourPalette::fxReverb];
    setupFxKnob (preKnob, &fxKnobLook.get(), "PRE", "Pre Delay  :  sets the pre delay time", accent);
    setupFxKnob (decayKnob, &fxKnobLook.get(), "DECAY", "Decay  :  ", accent);
    setupFxKnob (dampKnob, &fxKnobLook.get(), "HIDAMP", "HiDump  :  ", accent);
    setupFxKnob (gainKnob, &fxKnobLook.get(), "GAIN", "Gain  :  sets the gain level of wet signal", accent);
    setupFxKnob (dryWetKnob, &fxKnobBiLook.get(), "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", accent);
    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    setOpaque (true);
}

QvFxPanel_Reverb::~QvFxPanel_Reverb() = default;

juce::Array<juce::Slider*> QvFxPanel_Reverb::knobs()
{
    // Follows paramIds after its first entry, and the cell numbers in resized() follow this order:
    // preKnob goes to cell 0, decayKnob to cell 2.
    return { &preKnob, &decayKnob, &dampKnob, &gainKnob, &dryWetKnob };
}

juce::ValueTree QvFxPanel_Reverb::getStateTree()
{
    return writeTree (onOffAndKnobs (paramIds, knobs()));
}

void QvFxPanel_Reverb::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, onOffAndKnobs (paramIds, knobs()), juce::sendNotificationAsync);
}

void QvFxPanel_Reverb::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    bindInOrder (state, paramIds, knobs(), onOffAttachment, knobAttachments);
}

void QvFxPanel_Reverb::updateEnabledState()
{
    // The on/off button is not in knobs(), so switching the effect off does not hand over the
    // control that switches it on again.
    enableWhileOn (knobs());
}

void QvFxPanel_Reverb::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "REVERB", QvColourPalette::fxReverb);

    g.setColour ((*palette)[QvColourPalette::fxReverb]);
    // Cell 1 is the one resized() leaves without a knob; with no such cell computed yet, an empty
    // one stands in.
    const auto cell = cellAreas.size() > 1 ? cellAreas[1] : juce::Rectangle<int>();
    const auto border = part (0.1f, cell.getWidth());
    juce::Rectangle<int> square (cell.getX() + border, cell.getY() + border, juce::jmax (0, cell.getWidth() - 2 * border),
                                 juce::jmax (0, cell.getHeight() - 2 * border));
    const auto step = part (0.03f, square.getWidth());
    // Outlines a pixel apart make one solid band; on a small editor twenty of them filled the
    // whole square in the accent. Such a band stops a third of the way in, leaving the middle free.
    const auto moreOutlines = step == 1 ? juce::jmin (20, square.getWidth() / 3) : 20;

    // This outline comes on top of moreOutlines: a 30-pixel square with step 1 gets 1 + 10
    // outlines, which leave 8 pixels free in the middle.
    g.drawRect (square, 1);
    for (int i = 0; i < moreOutlines; ++i)
    {
        // Both sides move in by step, so the size drops by twice that and stops at 0 instead of
        // turning negative.
        square = { square.getX() + step, square.getY() + step, juce::jmax (0, square.getWidth() - 2 * step),
                   juce::jmax (0, square.getHeight() - 2 * step) };
        g.drawRect (square, 1);
    }
}

void QvFxPanel_Reverb::computeLayout()
{
    if (layoutFrame())
        layoutKnobGrid (3, 0.3f);
}

void QvFxPanel_Reverb::resized()
{
    computeLayout();
    // The top middle cell stays free for the picture.
    placeKnobs (knobs(), { 0, 2, 3, 4, 5 });
}
