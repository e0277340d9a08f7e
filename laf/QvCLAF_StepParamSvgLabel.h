#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of a grid row's icon label: the row's icon, chosen by the label's text. */
class QvCLAF_StepParamSvgLabel : public QvCLAF_Base
{
public:
    QvCLAF_StepParamSvgLabel();
    ~QvCLAF_StepParamSvgLabel() override;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    // Scratch of the last draw, overwritten by every draw.
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> iconArea;
    juce::Path iconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_StepParamSvgLabel)
};
