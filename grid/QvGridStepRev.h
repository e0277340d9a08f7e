#pragma once
#include "grid/QvGridToggleRow.h"
#include "laf/QvCLAF_GridRevButton.h"

/** The reverse row: whether each step plays its slice backwards; the row paints its buttons. */
class QvGridStepRev : public QvGridToggleRow
{
public:
    QvGridStepRev();
    ~QvGridStepRev() override;

private:
    juce::SharedResourcePointer<QvCLAF_GridRevButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepRev)
};
