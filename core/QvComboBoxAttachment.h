#pragma once
#include "core/QvParameterAttachment.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

/** A combo box's selected index bound to a parameter as JUCE's ComboBoxAttachment binds it (the
    items spread evenly over the normalised range, a choice as one gesture, the state's undo
    manager), but following the parameter through the attachment poller instead of a posted
    message. */
class QvComboBoxAttachment : private juce::ComboBox::Listener
{
public:
    /** How the items meet the parameter's values. */
    enum class Items
    {
        /** Spread evenly over the normalised range, as JUCE spreads them. */
        spreadOverRange,
        /** Item index i is the plain value i; an item past the range has no value, and choosing
            it keeps the parameter and shows its item again. For boxes with more items than the
            parameter has values, where a spread would give two items one value. */
        indexIsValue
    };

    /** Does nothing when the state has no such parameter. */
    QvComboBoxAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID, juce::ComboBox& comboBox,
                          Items items = Items::spreadOverRange);
    QvComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& comboBox, juce::UndoManager* undoManager = nullptr);
    ~QvComboBoxAttachment() override;

    void sendInitialUpdate();

private:
    void attach (juce::RangedAudioParameter& parameter, juce::UndoManager* undoManager);
    void setValue (float plainValue);
    void showItem (int index);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    const Items items = Items::spreadOverRange;
    bool ignoreCallbacks = false;
    std::unique_ptr<QvParameterAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvComboBoxAttachment)
};
