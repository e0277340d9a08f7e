#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the detector's reload button: a flat body with the reload arrow. One shared object per
    process (juce::SharedResourcePointer). */
class QvCLAF_ReloadButton : public QvCLAF_Base
{
public:
    QvCLAF_ReloadButton();
    ~QvCLAF_ReloadButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ReloadButton)
};
