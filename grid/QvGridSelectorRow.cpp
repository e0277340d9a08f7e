/*
 * Turns sixteen selector boxes owned by a derived row into a working step row. setUpBoxes()
 * belongs in the derived constructor and releaseBoxes() in its destructor, because both reach the
 * boxes through the pure virtual getBox(); attach() adds the parameter bindings in between.
 */
#include "grid/QvGridSelectorRow.h"

QvGridSelectorRow::~QvGridSelectorRow() = default;

void QvGridSelectorRow::setUpBoxes (juce::LookAndFeel& look, const juce::StringArray& items, const juce::String& key,
                                    const juce::String& prefix, int targetIndex, const juce::String& tooltip)
{
    const auto background = (*palette)[QvColourPalette::light].brighter (0.05f);

    for (int i = 0; i < numSteps; ++i)
    {
        auto& box = getBox (i);
        box.setName (juce::String (i));
        addAndMakeVisible (box);
        box.setLookAndFeel (&look);
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centred);
        box.setScrollWheelEnabled (true);
        box.setColour (juce::ComboBox::backgroundColourId, background);
        box.setColour (juce::ComboBox::textColourId, juce::Colour (0xff494541));
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff6e6a69));
        box.addItemList (items, 1);
        // The step index is captured by value and the box is looked up again on each change;
        // takeUserChoice() supplies the flag that tells the base whether the user made the change
        // in the row.
        box.onChange = [this, i] { discreteStepChanged (i, getBox (i).takeUserChoice()); };
    }

    setUpRow (key, prefix, targetIndex, ShiftVariant::discrete);
    setTooltip (tooltip);
}

void QvGridSelectorRow::releaseBoxes()
{
    // The boxes belong to the derived row and are gone before this base's destructor runs.
    attachments.clear();
    for (int i = 0; i < numSteps; ++i)
    {
        // With the callback gone, nothing that happens to the box during teardown can reach
        // discreteStepChanged().
        getBox (i).onChange = nullptr;
        getBox (i).setLookAndFeel (nullptr);
    }
}

void QvGridSelectorRow::attach (juce::AudioProcessorValueTreeState& state)
{
    attachSteps<QvComboBoxAttachment, juce::ComboBox> (state, attachments);
}
