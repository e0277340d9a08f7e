/*
 * Gives the multi-slider base its accent colour and the parameter ids of its bars.
 */
#include "patterns/MultiSliderPanel.h"

MultiSliderPanel::MultiSliderPanel()
{
    const auto accent = (*palette)[QvColourPalette::accentEditor];
    for (auto id : { juce::Slider::trackColourId, juce::Slider::thumbColourId, juce::Slider::backgroundColourId })
        setBarColour (id, accent);
}

MultiSliderPanel::~MultiSliderPanel() = default;

juce::String MultiSliderPanel::parameterIdFor (int index) const
{
    // Ids count from 1: index 0 gives acc_slider1.
    return "acc_slider" + juce::String (index + 1);
}
