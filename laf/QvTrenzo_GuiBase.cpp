#include "laf/QvTrenzo_GuiBase.h"

QvTrenzo_GuiBase::QvTrenzo_GuiBase() = default;

// The palette member goes first; the timer and the updater bases stop and cancel themselves.
QvTrenzo_GuiBase::~QvTrenzo_GuiBase() = default;

void QvTrenzo_GuiBase::storeLayoutBounds()
{
    layoutBounds = getLocalBounds();
    layoutBoundsF = layoutBounds.toFloat();
}

void QvTrenzo_GuiBase::setupRotarySlider (juce::Slider& slider, juce::LookAndFeel* look,
                                          juce::String name, juce::String tooltip)
{
    addAndMakeVisible (slider);
    slider.setName (name);
    slider.setTooltip (tooltip);
    slider.setLookAndFeel (look); // notifies the slider only when the look changes
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    slider.setRotaryParameters (juce::MathConstants<float>::pi * 1.2f,
                                juce::MathConstants<float>::pi * 2.8f, true);
    slider.setRange (0.0, 1.0, 0.0);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffcccccc));
}
