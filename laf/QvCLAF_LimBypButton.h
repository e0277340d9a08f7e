#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the output footer's limiter switch: a raised face in a dark rim, with the power
    symbol beside the text "Limiter". The face is worked out by the background and read back by
    the text in the same paint, so both always agree on it. */
class QvCLAF_LimBypButton : public QvCLAF_Base
{
public:
    QvCLAF_LimBypButton();
    ~QvCLAF_LimBypButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** The face of the last background drawn. */
    juce::Rectangle<float> getInnerArea() const noexcept { return innerArea; }

private:
    juce::Rectangle<float> outerArea, outerAreaCopy, innerArea;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_LimBypButton)
};
