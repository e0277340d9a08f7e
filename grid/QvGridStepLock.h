#pragma once
#include "grid/QvGridToggleRow.h"
#include "laf/QvCLAF_StepLockButton.h"

/** The lock row: which steps the step tools and the slider rows' Shift edits leave alone. Its
    buttons take the mouse themselves, and it has no die. */
class QvGridStepLock : public QvGridToggleRow
{
public:
    QvGridStepLock();
    ~QvGridStepLock() override;

private:
    juce::SharedResourcePointer<QvCLAF_StepLockButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepLock)
};
