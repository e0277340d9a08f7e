/*
 * Runs sixteen toggle buttons in one of two modes fixed at construction. Either each button
 * handles its own clicks, or the row takes the mouse and sets the buttons through setPainted(),
 * with lastPaintedButton and paintState carrying a stroke from press to release. State changes in
 * both modes go to the base's discreteStepChanged().
 */
#include "grid/QvGridToggleRow.h"

QvGridToggleRow::QvGridToggleRow (const juce::String& key, const juce::String& prefix, int targetIndex,
                                  bool paints, const juce::String& tooltip)
    : rowPaints (paints)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& button = buttons[(size_t) i];
        addAndMakeVisible (button);
        button.setName (juce::String (i));
        button.setClickingTogglesState (true);

        if (rowPaints)
            button.setInterceptsMouseClicks (false, false);
        else
            button.setTooltip (tooltip);

        lastSeenStates[(size_t) i] = button.getState();
        button.onStateChange = [this, i]
        {
            // A state change counts as the user's when the row is painting it, or, for buttons
            // that take the mouse, when the pointer changed the button's state with it; the
            // attachment only ever changes the toggle.
            auto& b = buttons[(size_t) i];
            // painting is true only inside setPainted(), so in a painting row a change that the
            // attachment makes at another time is not taken for the user's.
            auto byUser = painting;
            if (! rowPaints)
            {
                byUser = b.getState() != lastSeenStates[(size_t) i];
                lastSeenStates[(size_t) i] = b.getState();
            }
            discreteStepChanged (i, byUser);
        };
    }

    setUpRow (key, prefix, targetIndex, ShiftVariant::discrete);
    if (rowPaints)
        setTooltip (tooltip);
}

QvGridToggleRow::~QvGridToggleRow()
{
    attachments.clear();
    // The callbacks go before the looks so that nothing in teardown reaches discreteStepChanged().
    // A derived row has detached its own look by now, which leaves the last call nothing to do.
    for (auto& button : buttons)
        button.onStateChange = nullptr;
    releaseButtonLooks();
}

void QvGridToggleRow::releaseButtonLooks()
{
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

void QvGridToggleRow::styleButtons (juce::LookAndFeel& look, const Colours& colours)
{
    for (auto& button : buttons)
    {
        button.setLookAndFeel (&look);
        button.setColour (juce::TextButton::buttonOnColourId, colours.on);
        button.setColour (juce::TextButton::buttonColourId, colours.off);
        button.setColour (juce::TextButton::textColourOnId, colours.textOn);
        button.setColour (juce::TextButton::textColourOffId, colours.textOff);
    }
}

void QvGridToggleRow::attach (juce::AudioProcessorValueTreeState& state)
{
    attachSteps<QvButtonAttachment, juce::Button> (state, attachments);
}

//==============================================================================
juce::TextButton* QvGridToggleRow::buttonAt (juce::Point<int> position)
{
    for (auto& button : buttons)
        if (button.getBounds().contains (position))
            return &button;

    return nullptr;
}

void QvGridToggleRow::setPainted (juce::TextButton& button, bool state)
{
    // With click and state notification: the attachment writes it as one gesture.
    const juce::ScopedValueSetter<bool> userEdit (painting, true);
    // The notification has to be synchronous so that onStateChange runs while painting is still
    // true; an asynchronous one would arrive after the setter had restored false. A button already
    // in the wanted state sends nothing.
    button.setToggleState (state, juce::sendNotificationSync);
}

void QvGridToggleRow::mouseDown (const juce::MouseEvent& e)
{
    if (! rowPaints)
        return;

    lastPaintedButton = buttonAt (e.getPosition());
    if (lastPaintedButton != nullptr)
    {
        setPainted (*lastPaintedButton, ! lastPaintedButton->getToggleState());
        // The new state is kept for the rest of the stroke: pressing step 3 while it is off stores
        // true, and dragging on over step 4 (off) and step 5 (on) leaves all three on.
        paintState = lastPaintedButton->getToggleState();
    }
}

void QvGridToggleRow::mouseDrag (const juce::MouseEvent& e)
{
    if (! rowPaints)
        return;

    auto* button = buttonAt (e.getPosition());
    if (button != nullptr && button != lastPaintedButton)
        setPainted (*button, paintState);

    // Over a gap this becomes null, so coming back to the same button sets it again, to the same
    // paintState.
    lastPaintedButton = button;
}

void QvGridToggleRow::mouseUp (const juce::MouseEvent&)
{
    lastPaintedButton = nullptr;
}
