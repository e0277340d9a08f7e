/*
 * Lays out and paints an in-editor notice, and asks the editor to hide it on a click. A resize
 * stores the box and text rectangles and painting only reads them, so layout has to run before a
 * paint shows anything but the cover. The geometry and the drawing are static functions working
 * purely on their arguments, which lets another window share them.
 */
#include "editor/QvMessageWindow.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvMessageWindow::QvMessageWindow (const juce::String& messageText, juce::Colour box, juce::Colour text,
                                  juce::Colour colour3, juce::Colour colour4, juce::Colour colour5, juce::Colour colour6)
    : message (messageText),
      boxColour (box),
      textColour (text),
      spareColours { colour3, colour4, colour5, colour6 }
{
    setOpaque (true);
}

QvMessageWindow::~QvMessageWindow() = default;

void QvMessageWindow::computeBoxAndText (int width, int height, juce::Rectangle<int>& box, juce::Rectangle<int>& text)
{
    // Both margins come from the height, so the border is equally thick on all sides. A window
    // narrower or lower than two margins yields a zero size, never a negative one.
    const auto m = part (0.35f, height);
    box = { m, m, juce::jmax (0, width - 2 * m), juce::jmax (0, height - 2 * m) };

    const auto e = part (0.15f, box.getHeight());
    text = { box.getX() + e, box.getY() + e, juce::jmax (0, box.getWidth() - 2 * e), juce::jmax (0, box.getHeight() - 2 * e) };
    // Only the height shrinks: the text's top stays and the freed strip lies below it.
    text.setHeight (text.getHeight() - part (0.1f, text.getHeight()));
}

void QvMessageWindow::paintNotice (juce::Graphics& g, juce::Rectangle<int> box, juce::Rectangle<int> text,
                                   const juce::String& message, juce::Colour boxColour, juce::Colour textColour)
{
    g.fillAll (juce::Colour (0xff000000));

    // A box squeezed to nothing draws nothing, text included.
    if (box.isEmpty())
        return;

    g.setColour (boxColour);
    g.fillRect (box);

    g.setColour (textColour);
    // The type scales with the text rectangle: a height of 100 gives 16 points.
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::plain).withPointHeight (0.16f * (float) text.getHeight()));
    g.drawFittedText (message, text, juce::Justification::centred, 10, 0.1f);
}

void QvMessageWindow::computeLayout()
{
    storeLayoutBounds();
    computeBoxAndText (getWidth(), getHeight(), boxBounds, textBounds);
}

void QvMessageWindow::resized()
{
    computeLayout();
}

void QvMessageWindow::paint (juce::Graphics& g)
{
    paintNotice (g, boxBounds, textBounds, message, boxColour, textColour);
}

void QvMessageWindow::mouseDown (const juce::MouseEvent&)
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->hideMessageWindow();
}
