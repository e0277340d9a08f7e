/*
 * Shows the missing-sample question with two buttons and reports the answer to the editor as 1 for
 * select or 0 for cancel. Geometry and painting come from QvMessageWindow's static functions; the
 * layout then moves the text up and hangs the buttons under it. Painting reads the rectangles
 * stored by the last resize.
 */
#include "editor/QvSampleMissingWindow.h"

#include "editor/QvMessageWindow.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

namespace
{
juce::Colour dimmed (juce::Colour c) noexcept
{
    // Keeps about a third of each channel, cutting the fraction: 100 becomes 34 and 255 becomes
    // 87. Alpha stays as it was.
    const auto scale = [] (juce::uint8 v) { return (juce::uint8) ((float) v * 0.34482756f); };
    return juce::Colour (scale (c.getRed()), scale (c.getGreen()), scale (c.getBlue()), c.getAlpha());
}
} // namespace

QvSampleMissingWindow::QvSampleMissingWindow (const juce::String& messageText, juce::Colour box, juce::Colour text,
                                              juce::Colour colour3, juce::Colour colour4, juce::Colour colour5,
                                              juce::Colour colour6)
    : message (messageText),
      boxColour (box),
      textColour (text),
      spareColours { colour3, colour4, colour5, colour6 }
{
    setOpaque (true);

    for (auto* button : { &selectButton, &cancelButton })
    {
        button->setLookAndFeel (&buttonLook.get());
        // The two states swap colours: normally a dimmed label on the text colour, and when on, a
        // text-coloured label on the dimmed fill.
        button->setColour (juce::TextButton::buttonColourId, textColour);
        button->setColour (juce::TextButton::textColourOnId, textColour);
        button->setColour (juce::TextButton::buttonOnColourId, dimmed (textColour));
        button->setColour (juce::TextButton::textColourOffId, dimmed (textColour));
        button->addListener (this);
        addAndMakeVisible (*button);
    }
}

QvSampleMissingWindow::~QvSampleMissingWindow()
{
    // The look is shared and can outlive this window or go with it, so no button may still point
    // to it when the members are destroyed.
    for (auto* button : { &selectButton, &cancelButton })
        button->setLookAndFeel (nullptr);
}

void QvSampleMissingWindow::computeLayout()
{
    storeLayoutBounds();
    QvMessageWindow::computeBoxAndText (getWidth(), getHeight(), boxBounds, textBounds);

    // The text rises to the top of the box to leave room for the buttons under it.
    textBounds.setY (boxBounds.getY() + part (0.01f, boxBounds.getHeight()));

    // Taken from the text's bottom edge, so the text has to be moved up before this line.
    const auto y = textBounds.getBottom() + 2;
    const auto h = juce::jmax (0, part (0.3f, textBounds.getHeight()));
    const auto t = juce::jmax (0, part (0.25f, textBounds.getWidth()));
    const auto gap = part (0.2f, textBounds.getWidth());
    // Centres the pair with its gap under the text. With a text width of 100, t = 25 and gap = 20,
    // 30 remain: the buttons start 15 and 60 from the text's left edge and end 15 short of its
    // right edge.
    const auto firstX = textBounds.getX() + (textBounds.getWidth() - 2 * t - gap) / 2;
    buttonBounds[0] = { firstX, y, t, h };
    buttonBounds[1] = { firstX + t + gap, y, t, h };
}

void QvSampleMissingWindow::resized()
{
    computeLayout();
    selectButton.setBounds (buttonBounds[0]);
    cancelButton.setBounds (buttonBounds[1]);
}

void QvSampleMissingWindow::paint (juce::Graphics& g)
{
    QvMessageWindow::paintNotice (g, boxBounds, textBounds, message, boxColour, textColour);
}

void QvSampleMissingWindow::mouseDown (const juce::MouseEvent&)
{
    // Swallowed: only the buttons answer.
}

void QvSampleMissingWindow::buttonClicked (juce::Button* button)
{
    // Outside an editor the buttons do nothing and the window stays.
    auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>();
    if (editor == nullptr)
        return;

    // Either answer deletes this window; nothing of it may be touched afterwards.
    if (button == &selectButton)
        editor->chooseMissingSample (1);
    else if (button == &cancelButton)
        editor->chooseMissingSample (0);
}
