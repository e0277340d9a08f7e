/*
 * Paints a lock switch in one pass: a padlock on the left, then a rounded track carrying a word
 * and a round knob. The toggle state picks the icon, the word and the knob's end, and the track's
 * start is derived from the padlock's width. drawButtonText is empty because the word is already
 * drawn here.
 */
#include "laf/QvCLAF_StepLockButton.h"
#include "resources/QvIconData.h"

QvCLAF_StepLockButton::QvCLAF_StepLockButton() = default;
QvCLAF_StepLockButton::~QvCLAF_StepLockButton() = default;

void QvCLAF_StepLockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool highlighted, bool)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const bool on = button.getToggleState();
    const bool enabled = button.isEnabled();

    g.fillAll (juce::Colour (0xffe1e1d6));

    const auto l = juce::jmax (w - (int) (0.75f * (float) w), 0);
    const juce::Rectangle<float> iconArea (0.08f * (float) l, 0.0f, (float) l, (float) h);
    // An empty target is skipped because JUCE would return the identity transform for it and the
    // padlock would appear at its design size.
    if (const auto* padlock = QvIconData::find (on ? "padlock-closed" : "padlock-open"); padlock != nullptr && ! iconArea.isEmpty())
    {
        auto path = padlock->decode();
        path.applyTransform (path.getTransformToScaleToFit (iconArea, true, juce::Justification::centred));
        // An enabled button gets a solid padlock, a disabled one only a faint outline.
        if (enabled)
        {
            g.setColour (button.findColour (juce::TextButton::buttonColourId));
            g.fillPath (path);
        }
        else
        {
            g.setColour (button.findColour (juce::TextButton::textColourOffId).withMultipliedAlpha (0.7f));
            g.strokePath (path, juce::PathStrokeType (1.0f));
        }
    }

    // At width 100, l is 25, so the track runs from 31 to 98 and is 67 wide. If the start ever
    // passes the end, the min and max give an empty track instead of a negative width.
    const auto trackEnd = (int) (0.98f * (float) w), trackStart = (int) (1.25f * (float) l);
    const auto sx = juce::jmin (trackEnd, trackStart), sw = juce::jmax (trackEnd - trackStart, 0);
    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (juce::Rectangle<int> (sx, 0, sw, h).toFloat(), 4.0f);

    const auto a = (int) (0.1f * (float) sw);
    g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) (h - 1)));
    // The word is aligned to the side away from the knob, so that the knob, drawn later, leaves it
    // readable.
    g.drawFittedText (on ? "ON" : "OFF", sx + a, 1, juce::jmax (sw - 2 * a, 0), juce::jmax (h - 1, 0),
                      on ? juce::Justification::centredLeft : juce::Justification::centredRight, 1, 0.5f);

    const auto m = (int) (0.15f * (float) h);
    const auto d = juce::jmax (h - 2 * m, 0);
    // With sx 31 and sw 67 the knob's centre is at 31 + 55 = 86 when on and 31 + 13 = 44 when off.
    const auto cx = sx + (int) ((on ? 0.83f : 0.2f) * (float) sw);
    g.setColour (on ? button.findColour (juce::TextButton::textColourOnId).brighter (0.3f)
                    : button.findColour (juce::TextButton::buttonOnColourId));
    g.fillEllipse ((float) cx - (float) d / 2.0f, (float) m, (float) d, (float) d);

    if (highlighted && enabled)
    {
        // The cast selects JUCE's 0 to 255 alpha overload; the float one expects 0 to 1.
        g.setColour (button.findColour (juce::TextButton::textColourOnId).withAlpha ((juce::uint8) 0xcc));
        g.drawRect (0, 0, w, h, 2);
    }
}

void QvCLAF_StepLockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
