/*
 * Configures a keyboard of up to 36 notes and fits it to the panel. The constructor sets the note
 * range and colours once; computeLayout() derives the key width and keyboardArea from the panel's
 * size, and resized() then gives that area to the keyboard.
 */
#include "editor/MidiTrigKeyPanel.h"

MidiTrigKeyPanel::MidiTrigKeyPanel (juce::MidiKeyboardState& keyboardState, int lowestKey)
    : keyboard (keyboardState)
{
    const auto& colours = *palette;
    const auto control = colours[QvColourPalette::controlBackground];
    const auto low = juce::jlimit (0, 127, lowestKey);

    keyboard.setScrollButtonsVisible (false);
    // A lowest key of 48 gives notes 48 to 83. Near the top the range is cut at 127, so 100 gives
    // only 28 notes.
    keyboard.setAvailableRange (low, juce::jmin (low + 35, 127));
    keyboard.setBlackNoteLengthProportion (0.65f);
    // The keyboard itself takes the mouse, but its child components do not.
    keyboard.setInterceptsMouseClicks (true, false);

    keyboard.setColour (juce::MidiKeyboardComponent::whiteNoteColourId, colours[QvColourPalette::light]);
    keyboard.setColour (juce::MidiKeyboardComponent::blackNoteColourId, control);
    keyboard.setColour (juce::MidiKeyboardComponent::keySeparatorLineColourId, control.darker (0.1f));
    keyboard.setColour (juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId, juce::Colour (0x00dddddd));
    keyboard.setColour (juce::MidiKeyboardComponent::keyDownOverlayColourId, juce::Colour (0xff2db4b4));
    keyboard.setColour (juce::MidiKeyboardComponent::textLabelColourId, control);
    keyboard.setColour (juce::MidiKeyboardComponent::shadowColourId, control);
    keyboard.setColour (juce::KeyboardComponentBase::upDownButtonBackgroundColourId, juce::Colour (0x00dddddd));
    keyboard.setColour (juce::KeyboardComponentBase::upDownButtonArrowColourId, juce::Colour (0x00dddddd));

    addAndMakeVisible (keyboard);
    setOpaque (true);
}

MidiTrigKeyPanel::~MidiTrigKeyPanel() = default;

void MidiTrigKeyPanel::computeLayout()
{
    // With unchanged bounds the last keyboardArea still holds.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();

    const auto w = getWidth();
    const auto h = getHeight();
    // The factor is 1/22, so 21 white keys leave about one key's width free on the right. A panel
    // 700 wide gives keys of 31 and a keyboard of 21 * 31 + 1 = 652. The minimum of 2 keeps the
    // width above zero in a tiny panel.
    const auto keyWidth = juce::jmax ((int) ((float) w * 0.0454545f), 2);

    if (! juce::approximatelyEqual (keyboard.getKeyWidth(), (float) keyWidth))
        keyboard.setKeyWidth ((float) keyWidth);

    // 21 white keys and the closing line.
    const auto margin = (int) (0.1f * (float) h);
    keyboardArea = { 0, margin, 21 * keyWidth + 1, juce::jmax (h - 2 * margin, 0) };
}

void MidiTrigKeyPanel::resized()
{
    computeLayout();
    keyboard.setBounds (keyboardArea);
}

void MidiTrigKeyPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
