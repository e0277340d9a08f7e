#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the control strip's flat text buttons, framed in teal while toggled on. */
class QvCLAF_FlatButton2 : public QvCLAF_Base
{
public:
    QvCLAF_FlatButton2();
    ~QvCLAF_FlatButton2() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FlatButton2)
};
