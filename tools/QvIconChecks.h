#pragma once
#include "laf/QvStoredIcon.h"

/** What every stored icon must satisfy, and the contact sheet that shows them all. */
struct QvIconChecks
{
    /** One line per fault: data that is not a non-zero-winding path stream, an empty path or one
        leaving its box, two icons with the same bytes, an authored or lettered icon filling less
        than 5 % or more than 95 % of its box, lettering in a single sub-path. Empty when all is well. */
    static juce::StringArray check (const QvStoredIcon* icons, int count);

    /** The share of `box` that the filled path covers, from 0 to 1. */
    static float coverage (const juce::Path& path, juce::Rectangle<float> box);

    /** An icon built in code rather than stored; the looks stroke it. */
    struct Computed
    {
        juce::String name;
        juce::Path path;
    };

    /** Every icon in a 64-pixel cell with its name below, eight to a row: the stored ones filled,
        then the computed ones stroked 2 px, fitted by their own bounds as the looks fit them. */
    static juce::Image contactSheet (const QvStoredIcon* icons, int count, const std::vector<Computed>& computed = {});
};
