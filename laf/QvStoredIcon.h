#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** An icon compiled in as juce::Path stream data (the bytes juce::Path::writePathToStream writes),
    drawn in a design box of its own. It is decoded on every draw: icons are small, and keeping
    no decoded copy keeps the shared looks free of per-icon state. */
struct QvStoredIcon
{
    /** How the generator made it: copied from given numbers, drawn by hand, or cut from glyphs. */
    enum class Origin { numbers, authored, lettering };

    const char* name;
    const unsigned char* data;
    int size;
    juce::Rectangle<float> box;
    Origin origin;

    juce::Path decode() const;

    /** Loads the path, scales it uniformly to the largest size that fits `area`, centred, and
        fills it in the current colour. */
    void fill (juce::Graphics& g, juce::Rectangle<float> area) const;
};
