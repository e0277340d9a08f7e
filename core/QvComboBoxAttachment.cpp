/*
 * Keeps a combo box's selected item and a parameter in step. Values from the parameter pass
 * through setValue, which turns them into an item index, to showItem; the user's choice goes back
 * through comboBoxChanged, which does the reverse. The items mode picks the conversion and must be
 * the same in both directions, while ignoreCallbacks stops a shown value from returning as a
 * choice.
 */
#include "core/QvComboBoxAttachment.h"

QvComboBoxAttachment::QvComboBoxAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                                            juce::ComboBox& c, Items mapping)
    : comboBox (c), items (mapping)
{
    if (auto* parameter = state.getParameter (parameterID))
        attach (*parameter, state.undoManager);
}

// Leaves items at its default, so this constructor always spreads the items over the range.
QvComboBoxAttachment::QvComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& c,
                                            juce::UndoManager* um)
    : comboBox (c)
{
    attach (parameter, um);
}

QvComboBoxAttachment::~QvComboBoxAttachment()
{
    comboBox.removeListener (this);
}

void QvComboBoxAttachment::attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager)
{
    attachment = std::make_unique<QvParameterAttachment> (parameter, [this] (float f) { setValue (f); }, undoManager);
    sendInitialUpdate();
    comboBox.addListener (this);
}

void QvComboBoxAttachment::sendInitialUpdate()
{
    if (attachment != nullptr)
        attachment->sendInitialUpdate();
}

void QvComboBoxAttachment::setValue (float plainValue)
{
    if (items == Items::indexIsValue)
    {
        showItem (juce::roundToInt (plainValue));
        return;
    }

    const auto normalised = attachment->getParameter().convertTo0to1 (plainValue);
    // With 5 items, a normalised 0.5 gives 0.5 * 4 = 2, the middle item.
    showItem (juce::roundToInt (normalised * (float) (comboBox.getNumItems() - 1)));
}

void QvComboBoxAttachment::showItem (int index)
{
    if (index == comboBox.getSelectedItemIndex())
        return;

    const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);
    comboBox.setSelectedItemIndex (index, juce::sendNotificationSync);
}

void QvComboBoxAttachment::comboBoxChanged (juce::ComboBox*)
{
    if (ignoreCallbacks)
        return;

    if (items == Items::indexIsValue)
    {
        auto& parameter = attachment->getParameter();
        const auto index = comboBox.getSelectedItemIndex();
        const auto range = parameter.getNormalisableRange();
        // With a range of 0 to 3, item 5 is refused and the box returns to the parameter's current
        // item; so is index -1, when nothing is selected.
        if (index >= 0 && (float) index >= range.start && (float) index <= range.end)
            attachment->setValueAsCompleteGesture ((float) index);
        else
            showItem (juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue())));
        return;
    }

    const auto numItems = comboBox.getNumItems();
    const auto selected = (float) comboBox.getSelectedItemIndex();
    // A single item would divide by zero, so it stands for the start of the range.
    const auto normalised = numItems > 1 ? selected / (float) (numItems - 1) : 0.0f;

    attachment->setValueAsCompleteGesture (attachment->getParameter().convertFrom0to1 (normalised));
}
