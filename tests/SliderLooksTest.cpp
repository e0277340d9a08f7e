/*
 * Renders sliders into transparent off-screen images through three look-and-feel classes and
 * judges the result by probing pixels. Each test sets colours and size with colourSlider, calls
 * the look's drawing method through drawLinear, then counts matching pixels in small rectangles or
 * reads single ones. The probe coordinates are fixed for sliders of 200 by 40 or 20 by 60, so a
 * new size needs new probes.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/ImageProbes.h"
#include "laf/QvCLAF_DryWetSlider.h"
#include "laf/QvCLAF_OutKnob.h"
#include "laf/QvCLAF_TableSlider.h"

#include <gtest/gtest.h>

namespace
{
// Any two of these differ by at least 160 in one channel, well beyond the largest tolerance used
// below (90).
const juce::Colour thumb { 0xffe05020 };
const juce::Colour trackBack { 0xff405060 };
const juce::Colour labelInk { 0xfff0f0f0 };

void colourSlider (juce::Slider& slider, const juce::String& name, int w, int h)
{
    slider.setName (name);
    slider.setColour (juce::Slider::thumbColourId, thumb);
    slider.setColour (juce::Slider::backgroundColourId, trackBack);
    slider.setColour (juce::Slider::textBoxTextColourId, labelInk);
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::black);
    slider.setSize (w, h);
}

juce::Image drawLinear (juce::LookAndFeel& look, juce::Slider& slider, float sliderPos)
{
    // The final true clears the image to transparent, which the alpha checks rely on.
    juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
    juce::Graphics g (image);
    // sliderPos is a pixel coordinate, not a slider value: x in the horizontal tests, y in the
    // table test.
    look.drawLinearSlider (g, 0, 0, slider.getWidth(), slider.getHeight(), sliderPos, 0.0f, 0.0f,
                           juce::Slider::LinearHorizontal, slider);
    return image;
}

int inkedPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    // Right and bottom are exclusive: { 96, 24, 8, 3 } scans x 96 to 103 and y 24 to 26, 24
    // pixels.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0x20 ? 1 : 0;
    return n;
}

int pixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 60)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}
} // namespace

TEST (OutputSliderLook, EndLabelsAndTheCentreTickByName)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_OutKnob look;
    const struct
    {
        const char* name;
        const char* left;
        // A null left text means the name must produce no labels.
        const char* right;
    } cases[] = { { "width", "0%", "200%" }, { "gain", "0dB", "12dB" }, { "level", "-60dB", "0dB" },
                  { "bal", nullptr, nullptr }, { "", nullptr, nullptr } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto labels = QvCLAF_OutKnob::endLabelsFor (c.name);
        // Leaves the test on a mismatch, so the texts below are never compared with null.
        ASSERT_EQ (labels.has_value(), c.left != nullptr);
        if (labels)
        {
            EXPECT_EQ (labels->first, c.left);
            EXPECT_EQ (labels->second, c.right);
        }

        juce::Slider slider;
        colourSlider (slider, c.name, 200, 40);
        // Position 150 keeps the thumb's centre away from the tick probe around x 100.
        const auto image = drawLinear (look, slider, 150.0f);
        const juce::Rectangle<int> leftLabel { 0, 28, 40, 12 }, rightLabel { 160, 28, 40, 12 };
        EXPECT_EQ (pixelsNear (image, labelInk, leftLabel) > 4, labels.has_value());
        EXPECT_EQ (pixelsNear (image, labelInk, rightLabel) > 4, labels.has_value());
        // The tick hangs below the track in the middle, only for "width".
        EXPECT_EQ (inkedPixels (image, { 96, 24, 8, 3 }) > 0, juce::String (c.name) == "width");
    }
}

TEST (OutputSliderLook, ADisabledSliderHasNoThumb)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_OutKnob out;
    QvCLAF_DryWetSlider dryWet;
    // The casts give both pointers one type, which the braced list needs.
    for (auto* look : { static_cast<juce::LookAndFeel*> (&out), static_cast<juce::LookAndFeel*> (&dryWet) })
    {
        juce::Slider slider;
        colourSlider (slider, "gain", 200, 40);
        // Finding the thumb here first gives the later count of zero its meaning.
        EXPECT_GT (pixelsNear (drawLinear (*look, slider, 60.0f), thumb, { 54, 1, 12, 8 }, 90), 20) << "thumb";
        slider.setEnabled (false);
        const auto image = drawLinear (*look, slider, 60.0f);
        EXPECT_EQ (pixelsNear (image, thumb, image.getBounds(), 90), 0);
        EXPECT_GT (pixelsNear (image, trackBack, { 20, 18, 160, 4 }, 30), 100) << "the track stays";
    }
}

TEST (DryWetSliderLook, AlwaysLabelledAndTicked)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_DryWetSlider look;
    juce::Slider slider;
    // The empty name gets no labels from QvCLAF_OutKnob, but must get them here.
    colourSlider (slider, "", 200, 40);
    const auto image = drawLinear (look, slider, 150.0f);
    EXPECT_GT (pixelsNear (image, labelInk, { 0, 28, 40, 12 }), 4);
    EXPECT_GT (pixelsNear (image, labelInk, { 160, 28, 40, 12 }), 4);
    EXPECT_GT (inkedPixels (image, { 96, 24, 8, 3 }), 0) << "centre tick";
}

TEST (TableSliderLook, BarFromTheValueDownAndHalfSaturationWhenDisabled)
{
    QvCLAF_TableSlider look;
    juce::Slider slider (juce::Slider::LinearBarVertical, juce::Slider::NoTextBox);
    colourSlider (slider, "", 20, 60);
    // With the value at y 20, row 10 lies above the bar, row 20 on its top line and row 40 inside
    // it.
    const auto enabled = drawLinear (look, slider, 20.0f);
    EXPECT_EQ (enabled.getPixelAt (10, 10).getAlpha(), 0) << "above the value";
    EXPECT_EQ (enabled.getPixelAt (0, 10), juce::Colours::black) << "frame";
    const auto bar = enabled.getPixelAt (10, 40);
    EXPECT_LT (enabled.getPixelAt (10, 20).getBrightness(), bar.getBrightness() * 0.7f) << "dark top line";
    EXPECT_NEAR (bar.getAlpha(), 0xcc, 1);

    slider.setEnabled (false);
    const auto disabledBar = drawLinear (look, slider, 20.0f).getPixelAt (10, 40);
    // Comparing with the enabled bar's own pixel avoids hard-coding a saturation.
    EXPECT_NEAR (disabledBar.getSaturation(), bar.getSaturation() * 0.5f, 0.05f);
}
