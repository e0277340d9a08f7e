/*
 * Draws grid buttons whose text is an item number, replaced on screen by a word or an icon. The
 * constructor lists the numbers in order, so a number's index in itemNumbers is also its index in
 * the icon paths.
 */
#include "QvCLAF_WaveButton.h"
#include "QvSelectorFace.h"

QvCLAF_WaveButton::QvCLAF_WaveButton()
{
    for (int i = 1; i <= 100; ++i)
        itemNumbers.add (juce::String (i));
}

void QvCLAF_WaveButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool)
{
    const auto on = button.getToggleState();
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);
    g.fillAll (on ? onColour : button.findColour (juce::TextButton::buttonColourId));
    // A white wash of about 15 percent. The outline below is drawn after it, so the edge of a
    // selected button keeps a stronger colour.
    if (highlighted)
        g.fillAll (juce::Colour (0x26ffffff));
    if (on)
    {
        g.setColour (onColour);
        g.drawRect (button.getLocalBounds(), 1);
    }
}

void QvCLAF_WaveButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    const auto on = button.getToggleState();
    auto colour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! on && highlighted)
        colour = colour.brighter (0.7f);
    g.setColour (colour);

    const auto area = button.getLocalBounds().toFloat().reduced ((float) (int) (0.12f * (float) button.getWidth()));
    const auto text = button.getButtonText();
    // Tested before the icon lookup because itemNumbers also holds these three numbers.
    const auto word = text == "50" ? "Random" : text == "51" ? "Table1" : text == "52" ? "Table2" : nullptr;
    if (word != nullptr)
    {
        g.setFont (QvSelectorFace::font ("Bold", 0.77f * area.getHeight()));
        g.drawFittedText (word, area.toNearestInt(), juce::Justification::centred, 1, 0.3f);
        return;
    }

    // Text "7" gives index 6. Text that is no listed number gives -1, and a number beyond the
    // icons fails the size test; both draw nothing.
    const auto k = itemNumbers.indexOf (text);
    if (k < 0 || k >= (int) shapeIcons.paths.size())
        return;
    if (area.isEmpty())
        return; // an empty area would fit the icon at its design size
    auto icon = shapeIcons.paths[(size_t) k];
    icon.applyTransform (icon.getTransformToScaleToFit (area, true, juce::Justification::centred));
    g.strokePath (icon, juce::PathStrokeType (2.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
