#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The framed, glossy face and the up-down spinner glyph shared by the step selectors. */
struct QvSelectorFace
{
    /** Draws the face (when width and height are above 0) and always the spinner glyph; returns the
        face rectangle (1, 1, W - 2, H - 2) from the box's own size for the content. */
    static juce::Rectangle<float> draw (juce::Graphics&, juce::ComboBox&, int width, int height,
                                        int buttonX, int buttonY, int buttonW, int buttonH);

    /** Places the label and gives it the font, justification and a minimum scale of 0.1. */
    static void placeLabel (juce::Label&, juce::Rectangle<int> bounds, juce::Font, juce::Justification);

    /** A popup grid item's background: a 2-pixel frame when hovered, the "on" fill when toggled
        (which covers the frame). */
    static void drawItemBackground (juce::Graphics&, juce::Button&, bool highlighted);

    /** A face of the given typeface at a point height. */
    static juce::Font font (const char* typeface, float pointHeight);
};
