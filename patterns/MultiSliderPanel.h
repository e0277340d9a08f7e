#pragma once
#include "patterns/QvMultiSliderBase.h"

/** The accent editor's four bars, one per accent value. */
class MultiSliderPanel : public QvMultiSliderBase
{
public:
    MultiSliderPanel();
    ~MultiSliderPanel() override;

protected:
    juce::String parameterIdFor (int index) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiSliderPanel)
};
