#include "fxpanels/QvFxPanel_Delay.h"

#include "engine/fx/QvFxNode_Delay.h"

juce::String delaySyncName (double value)
{
    static const char* const names[] = { "1/128", "1/64T", "1/128D", "1/64",  "1/32T", "1/64D", "1/32", "1/16T",
                                         "1/32D", "1/16",  "1/8T",   "1/16D", "1/8",   "1/4T",  "1/8D", "1/4",
                                         "1/2T",  "1/4D",  "1/2",    "1/1T",  "1/2D",  "1/1" };
    constexpr auto last = (int) std::size (names) - 1;
    const auto scaled = value * 21.9999;
    // A NaN would make the index undefined; it reads as the shortest value.
    const auto k = scaled >= (double) last ? last : (scaled > 0.0 ? (int) scaled : 0);
    return names[k];
}

juce::String delayTimeText (float value, bool synced)
{
    if (synced)
        return delaySyncName (value);

    // The engine's own curve, so that the label reads the time the echoes arrive.
    const auto seconds = QvFxNode_Delay::freeTimeForControl (value);
    return juce::String ((int) std::floor (seconds * 1000.0f)) + " ms";
}

QvFxPanel_Delay::QvFxPanel_Delay() : QvFxPanelBase ("delay")
{
    const auto accent = (*palette)[QvColourPalette::fxDelay];

    setupFxKnob (timeLeftKnob, &fxKnobLook.get(), "TIME L", "Time Left  :  sets the delay time of left tap", accent);
    setupFxKnob (timeRightKnob, &fxKnobLook.get(), "TIME R", "Time Right  :  sets the delay time of right tap", accent);
    setupFxKnob (feedbackKnob, &fxKnobLook.get(), "FB", "Feedback  :  sets the feedback level", accent);
    setupFxKnob (hpKnob, &fxKnobLook.get(), "HP", "HP  :  sets the cutoff frequency of highpass filter", accent);
    setupFxKnob (lpKnob, &fxKnobLook.get(), "LP", "LP  :  sets the cutoff frequency of lowpass filter", accent);
    setupFxKnob (gainKnob, &fxKnobLook.get(), "GAIN", "Gain  :  sets the gain level of wet signal", accent);
    setupFxKnob (dryWetKnob, &fxKnobBiLook.get(), "DRY/WET", "Dry/Wet  :  sets the dry/wet balance", accent);
    timeLeftKnob.onValueChange = [this] { updateTimeLabel (true); };
    timeRightKnob.onValueChange = [this] { updateTimeLabel (false); };

    const char* names[] = { "timesync", "timesync", "xfb" };
    for (size_t i = 0; i < optionButtons.size(); ++i)
        setupOptionButton (optionButtons[i], names[i], accent);
    optionButtons[syncLeft].setTooltip ("Delay Time Sync Left  :  changes the delay time free/sync state");
    optionButtons[syncRight].setTooltip ("Delay Time Sync Right  :  changes the delay time free/sync state");
    optionButtons[crossFeedback].setTooltip ("Cross Feedback  :  changes the crossfeedback on/off state");
    optionButtons[syncLeft].onClick = [this] { updateTimeLabel (true); };
    optionButtons[syncRight].onClick = [this] { updateTimeLabel (false); };

    setupOnOffButton (onOffButton, &onOffLook.get());
    onOffButton.onClick = [this] { updateEnabledState(); };
    setOpaque (true);

    // Even unbound, the labels read what the knobs show rather than a bare "0".
    updateTimeLabel (true);
    updateTimeLabel (false);
}

QvFxPanel_Delay::~QvFxPanel_Delay() = default;

juce::Array<juce::Slider*> QvFxPanel_Delay::knobList()
{
    return { &timeLeftKnob, &timeRightKnob, &feedbackKnob, &hpKnob, &lpKnob, &gainKnob, &dryWetKnob };
}

std::vector<QvFxPanelBase::TreeEntry> QvFxPanel_Delay::treeEntries()
{
    const juce::Array<juce::Component*> widgets { &onOffButton, &timeLeftKnob, &timeRightKnob, &feedbackKnob,
                                                  &hpKnob, &lpKnob, &gainKnob, &optionButtons[syncLeft],
                                                  &optionButtons[syncRight], &optionButtons[crossFeedback], &dryWetKnob };
    return entriesFor (paramIds, widgets);
}

juce::ValueTree QvFxPanel_Delay::getStateTree()
{
    return writeTree (treeEntries());
}

void QvFxPanel_Delay::loadFromTree (const juce::ValueTree& tree)
{
    readTree (tree, treeEntries(), juce::sendNotificationAsync);
}

void QvFxPanel_Delay::attachParameters (juce::AudioProcessorValueTreeState& state)
{
    bindInOrder (state, { "fx_delay_onoff", "fx_delay_timel", "fx_delay_timer", "fx_delay_fb", "fx_delay_hp", "fx_delay_lp",
                          "fx_delay_gain", "fx_delay_mix" },
                 knobList(), onOffAttachment, knobAttachments);
    bind (optionAttachments[0], state, "fx_delay_timelsync", optionButtons[syncLeft]);
    bind (optionAttachments[1], state, "fx_delay_timersync", optionButtons[syncRight]);
    bind (optionAttachments[2], state, "fx_delay_fbx", optionButtons[crossFeedback]);

    // Whatever the attachments did or did not move, the labels read the bound values.
    updateTimeLabel (true);
    updateTimeLabel (false);
}

void QvFxPanel_Delay::updateEnabledState()
{
    enableWhileOn (knobList());
}

void QvFxPanel_Delay::updateTimeLabel (bool left)
{
    const auto side = left ? 0u : 1u;
    auto& knob = left ? timeLeftKnob : timeRightKnob;
    auto& sync = optionButtons[left ? syncLeft : syncRight];

    timeTexts[side] = delayTimeText ((float) knob.getValue(), sync.getToggleState());
    repaint (timeLabelAreas[side]);
}

void QvFxPanel_Delay::paint (juce::Graphics& g)
{
    fillAndDrawFrame (g, "DELAY", QvColourPalette::fxDelay);

    g.setColour ((*palette)[QvColourPalette::fxDelay]);
    for (const auto& area : timeLabelAreas)
        g.fillRect (area);

    g.setColour ((*palette)[QvColourPalette::light]);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.49f * (float) timeLabelAreas[0].getHeight()));
    for (size_t i = 0; i < timeLabelAreas.size(); ++i)
        g.drawFittedText (timeTexts[i], timeLabelAreas[i], juce::Justification::centred, 1, 0.3f);
}

void QvFxPanel_Delay::computeLayout()
{
    if (! layoutFrame())
        return;

    const auto panel = panelArea.toNearestInt();
    const auto px = panel.getX(), py = panel.getY(), pw = panel.getWidth(), ph = panel.getHeight();
    const auto headerCut = (int) (1.3f * headerArea.getHeight());
    const auto top = py + headerCut;
    const auto h2 = juce::jmax (0, ph - headerCut);

    const auto cw = juce::jmax (0, part (0.215f, pw));
    const auto ch = juce::jmax (0, part (0.35f, h2));
    const auto gx = part (0.02f, pw);
    const auto gy = part (0.05f, h2);

    const juce::Rectangle<int> first (px + (int) ((float) (pw - 3 * gx - 4 * cw) * 0.5f), top + juce::jmax (1, part (0.04f, h2)),
                                      cw, ch);
    for (int i = 0; i < 4; ++i)
        cellAreas.add (first.translated (i * (cw + gx), 0));

    buttonAreas.clearQuick();
    for (int i = 0; i < 3; ++i)
        buttonAreas.add ({ cellAreas[i + 1].getX() + part (0.08f, cw), cellAreas[i].getBottom() + gy,
                           juce::jmax (0, part (0.84f, cw)), juce::jmax (0, part (0.28f, ch)) });

    const auto y2 = buttonAreas[0].getBottom() + juce::jmax (2, gy);
    for (int i = 0; i < 4; ++i)
        cellAreas.add (cellAreas[i].withY (y2));

    // The labels sit by the panel's height, not by the cell they share.
    const juce::Rectangle<int> left (first.getX(), part (0.22f, getHeight()), cw, juce::jmax (0, part (0.6f, ch)));
    const auto right = left.translated (0, left.getHeight() + juce::jmax (2, part (0.07f, left.getHeight())));
    for (auto [index, label] : { std::pair (0, left), std::pair (1, right) })
    {
        const auto inset = part (0.1f, label.getHeight());
        timeLabelAreas[(size_t) index] = { label.getX() + inset, label.getY() + inset, juce::jmax (0, label.getWidth() - 2 * inset),
                                           juce::jmax (0, label.getHeight() - 2 * inset) };
    }
}

void QvFxPanel_Delay::resized()
{
    computeLayout();
    placeKnobs (knobList(), { 1, 2, 3, 4, 5, 6, 7 });

    for (size_t i = 0; i < optionButtons.size(); ++i)
        optionButtons[i].setBounds (buttonAreas[(int) i]);
}
