/*
 * Supplies four fixed, mutually distinct colours and sets them on a button itself, where they take
 * precedence over the look's own; the button's toggle state then decides whether a look asks for
 * the off or the on pair.
 */
#include "harness/LookColours.h"

namespace qvtest::lookColours
{
const juce::Colour offFill { 0xff304050 };
const juce::Colour onFill { 0xff20a060 };
const juce::Colour offInk { 0xffc0c0c0 };
const juce::Colour onInk { 0xfff0e020 };

void colourButton (juce::TextButton& button, const juce::String& text, int w, int h)
{
    button.setButtonText (text);
    button.setColour (juce::TextButton::buttonColourId, offFill);
    button.setColour (juce::TextButton::buttonOnColourId, onFill);
    button.setColour (juce::TextButton::textColourOffId, offInk);
    button.setColour (juce::TextButton::textColourOnId, onInk);
    button.setSize (w, h);
}
} // namespace qvtest::lookColours
