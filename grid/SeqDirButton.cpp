/*
 * Keeps three things in step: the lit button, directionIndex and a slider that carries the
 * parameter. A click goes from button to index to slider, and on through the attachment to the
 * parameter. A change from outside arrives at the slider and reaches the button through an async
 * update. directionIndex is what both paths compare with, so a change that has already been
 * handled stops there and the two don't trigger each other.
 */
#include "grid/SeqDirButton.h"

#include "laf/QvLayout.h"

SeqDirButton::SeqDirButton()
{
    const auto& colours = *palette;
    for (int i = 0; i < numDirections; ++i)
    {
        auto& button = directionButtons[(size_t) i];
        addAndMakeVisible (button);
        button.setButtonText (directionTexts[i]);
        button.setLookAndFeel (&selectorLook);
        button.setTooltip ("Direction  :  sets the running direction of the sequencer");
        // The group works among buttons of one parent: lighting one puts out the others, and a
        // click on the lit one leaves it lit.
        button.setRadioGroupId (1000);
        button.setClickingTogglesState (true);
        // The buttons abut, so the first joins only to its right, the last only to its left and
        // the rest on both sides.
        button.setConnectedEdges (i == 0                   ? juce::Button::ConnectedOnRight
                                  : i == numDirections - 1 ? juce::Button::ConnectedOnLeft
                                                           : juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        button.setColour (juce::TextButton::buttonOnColourId, colours[QvColourPalette::controlBackground]);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff909090));
        button.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::light]);
        button.setColour (juce::TextButton::textColourOnId, colours[QvColourPalette::light]);
        button.addListener (this);
    }

    // The lit button always names the slider's value, bound or not.
    directionButtons[0].setToggleState (true, juce::dontSendNotification);

    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    valueSlider.addListener (this);

    setOpaque (true);
}

SeqDirButton::~SeqDirButton()
{
    // The attachment goes before the slider it listens to.
    dirAttachment.reset();
    valueSlider.removeListener (this);
    for (auto& button : directionButtons)
    {
        button.removeListener (this);
        button.setLookAndFeel (nullptr);
    }
}

void SeqDirButton::attach (juce::AudioProcessorValueTreeState& state)
{
    // make_unique builds the new attachment before the assignment deletes the old one, so without
    // this reset both would be bound to the slider for a moment.
    dirAttachment.reset();
    dirAttachment = std::make_unique<QvSliderAttachment> (state, "seq_dir", valueSlider);

    // The clamp keeps the index valid for the array, so a value of 7 would light button 5. Any
    // async update that binding has queued then finds the index already right.
    directionIndex = juce::jlimit (0, numDirections - 1, (int) valueSlider.getValue());
    directionButtons[(size_t) directionIndex].setToggleState (true, juce::dontSendNotification);
}

void SeqDirButton::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}

void SeqDirButton::computeLayout()
{
    // With unchanged bounds the button areas still hold, so they are kept.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();
    const auto bw = QvLayout::part (1.0f / 6.0f, w);
    // Whole-pixel buttons may not fill the width, so the row is centred: six of 33 in a width of
    // 200 leave 2 pixels, and the row starts at 1.
    const auto x0 = (w - numDirections * bw) / 2;
    for (int i = 0; i < numDirections; ++i)
        buttonAreas[(size_t) i] = { x0 + i * bw, 0, bw, juce::jmax (0, h) };
}

void SeqDirButton::resized()
{
    computeLayout();
    for (int i = 0; i < numDirections; ++i)
        directionButtons[(size_t) i].setBounds (buttonAreas[(size_t) i]);
}

void SeqDirButton::sliderValueChanged (juce::Slider*)
{
    // A burst of changes leads to one update, which reads the slider when it runs and so sees the
    // latest value.
    cancelPendingUpdate();
    triggerAsyncUpdate();
}

void SeqDirButton::buttonClicked (juce::Button* button)
{
    // The radio group also reports the button it has just switched off.
    if (! button->getToggleState())
        return;

    // The button is identified by its text, so the six texts must stay distinct; "><1" gives 2.
    // Clicking the lit button ends at the next check, without an empty gesture.
    const auto index = directionTexts.indexOf (button->getButtonText());
    if (index < 0 || index == directionIndex)
        return;

    // Set before the slider moves, so the async update that the move queues finds nothing to do.
    directionIndex = index;

    // A host sees one gesture per click, as it sees one per drag of a knob.
    if (dirAttachment != nullptr)
        dirAttachment->beginGesture();
    // The notification must be synchronous, so that the attachment hears of the change between the
    // start and the end of the gesture.
    valueSlider.setValue (index, juce::sendNotificationSync);
    if (dirAttachment != nullptr)
        dirAttachment->endGesture();
}

void SeqDirButton::handleAsyncUpdate()
{
    const auto index = (int) valueSlider.getValue();
    // Unlike attach, this ignores a value outside 0 to 5 and leaves the last button lit.
    if (index >= 0 && index < numDirections && index != directionIndex)
    {
        directionIndex = index;
        directionButtons[(size_t) index].setToggleState (true, juce::dontSendNotification);
    }
}
