#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the preset bar's buttons: a flat body, lighter under the mouse and framed in green when
    toggled; "<", "Undo" and "Redo" draw icons, any other text is written. One shared object per
    process (juce::SharedResourcePointer). */
class QvCLAF_PresetButton : public QvCLAF_Base
{
public:
    QvCLAF_PresetButton();
    ~QvCLAF_PresetButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    /** The body the preset bar and the editor's browser buttons share. */
    static void drawBody (juce::Graphics& g, juce::Button& button, bool highlighted, bool down);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_PresetButton)
};
