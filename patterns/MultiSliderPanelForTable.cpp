/*
 * Sets up the multi-slider base for one table; the slice flag picks both the bar colour and the
 * wording of the parameter ids.
 */
#include "patterns/MultiSliderPanelForTable.h"

MultiSliderPanelForTable::MultiSliderPanelForTable (bool slice, int table)
    : isSlice (slice), tableIndex (table)
{
    const auto accent = (*palette)[isSlice ? QvColourPalette::sliceTable : QvColourPalette::shapeTable];
    setBarColour (juce::Slider::trackColourId, accent);
    setBarColour (juce::Slider::thumbColourId, accent);
    // Zero alpha leaves background and outline undrawn.
    setBarColour (juce::Slider::backgroundColourId, juce::Colour (0x00000000));
    setBarColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x00000000));
}

MultiSliderPanelForTable::~MultiSliderPanelForTable() = default;

juce::String MultiSliderPanelForTable::parameterIdFor (int index) const
{
    // Both numbers count from 1: slice table 0, bar 2 gives slctable1_slice3.
    return juce::String (isSlice ? "slctable" : "shptable") + juce::String (tableIndex + 1)
         + (isSlice ? "_slice" : "_shape") + juce::String (index + 1);
}
