/*
 * Stacks four accent bars above a row of framed numbers, splitting the height about 81 to 19.
 * resized() has computeLayout() refresh the stored rectangles when the bounds have changed, then
 * places the bars; paint() only reads those rectangles, so it draws nothing until a layout has
 * given the number row some height.
 */
#include "patterns/QvAccEditorComp.h"

#include "laf/QvLayout.h"

QvAccEditorComp::QvAccEditorComp()
{
    addAndMakeVisible (accentBars);
}

QvAccEditorComp::~QvAccEditorComp() = default;

void QvAccEditorComp::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();
    const auto g = juce::jmin (h, QvLayout::part (0.19f, h));
    sliderArea = { 0, 0, w, h - g };

    // Under one pixel the label row has no height and the bars take the whole editor.
    const auto o = QvLayout::part (0.05f, h - g);
    // A small gap separates bars and numbers: at height 200 the bars end at 162 and the numbers
    // start near 170.
    labelAreas = QvMultiSliderBase::columns (w, h - g + o, juce::jmax (0, g - o));
}

void QvAccEditorComp::resized()
{
    computeLayout();
    accentBars.setBounds (sliderArea);
}

void QvAccEditorComp::paint (juce::Graphics& g)
{
    if (labelAreas.isEmpty() || labelAreas.getFirst().getHeight() <= 0)
        return;

    g.setColour ((*palette)[QvColourPalette::light].darker (0.6f));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.7f * (float) labelAreas.getFirst().getHeight()));
    for (int i = 0; i < labelAreas.size(); ++i)
    {
        const auto area = labelAreas.getReference (i);
        g.drawRect (area, 1);
        g.drawFittedText (juce::String (i + 1), area, juce::Justification::centred, 1, 0.3f);
    }
}
