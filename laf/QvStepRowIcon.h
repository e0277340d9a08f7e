#pragma once
#include <juce_graphics/juce_graphics.h>

/** The icons that stand for the step grid's rows, chosen by the row key the row puts into its
    icon label or button ("slice", "onoff", ..., "dice"). */
struct QvStepRowIcon
{
    struct Placed
    {
        juce::Rectangle<float> area; // the key's own area of the widget
        juce::Path path;             // the icon fitted into it
    };

    /** The key's icon placed in a widget of `size`: rotated where the row wants it tilted, then
        fitted centred into the key's area. The path is empty for any other text, for "dice"
        unless `withDice`, and when the area has collapsed. */
    static Placed place (const juce::String& key, juce::Rectangle<float> size, bool withDice);
};
