/*
 * Runs a panel of four knobs, four option switches and a horizontal dry/wet slider. Unlike a plain
 * knob grid, it computes its own layout: computeLayout() stores the knob cells, switch areas and
 * slider area, and resized() then applies them. The preset tree and the parameter binding cover
 * the same widgets, but each has its own ID order. Three of the switches have a parameter; the one
 * called "none" is neither saved nor bound.
 */
#include "fxpanels/QvFxPanel_ModFX.h"

namespace
{
// Indices into optionButtons, and so also the column of each switch; the names array in the
// constructor must keep this order.
enum Option
{
    wave,
    width,
    none,
    polarity
};
} // namespace

QvFxPanel_ModFX::QvFxPanel_ModFX() : QvFxPanelBase ("comb")
{
    const auto accent = (*palette)[QvColourPalette::fxModFx];
    const auto light = (*palette)[QvColourPalette::light];

    setupFxKnob (rateKnob, &fxKnobLook.get(), "RATE", "Rate  :  sets the modulation speed", accent);
    setupFxKnob (depthKnob, &fxKnobLook.get(), "DEPTH", "Depth  :  sets the modulation depth", accent);
    setupFxKnob (delayKnob, &fxKnobLook.get(), "DELAY", "Delay  :  sets the delay time", accent);
    setupFxKnob (feedbackKnob, &fxKnobLook.get(), "FB", "Feedback  :  sets the feedback level", accent);

    // The look draws each switch from its name and state; the text is never shown.
    const char* names[] = { "wave", "width", "none", "pol" };
    for (size_t i = 0; i < optionButtons.size(); ++i)
    {
        auto& button = optionButtons[i];
        addAndMakeVisible (button);
        button.setName (names[i]);
        button.setButtonText ("Text");
        button.setLookAndFeel (&fxButtonLook);
        button.setClickingTogglesState (true);
        // The switches that have a parameter get their tooltip after the loop; "none" keeps this
        // empty one.
        button.setTooltip ({});
        // On is the light colour and off the accent, both under the same dark text colour.
        button.setColour (juce::TextButton::buttonOnColourId, light);
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
        button.setColour (juce::TextButton::buttonColourId, accent);
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff121212));
    }
    optionButtons[wave].setTooltip ("Mod Waveform  :  switches modulation waveforms (sine/triangle)");
    optionButtons[width].setTooltip ("Width On/Off  :  toggles modulation offset on/off");
    optionButtons[polarity].setTooltip ("Feedback Polarity  :  changes feedback polarity(positive/negative)");

    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };

    addAndMakeVisible (dryWetSlider);
    dryWetSlider.setLookAndFeel (&dryWetLook);
    dryWetSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    // With no text box, the 80 by 20 size takes no room from the slider.
    dryWetSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 80, 20);
    dryWetSlider.setColour (juce::Slider::backgroundColourId, (*palette)[QvColourPalette::controlBackground]);
    dryWetSlider.setColour (juce::Slider::textBoxTextColourId, light.darker (0.97f));
    dryWetSlider.setColour (juce::Slider::thumbColourId, accent);
    dryWetSlider.setTooltip ("Dry/Wet  :  sets the dry/wet balance");

    setOpaque (true);
}

QvFxPanel_ModFX::~QvFxPanel_ModFX() = default;

juce::Array<juce::Slider*> QvFxPanel_ModFX::sliders()
{
    // The dry/wet slider comes last to meet "fx_comb_dw", the last ID given to bindInOrder;
    // resized() leaves it out of the knob cells.
    return { &rateKnob, &depthKnob, &delayKnob, &feedbackKnob, &dryWetSlider };
}

std::vector<QvFxPanelBase::TreeEntry> QvFxPanel_ModFX::treeEntries()
{
    // Runs parallel to paramIds, nine entries each, so a new ID needs its widget at the same
    // index. The switches stand between feedback and dry/wet here.
    const juce::Array<juce::Component*> widgets { &onOffButton, &rateKnob, &depthKnob, &delayKnob, &feedbackKnob,
                                                  &optionButtons[wave], &optionButtons[width],
                                                  &optionButtons[polarity], &dryWetSlider };
    std::vector<TreeEntry> entries;
    for (int i = 0; i < paramIds.size(); ++i)
        entries.push_back ({ paramIds[i], widgets[i], paramIds[i] });
    return entries;
}

juce::ValueTree QvFxPanel_ModFX::getStateTree()
{
    return writeTree (treeEntries());
}

void QvFxPanel_ModFX::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, treeEntries());
}

void QvFxPanel_ModFX::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    // paramIds cannot be used here: bindInOrder expects sliders only after the first ID, and
    // paramIds has the three switch IDs before "fx_comb_dw".
    bindInOrder (state, { "fx_comb_onoff", "fx_comb_rate", "fx_comb_dep", "fx_comb_del", "fx_comb_fb", "fx_comb_dw" },
                 sliders(), onOffAttachment, knobAttachments);
    bind (optionAttachments[0], state, "fx_comb_wave", optionButtons[wave]);
    bind (optionAttachments[1], state, "fx_comb_wid", optionButtons[width]);
    // The attachment index is 2 while the button index is 3, because "none" takes a button place
    // but no attachment.
    bind (optionAttachments[2], state, "fx_comb_fbp", optionButtons[polarity]);
}

void QvFxPanel_ModFX::updateEnabledState()
{
    // Only the sliders follow the on/off button; the option switches stay as they are.
    enableWhileOn (sliders());
}

void QvFxPanel_ModFX::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "COMB", QvColourPalette::fxModFx);
}

void QvFxPanel_ModFX::computeLayout()
{
    // With unchanged bounds all areas keep their values from the last pass.
    if (! layoutFrame())
        return;

    const auto content = getContentArea();
    const auto pw = content.panel.getWidth(), h2 = content.height;

    const auto cw = juce::jmax (0, part (0.215f, pw));
    const auto ch = juce::jmax (0, part (0.38f, h2));
    const auto gx = part (0.02f, pw);
    const auto gy = part (0.05f, h2);
    // Half of what four cells and three gaps leave over, which centres the row. For pw = 410, cw
    // is 88 and gx is 8, so dx = (410 - 24 - 352) / 2 = 17; the columns start at 17, 113, 209 and
    // 305, and the last ends at 393, 17 short of the edge.
    const auto dx = (pw - 3 * gx - 4 * cw) / 2;
    // Centres two rows of full cell height, though the switches below the knobs take only 0.3 of
    // that height.
    const auto dy = (h2 - 2 * ch - gy) / 2;
    const auto y = content.top + dy + juce::jmax (1, part (0.01f, h2));

    // layoutFrame() clears the knob cells but not this list; without the clear, resized() would go
    // on reading the first four areas of an older size.
    buttonAreas.clearQuick();
    for (int column = 0; column < 4; ++column)
    {
        const juce::Rectangle<int> cell (content.panel.getX() + dx + column * (cw + gx), y, cw, ch);
        cellAreas.add (cell);
        buttonAreas.add ({ cell.getX(), cell.getBottom() + gy, cell.getWidth(), juce::jmax (0, part (0.3f, cell.getHeight())) });
    }

    const auto w = getWidth(), h = getHeight();
    const auto side = part (0.13f, w);
    // The slider is measured against the whole component, not the content area, but starts below
    // the switches.
    const auto top = buttonAreas[0].getBottom() + juce::jmax (1, part (0.055f, h));
    const auto bottom = part (0.93f, h);
    // For h = 305, bottom is 283; switches ending at 240 give top = 240 + 16 = 256 and a height of
    // 27. If top passes bottom, the slider sits at bottom with height 0 instead of a negative one.
    dryWetArea = { side, juce::jmin (bottom, top), juce::jmax (0, w - 2 * side), juce::jmax (0, bottom - top) };
}

void QvFxPanel_ModFX::resized()
{
    // Has to come first, as the areas applied below are filled there.
    computeLayout();
    placeKnobs ({ &rateKnob, &depthKnob, &delayKnob, &feedbackKnob });

    for (size_t i = 0; i < optionButtons.size(); ++i)
        optionButtons[i].setBounds (buttonAreas[(int) i]);

    dryWetSlider.setBounds (dryWetArea);
}
