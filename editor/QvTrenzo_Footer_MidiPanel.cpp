/*
 * Builds the trigger page and keeps its switches in step with the state tree. Changes travel one
 * way at a time: a click on the power button goes to the editor, while refreshFromState() brings
 * stored values back to the buttons silently. The host's table row supplies both the keyboard's
 * lowest key and the octave in the help text, so the two agree. Layout runs from left to right,
 * each column starting from the right edge of the one before.
 */
#include "editor/QvTrenzo_Footer_MidiPanel.h"

#include "core/QvHostTypeSeam.h"
#include "core/QvMidiTrigHostTable.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

namespace
{
// Looks the host up on each call and keeps nothing, so it can already be used in the constructor's
// initialiser list.
QvMidiTrigHostTable::Row hostRow()
{
    return QvMidiTrigHostTable::forHost (QvHostTypeSeam::current().getHostType());
}
} // namespace

QvTrenzo_Footer_MidiPanel::QvTrenzo_Footer_MidiPanel (juce::AudioProcessorValueTreeState& state,
                                                      juce::MidiKeyboardState& keyboardState)
    : modeButtons (state),
      keyPanel (keyboardState, hostRow().lowestKey)
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const auto grey = colours[QvColourPalette::panelGrey];

    auto setUpLabel = [&] (juce::Label& label, juce::LookAndFeel& look)
    {
        addAndMakeVisible (label);
        label.setLookAndFeel (&look);
        label.setEditable (false, false, false);
        label.setOpaque (true);
        label.setColour (juce::Label::backgroundColourId, grey);
        label.setColour (juce::Label::textColourId, light);
    };

    setUpLabel (title, titleLook.get());
    title.setText ("MIDI TRIG", juce::dontSendNotification);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&powerLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Midi Trig On/Off  :  toggles the midi trig mode on/off");
    powerButton.setColour (juce::TextButton::buttonColourId, grey);
    powerButton.setColour (juce::TextButton::buttonOnColourId, grey);
    powerButton.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::controlBackground].darker (0.3f));
    powerButton.setColour (juce::TextButton::textColourOnId, light);
    // Runs before onClick is set and after the mode buttons exist, since it updates those as well.
    refreshFromState (state);
    powerButton.onClick = [this] { powerClicked(); };

    setUpLabel (modeCaption, captionLook.get());
    modeCaption.setText ("Mode", juce::dontSendNotification);

    addAndMakeVisible (modeButtons);

    setUpLabel (helpText, helpLook.get());
    helpText.setText (QvMidiTrigHostTable::helpText (hostRow().octave), juce::dontSendNotification);

    addAndMakeVisible (keyPanel);
    setOpaque (true);
}

QvTrenzo_Footer_MidiPanel::~QvTrenzo_Footer_MidiPanel()
{
    // The mode buttons and the key panel are not listed because this class gives them no look.
    for (auto* c : std::initializer_list<juce::Component*> { &title, &powerButton, &modeCaption, &helpText })
        c->setLookAndFeel (nullptr);
}

void QvTrenzo_Footer_MidiPanel::refreshFromState (juce::AudioProcessorValueTreeState& state)
{
    // A missing "uistate" child yields an invalid tree, whose getProperty() returns the default,
    // so both a missing child and a missing property read as off. Any number above zero counts as
    // on.
    const auto on = (double) state.state.getChildWithName ("uistate").getProperty ("miditrig_onoff", 0.0) > 0.0;
    // Sent without notification so that a restore is not passed on as a new change.
    powerButton.setToggleState (on, juce::dontSendNotification);
    modeButtons.refreshFromState (state);
}

// Passes the state after the click as 1 or 0. With no editor above the panel, the button flips but
// nothing is told.
void QvTrenzo_Footer_MidiPanel::powerClicked()
{
    if (auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>())
        editor->setMidiTrigOnOff (powerButton.getToggleState() ? 1.0f : 0.0f);
}

void QvTrenzo_Footer_MidiPanel::computeLayout()
{
    // The stored bounds act as the key for the rectangles: same size, same result, so nothing is
    // recomputed.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();

    const auto w = getWidth();
    const auto h = getHeight();

    const auto titleTop = part (0.1f, h);
    const auto titleBottom = part (0.48f, h);
    // Taking the smaller of top and bottom, with a height of at least zero, collapses the area at
    // its bottom edge when there is no room, instead of letting it run past. The power, mode and
    // keyboard areas use the same pattern.
    titleArea = { part (0.02f, w), juce::jmin (titleTop, titleBottom), juce::jmax (part (0.1f, w), 0),
                  juce::jmax (titleBottom - titleTop, 0) };

    // The inset is taken from both sides, which centres the button under the title. With a panel
    // of 1000 by 100 the title is 100 wide and starts at 20, so the button is about 48 wide and
    // starts at 46.
    const auto powerInset = part (0.26f, titleArea.getWidth());
    const auto powerTop = titleArea.getBottom() + juce::jmax (part (0.25f, titleArea.getHeight()), 1);
    const auto powerBottom = part (0.91f, h);
    powerArea = { titleArea.getX() + powerInset, juce::jmin (powerTop, powerBottom),
                  juce::jmax (titleArea.getWidth() - 2 * powerInset, 0), juce::jmax (powerBottom - powerTop, 0) };

    // Two pixels smaller than the title each way. Its position and size derive from the title, so
    // changing the title's width also shifts the mode buttons, the help text and the keyboard.
    modeCaptionArea = { titleArea.getRight() + juce::jmax (part (0.25f, titleArea.getWidth()), 1), part (0.12f, h),
                        juce::jmax (titleArea.getWidth() - 2, 0), juce::jmax (titleArea.getHeight() - 2, 0) };

    const auto buttonsTop = modeCaptionArea.getBottom() + juce::jmax (part (0.12f, modeCaptionArea.getHeight()), 1);
    const auto buttonsBottom = part (0.85f, h);
    modeButtonsArea = { modeCaptionArea.getX(), juce::jmin (buttonsTop, buttonsBottom), modeCaptionArea.getWidth(),
                        juce::jmax (buttonsBottom - buttonsTop, 0) };

    const auto gap = juce::jmax (part (0.05f, w), 1);
    const auto helpMargin = part (0.06f, h);
    helpArea = { modeButtonsArea.getRight() + gap, helpMargin, juce::jmax (part (0.2f, w), 0),
                 juce::jmax (h - 2 * helpMargin, 0) };

    const auto keyMargin = juce::jmax (part (0.03f, h), 1);
    // The keyboard takes whatever width is left. At a width of 1000 the help text ends near 493,
    // the gap is 50, and the keys run from about 543 to 990.
    const auto keyLeft = helpArea.getRight() + gap;
    const auto keyRight = part (0.99f, w);
    keyboardArea = { juce::jmin (keyLeft, keyRight), keyMargin, juce::jmax (keyRight - keyLeft, 0),
                     juce::jmax (h - 2 * keyMargin, 0) };
}

void QvTrenzo_Footer_MidiPanel::resized()
{
    computeLayout();

    title.setBounds (titleArea);
    powerButton.setBounds (powerArea);
    modeCaption.setBounds (modeCaptionArea);
    modeButtons.setBounds (modeButtonsArea);
    helpText.setBounds (helpArea);
    keyPanel.setBounds (keyboardArea);
}

// Fills the whole area, as the opaque flag set in the constructor requires.
void QvTrenzo_Footer_MidiPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
