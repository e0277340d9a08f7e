#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Four colours no look picks by itself, so that a probe can tell which of a button's colours a look
    drew with. */
namespace qvtest::lookColours
{
extern const juce::Colour offFill, onFill, offInk, onInk;

/** Gives a text button its text, the four colours and a size. */
void colourButton (juce::TextButton& button, const juce::String& text, int w, int h);
} // namespace qvtest::lookColours
