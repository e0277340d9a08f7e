#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of an effect panel's option switch: a pill with a sliding dot and the option's name on
    the side away from the dot. The component name picks the pair of names. */
class QvCLAF_FxButton : public QvCLAF_Base
{
public:
    QvCLAF_FxButton();
    ~QvCLAF_FxButton() override;

    /** The label for a switch by component name and toggle state. */
    struct Caption
    {
        juce::String text;
        bool centred;        // drawn centred, with no dot
        float pointHeightFactor; // of the text area's height
    };
    static Caption captionFor (const juce::String& componentName, bool toggled);

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_FxButton)
};
