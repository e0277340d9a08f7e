#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the footers' on/off switches: a raised face in a dark rim with the power symbol.
    The face is worked out by the background and read back by the text in the same paint. */
class QvCLAF_PowerButton : public QvCLAF_Base
{
public:
    QvCLAF_PowerButton();
    ~QvCLAF_PowerButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** The face of the last background drawn. */
    juce::Rectangle<float> getFace() const noexcept { return face; }

private:
    juce::Rectangle<float> bounds, face;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PowerButton)
};
