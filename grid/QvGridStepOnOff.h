#pragma once
#include "grid/QvGridToggleRow.h"
#include "laf/QvCLAF_GridButton.h"

/** The on/off row: whether each step triggers; the row paints its buttons. */
class QvGridStepOnOff : public QvGridToggleRow
{
public:
    QvGridStepOnOff();
    ~QvGridStepOnOff() override;

private:
    juce::SharedResourcePointer<QvCLAF_GridButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepOnOff)
};
