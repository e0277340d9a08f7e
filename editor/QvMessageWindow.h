#pragma once
#include "laf/QvTrenzo_GuiBase.h"

/** A notice drawn inside the editor: a text in a box over an opaque black cover. A click anywhere
    on it hides it (through the editor, which keeps it until the next notice replaces it). */
class QvMessageWindow : public QvTrenzo_GuiBase
{
public:
    /** The four further colours are kept but draw nothing. */
    QvMessageWindow (const juce::String& message, juce::Colour boxColour, juce::Colour textColour,
                     juce::Colour colour3 = juce::Colour (0xff000000), juce::Colour colour4 = juce::Colour (0xff000000),
                     juce::Colour colour5 = juce::Colour (0xff000000), juce::Colour colour6 = juce::Colour (0xff000000));
    ~QvMessageWindow() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void mouseDown (const juce::MouseEvent& event) override;

    const juce::String& getMessage() const noexcept { return message; }
    juce::Rectangle<int> getTextBounds() const noexcept { return textBounds; }
    juce::Rectangle<int> getBoxBounds() const noexcept { return boxBounds; }

    /** The box and text rectangles of a notice of the given size; both notice windows use them. */
    static void computeBoxAndText (int width, int height, juce::Rectangle<int>& box, juce::Rectangle<int>& text);
    /** Black cover, the box, and the text fitted into its rectangle in at most ten lines. */
    static void paintNotice (juce::Graphics& g, juce::Rectangle<int> box, juce::Rectangle<int> text,
                             const juce::String& message, juce::Colour boxColour, juce::Colour textColour);

private:
    juce::Rectangle<int> textBounds, boxBounds;
    juce::String message;
    juce::Colour boxColour, textColour;
    juce::Colour spareColours[4];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvMessageWindow)
};
