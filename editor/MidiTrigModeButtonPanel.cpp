/*
 * Shows three exclusive mode buttons and passes a click on to the editor. The constructor sets the
 * buttons up and then takes the mode from the state through refreshFromState(), which changes only
 * the display. A click takes the other path, through modeClicked(), which records the mode and
 * looks for the editor among the parents. Layout runs from computeLayout(), which fills
 * buttonAreas, to resized(), which applies them.
 */
#include "editor/MidiTrigModeButtonPanel.h"

#include "editor/QvtrenzoAudioProcessorEditor.h"

#include <cmath>

MidiTrigModeButtonPanel::MidiTrigModeButtonPanel (juce::AudioProcessorValueTreeState& state)
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const auto control = colours[QvColourPalette::controlBackground];

    const char* tooltips[] = {
        "Mode 1  :  when receving midi note c2, the step seq starts running, and receiving c2 note while the step seq "
        "is running, the step seq will stop",
        "Mode 2  :  the step seq will continue running while c2 note is pressed",
        "Mode 3  :  you can trig each step of the step seq with midi note c3~d#4,  e.g. c3 trigs the step1, c#3 trigs "
        "the step2, d3 trigs the step3 and so on"
    };
    // The joined sides make one bar: the first button connects on its right, the middle one on
    // both sides, the last on its left.
    const int edges[] = { juce::Button::ConnectedOnRight, juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                          juce::Button::ConnectedOnLeft };

    for (int k = 0; k < 3; ++k)
    {
        auto& button = buttons[(size_t) k];
        addAndMakeVisible (button);
        button.setButtonText (juce::String (k + 1));
        button.setName ("section");
        // A shared group id makes the buttons exclusive: switching one on switches its siblings
        // off.
        button.setRadioGroupId (1000);
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&buttonLook.get());
        button.setColour (juce::TextButton::buttonOnColourId, light.brighter (0.1f));
        button.setColour (juce::TextButton::buttonColourId, control);
        button.setColour (juce::TextButton::textColourOffId, light.darker (0.35f));
        button.setColour (juce::TextButton::textColourOnId, control);
        button.setConnectedEdges (edges[k]);
        button.setTooltip (tooltips[k]);
        button.onClick = [this, k] { modeClicked (k); };
    }

    // This comes after the loop because the buttons need their radio group before one of them is
    // switched on.
    refreshFromState (state);
    setOpaque (true);
}

MidiTrigModeButtonPanel::~MidiTrigModeButtonPanel()
{
    // The look is shared and goes with its last holder; JUCE expects no component to refer to it
    // by then.
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void MidiTrigModeButtonPanel::refreshFromState (juce::AudioProcessorValueTreeState& state)
{
    // Foreign state data may hold any number: it shows as the nearest mode.
    const auto stored = (double) state.state.getChildWithName ("uistate").getProperty ("miditrig_mode", 0.0);
    // The finite test comes first because NaN would pass through jlimit and has no valid
    // conversion to int. So 7 gives mode 2, -3 gives 0 and NaN gives 0; a missing uistate child
    // reads as the default 0.
    selectedMode = std::isfinite (stored) ? (int) juce::jlimit (0.0, 2.0, stored) : 0;
    buttons[(size_t) selectedMode].setToggleState (true, juce::dontSendNotification);
}

void MidiTrigModeButtonPanel::modeClicked (int mode)
{
    selectedMode = mode;

    // Outside an editor the click changes only selectedMode and the buttons.
    if (auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>())
        editor->setMidiTrigMode ((float) mode);
}

void MidiTrigModeButtonPanel::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    buttonAreas.clearQuick();

    const auto inner = juce::jmax (getWidth() - 2, 0);
    // A panel 302 wide has an inner width of 300, buttons of 99 and a slack of 1, so the buttons
    // start at 2, 101 and 200.
    const auto width = juce::jmax ((int) (0.332f * (float) inner), 0);
    const auto slack = (int) ((float) (inner - 3 * width) * 0.5f);

    for (int k = 0; k < 3; ++k)
        buttonAreas.add ({ 1 + slack + k * width, 1, width, juce::jmax (getHeight() - 2, 0) });
}

void MidiTrigModeButtonPanel::resized()
{
    computeLayout();

    // juce::Array returns an empty rectangle for an index it does not hold, so the loop also works
    // before a layout has filled the list.
    for (int k = 0; k < 3; ++k)
        buttons[(size_t) k].setBounds (buttonAreas[k]);
}

void MidiTrigModeButtonPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
