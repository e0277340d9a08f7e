#pragma once
#include "laf/QvCLAF_Base.h"
#include <optional>

/** Look of the control strip's two page buttons. A toggled button shows its open page's
    colour whatever the mouse does, so the open page reads at a glance. */
class QvCLAF_ArrangerOpenButton : public QvCLAF_Base
{
public:
    QvCLAF_ArrangerOpenButton();
    ~QvCLAF_ArrangerOpenButton() override;

    /** The text drawn for a button text, with its point height as a fraction of the button's
        height; empty for a text drawn unchanged in the context's current font. */
    struct Caption
    {
        juce::String text;
        float pointHeightFactor;
    };
    static std::optional<Caption> captionFor (const juce::String& buttonText);

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ArrangerOpenButton)
};
