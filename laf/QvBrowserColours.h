#pragma once
#include <juce_graphics/juce_graphics.h>
#include <array>

/** The sample browser's 13 colours. One shared object per process (juce::SharedResourcePointer);
    the values never change. Entries 5 and 8 have no use but keep their places. */
struct QvBrowserColours
{
    enum Index
    {
        scrollThumb = 0,
        fileText = 1,
        highlightedText = 2,
        rowHighlight = 3,
        treeLines = 4,
        spare5 = 5,
        flatButton = 6,
        flatButtonText = 7,
        spare8 = 8,
        background = 9,
        frame = 10,
        nameBand = 11,
        nameBandText = 12
    };

    static constexpr int numColours = 13;

    QvBrowserColours();

    const juce::Colour& operator[] (int index) const noexcept { return colours[(size_t) index]; }

    std::array<juce::Colour, numColours> colours;
};
