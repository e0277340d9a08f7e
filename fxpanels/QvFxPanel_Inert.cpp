/*
 * Builds and lays out six captioned knobs and an on/off button from constructor arguments alone,
 * with no parameter binding. Title, accent slot and fill choice are kept because paint() needs
 * them again on each redraw.
 */
#include "fxpanels/QvFxPanel_Inert.h"

QvFxPanel_Inert::QvFxPanel_Inert (juce::String panelTitle, int accent, const std::array<const char*, 6>& captions,
                                  bool fillBackground)
    : QvFxPanelBase ({}), title (std::move (panelTitle)), accentSlot (accent), fill (fillBackground)
{
    // Knobs and captions are both arrays of six, so one index serves both, and it is also the grid
    // cell.
    for (size_t i = 0; i < knobs.size(); ++i)
        setupFxKnob (knobs[i], &fxKnobLook.get(), captions[i], {}, (*palette)[accentSlot]);

    setupOnOffButton (onOffButton, &onOffLook.get());
    setOpaque (true);
}

QvFxPanel_Inert::~QvFxPanel_Inert() = default;

juce::Array<juce::Slider*> QvFxPanel_Inert::getKnobs()
{
    juce::Array<juce::Slider*> list;
    for (auto& knob : knobs)
        list.add (&knob);
    return list;
}

void QvFxPanel_Inert::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, title, accentSlot, fill);
}

void QvFxPanel_Inert::computeLayout()
{
    if (layoutFrame())
        layoutKnobGrid (3, 0.3f);
}

void QvFxPanel_Inert::resized()
{
    computeLayout();
    placeKnobs (getKnobs());
}
