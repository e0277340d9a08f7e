#pragma once
#include <juce_graphics/juce_graphics.h>

/** The embedded faces. Each accessor creates its face on first use and then hands out the same
    object for the life of the module. forName maps a weight word to its face: the name is the
    only key, compared exactly, and every other name gets Saira Medium. */
struct QvTypefaces
{
    static juce::Typeface::Ptr sairaThin();
    static juce::Typeface::Ptr sairaLight();
    static juce::Typeface::Ptr sairaRegular();
    static juce::Typeface::Ptr sairaMedium();
    static juce::Typeface::Ptr sairaSemiBold();
    static juce::Typeface::Ptr sairaBold();
    static juce::Typeface::Ptr sairaBlack();
    static juce::Typeface::Ptr europaBrush();

    static juce::Typeface::Ptr forName (const juce::String& typefaceName);
};
