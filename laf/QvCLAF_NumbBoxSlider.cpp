/*
 * Draws a rotary slider as a field holding a text or an icon. Painting fills the field, asks
 * faceFor what to show for the slider's name and value, draws that, and strokes the corner
 * brackets on top. faceFor depends on nothing but its two arguments; the helpers before it turn
 * the value into a list index or into digits. The list choices expect a value from 0 to 1.
 */
#include "laf/QvCLAF_NumbBoxSlider.h"

#include <cmath>

namespace
{
// The slice selector's choices: 32 slices, then random, the two tables and "none".
juce::String sliceChoiceName (int index)
{
    // Index 0 reads "Slice 1" and 31 reads "Slice 32"; 32 to 35 select from the table below, and
    // the limit there keeps larger indices on its last entry.
    if (index < 32)
        return "Slice " + juce::String (index + 1);
    const char* const rest[] = { "Random", "Table 1", "Table 2", "-------" };
    return rest[juce::jlimit (0, 3, index - 32)];
}

// The sub-division figures: O a played note, X a rest.
const char* const divisionNames[] = { "O", "OO", "XO", "OOO", "OOX", "OXO", "XOO", "XXO" };

/** The value, limited to 0..1, as an index 0..last: nearest whole number, halves going up. */
int indexOf (double value, int last)
{
    // The range stretches 0..1 to 0..last and then snaps to steps of 1: 0.5 with last = 7 becomes
    // 3.5 and snaps to 4.
    const juce::NormalisableRange<double> range (0.0, (double) last, 1.0);
    return (int) range.snapToLegalValue (range.convertFrom0to1 (juce::jlimit (0.0, 1.0, value)));
}

/** floor (100 v) in single precision, zero-padded to three digits: 0.05 reads 005, 1.5 reads 150. */
juce::String percentDigits (double value)
{
    // The precision matters: 0.29 gives 29 here, while the same product in double falls just short
    // and would floor to 28.
    return juce::String ((int) std::floor (100.0f * (float) value)).paddedLeft ('0', 3);
}

// Cuts the fraction off and adds no padding: 0.129 with factor 100 reads 12, and 0.5 with factor
// 200 reads 100.
juce::String wholePart (double value, float factor)
{
    return juce::String ((int) (factor * (float) value));
}
} // namespace

QvCLAF_NumbBoxSlider::QvCLAF_NumbBoxSlider() = default;
QvCLAF_NumbBoxSlider::~QvCLAF_NumbBoxSlider() = default;

// Members left out of a returned Face keep their defaults: a factor of 0.65 and a shape index of
// -1, which means text.
QvCLAF_NumbBoxSlider::Face QvCLAF_NumbBoxSlider::faceFor (const juce::String& name, double v)
{
    if (name == "Groove" || name == "Acc")
        return { name + " " + percentDigits (v) + "%", 0.55f };
    if (name == "RndRange")
        return { "Range " + percentDigits (v) + "%" };
    if (name == "Slice")
        return { sliceChoiceName (indexOf (v, 35)) };
    if (name == "OnOff")
        return { v > 0.5 ? "On" : "Off" };
    // The 7 is the last index of divisionNames and must follow its length; 0.5 gives index 4,
    // "OOX".
    if (name == "Division")
        return { divisionNames[indexOf (v, 7)] };
    if (name == "Reverse")
        return { v > 0.5 ? "Rev On" : " RevOff" };
    // 97 steps centred on zero: 0 reads -48st, 0.5 reads 0st and 1 reads 48st.
    if (name == "Pitch")
        return { juce::String (indexOf (v, 96) - 48) + "st" };
    if (name == "Prob" || name == "GrvRange")
        return { wholePart (v, 100.0f) + "%" };
    if (name == "Attack" || name == "Gate")
        return { wholePart (v, 100.0f) };
    if (name == "Level")
        return { wholePart (v, 200.0f) };
    // The empty text and zero factor go unused, because an index of 0 or more selects the icon.
    // The index reaches 35, so the shared icons need at least 36 paths.
    if (name == "Shape")
        return { {}, 0.0f, indexOf (v, 35) };
    return { name };
}

float QvCLAF_NumbBoxSlider::frameThickness (int height)
{
    return juce::jlimit (1.0f, 5.0f, 0.1f * (float) height);
}

void QvCLAF_NumbBoxSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                                             juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds();
    const auto h = (float) slider.getHeight();
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.setColour (background);
    g.fillRect (bounds);
    if (slider.isMouseOverOrDragging())
    {
        g.setColour (background.darker (0.1f));
        g.fillRect (bounds);
    }

    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);
    g.setColour (textColour);
    const auto face = faceFor (slider.getName(), slider.getValue());

    if (face.shapeIndex >= 0)
    {
        // A copy: the shared path is never transformed.
        auto icon = shapeIcons->paths[(size_t) face.shapeIndex];
        // The transform moves the path's points and not the pen, so the line stays 2.5 wide
        // whatever the box's size.
        const auto fit = icon.getTransformToScaleToFit (bounds.toFloat(), true, juce::Justification::centred);
        g.strokePath (icon, juce::PathStrokeType (2.5f), fit);
    }
    else
    {
        // The default plain face: the slider's own paint sets no font.
        g.setFont (juce::Font().withPointHeight (face.pointHeightFactor * h));
        g.drawFittedText (face.text, bounds, juce::Justification::centred, 1, 0.3f);
    }

    // Drawn last so that a wide text or icon cannot cover the brackets.
    g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId));
    g.strokePath (makeCornerBrackets (bounds.toFloat(), 0.3f), juce::PathStrokeType (frameThickness (height)));
}
