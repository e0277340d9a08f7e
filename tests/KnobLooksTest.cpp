/*
 * Paints rotary sliders into images through the knob looks and judges them by counting pixels of
 * known colours in chosen areas. Each part of a knob gets a colour of its own in setUpKnob, and
 * drawKnob calls the look directly, so a count tells which part was painted where. The tests cover
 * the centre marker and value arc, the caption that depends on the slider's name, and whether a
 * look carries anything over from one size to the next.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/ImageProbes.h"
#include "laf/QvCLAF_AdjKnob.h"
#include "laf/QvCLAF_FxKnob.h"
#include "laf/QvCLAF_FxKnobBi.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The four differ by far more than the default tolerance of 24, so a solid pixel counts for one
// part only.
const juce::Colour outline { 0xff606060 };
const juce::Colour track { 0xff20c0f0 };
const juce::Colour pointer { 0xfff04020 };
const juce::Colour caption { 0xffffff00 };

void setUpKnob (juce::Slider& slider, const juce::String& name, int w, int h, double value)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setRange (0.0, 1.0);
    slider.setValue (value, juce::dontSendNotification);
    slider.setName (name);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, outline);
    slider.setColour (juce::Slider::trackColourId, track);
    slider.setColour (juce::Slider::thumbColourId, pointer);
    slider.setColour (juce::Slider::textBoxTextColourId, caption);
    slider.setSize (w, h);
}

juce::Image drawKnob (juce::LookAndFeel& look, juce::Slider& slider)
{
    // Cleared to transparent, so an opaque pixel found later was painted by the look.
    juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
    juce::Graphics g (image);
    const auto params = slider.getRotaryParameters();
    look.drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(),
                           (float) slider.valueToProportionOfLength (slider.getValue()), params.startAngleRadians,
                           params.endAngleRadians, slider);
    return image;
}

int pixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 24)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}

using qvtest::sameImages;
} // namespace

TEST (AdjustKnobLook, CentreMarkerAndValueArc)
{
    QvCLAF_AdjKnob look;
    // A 60 × 60 knob: marker in the top 7 rows, the track's top about 21 pixels above (30, 34).
    const juce::Point<int> markerInside { 30, 3 };
    // Both patches cover rows 11 to 14, where the track's top at about 34 - 21 = 13 passes;
    // columns 29 to 31 between them are left out.
    const juce::Rectangle<int> leftOfGap { 25, 11, 4, 4 }, rightOfGap { 32, 11, 4, 4 };
    // Exactly 0.5 fills the marker and draws no arc. At 0.4999 or 0.5001, only 0.0001 away, the
    // arc must already show on its own side. A disabled knob shows neither arc, filled marker nor
    // pointer.
    const struct
    {
        double value;
        bool enabled;
        bool filledMarker, arcLeft, arcRight, pointerShown;
    } cases[] = {
        { 0.5, true, true, false, false, true },
        { 0.4999, true, false, true, false, true },
        { 0.5001, true, false, false, true, true },
        { 0.4999, false, false, false, false, false },
        { 0.5, false, false, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.value) + (c.enabled ? " enabled" : " disabled"));
        juce::Slider slider;
        setUpKnob (slider, "adj", 60, 60, c.value);
        slider.setEnabled (c.enabled);
        const auto image = drawKnob (look, slider);
        EXPECT_EQ (image.getPixelAt (markerInside.x, markerInside.y) == track.darker (0.1f), c.filledMarker);
        // The marker's colour depends on the value and the enabled state, so the counts for both
        // colours are added.
        EXPECT_GT (pixelsNear (image, outline, { 0, 0, 60, 8 }) + pixelsNear (image, track.darker (0.1f), { 0, 0, 60, 8 }),
                   4)
            << "the marker is always there";
        EXPECT_EQ (pixelsNear (image, track, leftOfGap) > 2, c.arcLeft);
        EXPECT_EQ (pixelsNear (image, track, rightOfGap) > 2, c.arcRight);
        EXPECT_EQ (pixelsNear (image, pointer, image.getBounds()) > 4, c.pointerShown);
        EXPECT_GT (pixelsNear (image, outline, { 0, 30, 20, 30 }), 10) << "the track stays";
        EXPECT_EQ (pixelsNear (image, caption, image.getBounds()), 0) << "no caption";
    }
}

TEST (EffectKnobLooks, CaptionUnlessNamedBal)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FxKnob uni;
    QvCLAF_FxKnobBi bi;
    // The casts give both pointers one type, which the braced list needs.
    for (auto* look : { static_cast<juce::LookAndFeel*> (&uni), static_cast<juce::LookAndFeel*> (&bi) })
        for (const auto* name : { "gain", "bal" })
        {
            SCOPED_TRACE (name);
            juce::Slider slider;
            setUpKnob (slider, name, 60, 60, 0.8);
            const auto image = drawKnob (*look, slider);
            // Text edges are blended with what lies below, hence the wider tolerance of 60.
            EXPECT_EQ (pixelsNear (image, caption, { 0, 0, 60, 14 }, 60) > 4, juce::String (name) != "bal");
            EXPECT_GT (pixelsNear (image, juce::Colour (0xffe7e7e7), image.getBounds(), 10), 4) << "pointer";
        }
}

TEST (RotaryLooks, ASharedLookPaintingTwoSizesInTurnMatchesFreshLooks)
{
    qvtest::KitLookAsDefault kit;
    // Factories rather than objects: each comparison needs a look that has painted nothing before.
    const std::function<std::unique_ptr<juce::LookAndFeel>()> makers[] = {
        [] { return std::make_unique<QvCLAF_AdjKnob>(); },
        [] { return std::make_unique<QvCLAF_FxKnob>(); },
        [] { return std::make_unique<QvCLAF_FxKnobBi>(); },
    };
    for (const auto& make : makers)
    {
        juce::Slider small, large;
        setUpKnob (small, "gain", 40, 46, 0.3);
        setUpKnob (large, "gain", 70, 64, 0.7);
        auto shared = make();
        const auto firstSmall = drawKnob (*shared, small);
        const auto sharedLarge = drawKnob (*shared, large);
        // Small again after large: a size or image kept from the large knob would show up as a
        // difference from a fresh look.
        const auto secondSmall = drawKnob (*shared, small);
        EXPECT_TRUE (sameImages (sharedLarge, drawKnob (*make(), large)));
        EXPECT_TRUE (sameImages (secondSmall, drawKnob (*make(), small)));
        EXPECT_TRUE (sameImages (firstSmall, secondSmall));
    }
}
