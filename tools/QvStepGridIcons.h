#pragma once
#include "QvIconBook.h"

/** The icons of the step grid's rows, its dice and its direction buttons, drawn for the icon book.
    Every drawing is stretched at the end onto its exact stated bounds, so that fitting places
    and scales it as intended. */
struct QvStepGridIcons
{
    /** Appends the row icons ("row-" plus the row key) and the two direction chevrons. */
    static void add (std::vector<QvIconSource>& icons);

    /** The sum of the signed areas of the sub-paths: its sign tells which way round they run. */
    static float signedArea (const juce::Path& path);

    /** The same outline with every sub-path traced the other way round, curves kept. */
    static juce::Path reversed (const juce::Path& path);

    /** Adds `shape` to `base` traced against `base`'s direction, so that under the non-zero rule
        it cuts a hole; holes inside `shape` itself (the counters of letters) stay filled. */
    static void cut (juce::Path& base, const juce::Path& shape);

    /** Adds `shape` to `base` traced in `base`'s direction, so that overlaps stay filled. */
    static void join (juce::Path& base, const juce::Path& shape);
};
