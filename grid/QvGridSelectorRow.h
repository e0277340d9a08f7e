#pragma once
#include "core/QvComboBoxAttachment.h"
#include "grid/QvGridCompBase.h"
#include "grid/QvStepSelectorBox.h"

/** What the slice, division and shape rows share: sixteen selector boxes named "0" to "15",
    each bound to its step's parameter with the item index equal to the value, and the discrete
    Shift copy of a choice the user makes in a box. */
class QvGridSelectorRow : public QvGridCompBase
{
public:
    ~QvGridSelectorRow() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    juce::Component& getStepWidget (int step) override { return getBox (step); }
    virtual QvStepSelectorBox& getBox (int step) = 0;

protected:
    QvGridSelectorRow() = default;

    /** Styles the boxes, adds `items` (ids from 1) and sets up the row; the row's constructor
        calls it once its boxes and look exist. */
    void setUpBoxes (juce::LookAndFeel& look, const juce::StringArray& items, const juce::String& key,
                     const juce::String& prefix, int targetIndex, const juce::String& tooltip);
    /** The row's destructor calls it while its boxes and look still exist: the attachments and
        the looks let go of the boxes. */
    void releaseBoxes();

private:
    juce::OwnedArray<QvComboBoxAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridSelectorRow)
};
