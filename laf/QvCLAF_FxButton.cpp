/*
 * Paints an option switch entirely in the background pass: the pill first, then the dot with its
 * shadow, then the caption. A static lookup turns the component's name and toggle state into that
 * caption and its font share. The button's own text is never read, which is why the text pass is
 * empty.
 */
#include "laf/QvCLAF_FxButton.h"

QvCLAF_FxButton::QvCLAF_FxButton() = default;
QvCLAF_FxButton::~QvCLAF_FxButton() = default;

// Names are compared exactly, case included, so renaming a component changes the words its switch
// shows.
QvCLAF_FxButton::Caption QvCLAF_FxButton::captionFor (const juce::String& componentName, bool toggled)
{
    const auto pair = [toggled] (const char* on, const char* off) { return Caption { toggled ? on : off, false, 0.58f }; };
    if (componentName == "xfb")
        return pair ("XFB", "OFF");
    if (componentName == "timesync")
        return pair ("BEAT", "MS");
    // The lone sign is set at 0.9 of the text height, where the words get 0.58.
    if (componentName == "pol")
        return { toggled ? "-" : "+", false, 0.9f };
    if (componentName == "width")
        return pair ("WIDTH", "OFF");
    if (componentName == "wave")
        return pair ("SIN", "TRI");
    // Any other name, the comb's unbound "none" switch among them, shows its state as ON / OFF.
    return pair ("ON", "OFF");
}

void QvCLAF_FxButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto off = button.findColour (juce::TextButton::buttonColourId);
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);
    const bool toggled = button.getToggleState();

    // A 64 by 25 button gives d = 60, h = 23 and a dot about 17 across; the sizes below all follow
    // from these.
    const auto d = (float) juce::jmax (0, button.getWidth() - 4);
    const auto h = 0.92f * (float) button.getHeight();
    const auto dot = 0.74f * h;

    g.setColour (off);
    g.fillRoundedRectangle (2.0f, 0.0f, d, h, 8.0f);
    g.setGradientFill (juce::ColourGradient (off.darker (0.5f), 0.2f * dot, 0.0f, off, 0.8f * dot, 1.3f * dot, false));
    g.drawRoundedRectangle (2.0f, 1.0f, d, h, 8.0f, 1.0f);

    const auto tw = juce::roundToInt (0.76f * d);
    const auto th = juce::roundToInt (juce::jmax (0.0f, h - 2.0f));
    // Half of each size is taken off the pill's middle to centre the area. With d = 60 and h = 23
    // it is 46 by 21, placed at x 9, y 1.
    const juce::Rectangle<int> textArea ((int) (2.0f + 0.5f * d) - tw / 2, (int) (0.5f * h) - th / 2, tw, th);

    const auto caption = captionFor (button.getName(), toggled);
    if (! caption.centred)
    {
        // With d = 60 the dot's left edge moves from 6.2 when off to about 38.8 when on.
        const auto x = toggled ? 0.93f * d - dot : 2.0f + 0.07f * d;
        const auto y = 0.13f * h;
        juce::Path shadow;
        shadow.addEllipse (x + 0.1f * dot, y + 0.23f * dot, dot, dot);
        // The shadow must come before the dot, which then covers all but its offset edge.
        juce::DropShadow (juce::Colour (0x90000000), 4, {}).drawForPath (g, shadow);
        g.setGradientFill (juce::ColourGradient (on.brighter (0.5f), x, 0.0f, on.darker (0.3f), x + 0.9f * dot,
                                                 3.0f * dot, false));
        g.fillEllipse (x, y, dot, dot);
    }

    g.setColour (on);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (caption.pointHeightFactor * (float) th));
    // The caption goes to the end the dot has left free: left when on, right when off.
    const auto justification = caption.centred ? juce::Justification::centred
                               : toggled       ? juce::Justification::centredLeft
                                               : juce::Justification::centredRight;
    g.drawFittedText (caption.text, textArea, justification, 1, 0.5f);
}

// Kept as an empty override so that no inherited text drawing runs over the caption.
void QvCLAF_FxButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
