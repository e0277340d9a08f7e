/*
 * Paints the whole button in drawButtonBackground, from the light ground up to the on-state frame.
 * drawButtonText is empty so that JUCE's separate text pass does not print the caption over the
 * chevron or the text already there.
 */
#include "laf/QvCLAF_SeqDirButton.h"
#include "resources/QvIconData.h"

QvCLAF_SeqDirButton::QvCLAF_SeqDirButton() = default;
QvCLAF_SeqDirButton::~QvCLAF_SeqDirButton() = default;

void QvCLAF_SeqDirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                bool)
{
    const auto w = button.getWidth(), h = button.getHeight();
    const bool on = button.getToggleState();
    const auto text = button.getButtonText();

    g.fillAll (juce::Colour (0xffe1e1d6));

    // The inset comes from the height alone, so the border is equally thick on all four sides: a
    // height of 30 gives 3. The clamps turn a button smaller than two insets into an empty block
    // instead of a negative size.
    const auto e = (int) (0.13f * (float) h);
    const juce::Rectangle<int> block (e, e, juce::jmax (w - 2 * e, 0), juce::jmax (h - 2 * e, 0));
    g.setColour (button.findColour (on ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));
    g.fillRect (block);

    g.setColour (button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
    if (text == ">" || text == "<")
    {
        const auto u = (int) (0.31f * (float) h);
        // If the lookup finds no icon, the block stays without a symbol.
        if (const auto* chevron = QvIconData::find (text == ">" ? "dir-right" : "dir-left"))
            chevron->fill (g, juce::Rectangle<int> (u, u, juce::jmax (w - 2 * u, 0), juce::jmax (h - 2 * u, 0)).toFloat());
    }
    else
    {
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.58f * (float) block.getHeight()));
        g.drawFittedText (text, block, juce::Justification::centred, 1, 0.3f);
    }

    if (on)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.drawRect (0, 0, w, h, 2);
    }
}

void QvCLAF_SeqDirButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
