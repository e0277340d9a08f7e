#include "fxpanels/QvFxPanel_Lofi.h"

#include "core/QvParamClamp.h"

QvFxPanel_Lofi::QvFxPanel_Lofi() : QvFxPanelBase ("lofi")
{
    addAndMakeVisible (modeSelector);

    const auto accent = (*palette)[QvColourPalette::fxLofi];
    setupFxKnob (bitKnob, &fxKnobLook.get(), "BIT", "Bit Depth  :  sets the bit depth", accent);
    setupFxKnob (gainKnob, &fxKnobLook.get(), "GAIN", "Gain :  sets the gain level of wet signal", accent);
    setupFxKnob (hpKnob, &fxKnobLook.get(), "HP", "HP  :  sets the cutoff freq of highpass filter", accent);
    setupFxKnob (lpKnob, &fxKnobLook.get(), "LP", "LP  :  sets the cutoff freq of lowpass filter", accent);
    setupFxKnob (dryWetKnob, &fxKnobBiLook.get(), "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", accent);

    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    setOpaque (true);
}

QvFxPanel_Lofi::~QvFxPanel_Lofi() = default;

juce::Array<juce::Slider*> QvFxPanel_Lofi::knobList()
{
    return { &bitKnob, &gainKnob, &hpKnob, &lpKnob, &dryWetKnob };
}

juce::StringArray QvFxPanel_Lofi::onOffAndKnobIds() const
{
    auto ids = paramIds;
    ids.removeString (modeId);
    return ids;
}

std::vector<QvFxPanelBase::TreeEntry> QvFxPanel_Lofi::knobEntries()
{
    return onOffAndKnobs (onOffAndKnobIds(), knobList());
}

juce::ValueTree QvFxPanel_Lofi::getStateTree()
{
    const auto values = writeTree (knobEntries());
    // The poll may just have moved the mode; the buttons would show it only a loop turn later.
    modeSelector.handleUpdateNowIfNeeded();

    // The mode goes second, as the button index rather than the parameter's value.
    juce::ValueTree tree (getTag());
    for (const auto& id : paramIds)
        tree.setProperty (id, id == modeId ? juce::var (modeSelector.getCurrentMode()) : values[id], nullptr);
    return tree;
}

void QvFxPanel_Lofi::loadFromTree (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return;

    auto entries = knobEntries();
    const std::vector<TreeEntry> onOff (entries.begin(), entries.begin() + 1);
    entries.erase (entries.begin());

    readTree (tree, onOff);
    // A lit button still waiting for the host's latest mode would take the stored one as no change.
    modeSelector.handleUpdateNowIfNeeded();
    // A button that is already lit sends nothing; another one's click writes the parameter.
    const auto k = (int) QvParamClamp::forParameter (modeId, tree.getProperty (modeId));
    modeSelector.modeButtons[(size_t) juce::jlimit (0, 3, k)].setToggleState (true, juce::sendNotificationSync);
    readTree (tree, entries);
}

void QvFxPanel_Lofi::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    bindInOrder (state, onOffAndKnobIds(), knobList(), onOffAttachment, knobAttachments);
    modeSelector.attachParameter (state);
    updateEnabledState();
}

void QvFxPanel_Lofi::updateEnabledState()
{
    enableWhileOn (knobList());
}

void QvFxPanel_Lofi::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "LOFI", QvColourPalette::fxLofi);
}

void QvFxPanel_Lofi::computeLayout()
{
    if (layoutFrame())
        layoutKnobGrid (3, 0.3f);
}

void QvFxPanel_Lofi::resized()
{
    computeLayout();
    placeKnobs (knobList(), { 1, 2, 3, 4, 5 });
    modeSelector.setBounds (cellAreas.isEmpty() ? juce::Rectangle<int>() : cellAreas[0]);
}
