/*
 * Paints custom look-and-feel classes into small off-screen images and checks single pixels,
 * counts of coloured pixels and the recorded text. The helpers give a slider or button known
 * colours and a fixed size, then call the look's drawing methods directly, so no window or mouse
 * is needed. The image starts transparent and the drawing goes through a graphics context, mostly
 * a TextRecorder's, which also keeps the glyphs. Each test first makes a KitLookAsDefault, then
 * the look it examines. The expected coordinates are worked out by hand from the sizes chosen, so
 * changing a size means reworking the numbers beside it.
 */
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "harness/LookColours.h"
#include "harness/TextRecorder.h"
#include "laf/QvCLAF_GridButton.h"
#include "laf/QvCLAF_GridRevButton.h"
#include "laf/QvCLAF_GridSlider.h"
#include "laf/QvCLAF_SeqDirButton.h"
#include "laf/QvCLAF_StepLedLabel.h"
#include "laf/QvCLAF_StepLedLabel2.h"
#include "laf/QvCLAF_StepLockButton.h"
#include "laf/QvCLAF_StepPitchKnob.h"
#include "laf/QvCLAF_ToolbarButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace qvtest::lookColours;

// These colours lie far apart, so a pixel shows which part of the slider painted it. They are
// opaque, which lets the ground be compared exactly.
const juce::Colour sliderBack { 0xff203040 };
const juce::Colour thumb { 0xffe05020 };
const juce::Colour track { 0xff40f0c0 };
const juce::Colour readout { 0xfff0f0a0 };
const juce::Colour panel { 0xffe1e1d6 }; // the lock and direction buttons' own ground

// The image starts fully transparent, so an alpha of 0 later proves that nothing was painted
// there. Sizes are raised to at least 1, because one test paints at 0 by 0 and still needs a valid
// image.
juce::Image blank (int w, int h) { return juce::Image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true); }

// With no text box, the whole component belongs to the slider's own drawing, and the probe
// coordinates can be taken straight from w and h.
void colourSlider (juce::Slider& slider, const juce::String& name, int w, int h)
{
    slider.setName (name);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setColour (juce::Slider::backgroundColourId, sliderBack);
    slider.setColour (juce::Slider::thumbColourId, thumb);
    slider.setColour (juce::Slider::trackColourId, track);
    slider.setColour (juce::Slider::textBoxTextColourId, readout);
    slider.setSize (w, h);
}

// A value bar as the grid shows it: a vertical bar slider, drawn with the position JUCE would pass.
struct ValueBar
{
    // The range goes in before the value because setValue clips to the range in force at that
    // moment.
    ValueBar (const juce::String& name, double maximum, double value, int w = 40, int h = 60)
    {
        slider.setSliderStyle (juce::Slider::LinearBarVertical);
        colourSlider (slider, name, w, h);
        slider.setRange (0.0, maximum);
        slider.setValue (value, juce::dontSendNotification);
    }

    // The recorder is handed back through the parameter so that its glyphs can be read after
    // drawing. A juce::Image is a handle to shared pixels, so the returned image holds what was
    // painted through the recorder.
    juce::Image draw (juce::LookAndFeel& look, std::unique_ptr<qvtest::TextRecorder>& text)
    {
        auto image = blank (slider.getWidth(), slider.getHeight());
        text = std::make_unique<qvtest::TextRecorder> (image);
        // The position is a y coordinate that falls as the value rises: in a bar 60 high with a
        // maximum of 2, the value 1.5 lies at 60 * (1 - 0.75) = 15. The two zeros are the minimum
        // and maximum positions, which a one-value slider does not need.
        look.drawLinearSlider (text->graphics(), 0, 0, slider.getWidth(), slider.getHeight(),
                               (float) slider.getPositionOfValue (slider.getValue()), 0.0f, 0.0f,
                               slider.getSliderStyle(), slider);
        return image;
    }

    juce::Slider slider;
};

// Pixels of the bar: clearly red-orange, which neither the ground nor the white texts are.
int barPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            // The thumb at four fifths alpha over the ground gives about red 186 and blue 38,
            // which passes. The bare ground has red 32 and fails the first test, and white has
            // equal red and blue and fails the second.
            n += p.getRed() > 90 && p.getRed() > p.getBlue() + 40 ? 1 : 0;
        }
    return n;
}

// Draws background and then text, the order in which a juce::TextButton paints itself, and picks
// the fill by toggle state as it does. The highlighted and down flags are passed in by hand, so
// hovering can be tested without a mouse.
juce::Image drawButton (juce::LookAndFeel& look, juce::TextButton& button, bool highlighted, bool down,
                        std::unique_ptr<qvtest::TextRecorder>* text = nullptr)
{
    auto image = blank (button.getWidth(), button.getHeight());
    auto recorder = std::make_unique<qvtest::TextRecorder> (image);
    const auto fill = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                 : juce::TextButton::buttonColourId);
    look.drawButtonBackground (recorder->graphics(), button, fill, highlighted, down);
    look.drawButtonText (recorder->graphics(), button, highlighted, down);
    // Without a text pointer the recorder is dropped on return. With one, it replaces and destroys
    // the recorder from an earlier call, so glyphs of an earlier drawing must be read before the
    // pointer is used again.
    if (text != nullptr)
        *text = std::move (recorder);
    return image;
}

// Adds up the differences of the three channels and leaves alpha out, so it suits only places
// known to be painted. The limit itself is excluded: with the default, a total of 11 passes and 12
// does not.
bool near (juce::Colour a, juce::Colour b, int tolerance = 12)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
             + std::abs (a.getBlue() - b.getBlue()) < tolerance;
}

int count (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 40)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}

// A toolbar item as the effect toolbar holds one: only its size and colours matter to the look.
class Item : public juce::ToolbarItemComponent
{
public:
    // The overrides below do nothing and exist so that the abstract base can be instantiated. The
    // test sets the size itself, so no toolbar has to ask for one.
    Item() : juce::ToolbarItemComponent (1, "DELAY", false) {}
    bool getToolbarItemSizes (int, bool, int&, int&, int&) override { return false; }
    void paintButtonArea (juce::Graphics&, int, int, bool, bool) override {}
    void contentAreaChanged (const juce::Rectangle<int>&) override {}
};
} // namespace

// Checks the bar by counting its pixels in the upper half, the lower half and a strip across the
// middle. The LEV row grows from the centre up or down, while the other rows grow from the bottom.
TEST (GridSliderLook, BarsAndTextsFollowTheRowAndTheValue)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_GridSlider look;
    // W 40, H 60: the upper half is rows 0..29, the centre line row 30.
    const juce::Rectangle<int> upper { 4, 2, 32, 26 }, lower { 4, 33, 32, 26 }, centre { 4, 29, 32, 2 };
    // LEV at 1.0 has no bar in either half, yet its centre line must still show. In the other rows
    // the middle strip is coloured only when the bar reaches it: GATE at 0.5 does, PROB at 0.45
    // stops short.
    const struct
    {
        const char* name;
        double maximum, value;
        bool upperBar, lowerBar, centreLine;
        const char* text; // the value, then the name
    } cases[] = {
        { "LEV", 2.0, 0.0, false, true, true, "0LEV" },
        { "LEV", 2.0, 1.0, false, false, true, "100LEV" },
        { "LEV", 2.0, 2.0, true, false, true, "200LEV" },
        { "LEV", 2.0, 1.5, false, false, true, "150LEV" }, // from the centre halfway up
        { "ATK", 1.0, 0.0, false, false, false, "0ATK" },
        { "ATK", 1.0, 1.0, true, true, true, "100ATK" },
        { "ATK", 1.0, 0.29, false, true, false, "29ATK" }, // 0.29 is stored a hair below
        { "GATE", 1.0, 0.5, false, true, true, "50GATE" },
        { "PROB", 1.0, 0.45, false, true, false, "45PROB" },
        { "lev", 2.0, 0.0, false, false, false, "0lev" }, // not the level row: a plain bar of 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.value));
        ValueBar bar (c.name, c.maximum, c.value);
        std::unique_ptr<qvtest::TextRecorder> text;
        const auto image = bar.draw (look, text);

        // The bar starts 4 px in, so this pixel shows the ground alone.
        EXPECT_EQ (image.getPixelAt (1, 1), sliderBack) << "the ground, beside the bar";
        // Values are shown as whole percentages. In doubles 0.29 * 100 comes to just under 29, so
        // cutting off the fraction would print 28 and fail here.
        EXPECT_EQ (text->text(), c.text);
        // This bar fills half of the upper area, about 13 of its 26 rows or 416 pixels. That is
        // neither none nor above the 624 the general check below asks for, so the case gets probes
        // of its own.
        if (c.value == 1.5)
        {
            // Rows 15..30 only.
            EXPECT_EQ (barPixels (image, { 4, 2, 32, 12 }), 0);
            EXPECT_GT (barPixels (image, { 4, 17, 32, 12 }), 32 * 12 * 3 / 4);
            EXPECT_EQ (barPixels (image, lower), 0);
            continue;
        }
        // Together with the next check this allows only a nearly full area or an empty one: a
        // count from 1 to 624 fails whichever way the flag is set. The quarter left over makes
        // room for the texts drawn on the bar.
        EXPECT_EQ (barPixels (image, upper) > upper.getWidth() * upper.getHeight() * 3 / 4, c.upperBar);
        EXPECT_EQ (barPixels (image, upper) == 0, ! c.upperBar);
        // A quarter is enough here because some bars are short. At 0.29 the bar is about 17 px
        // high and covers some 16 rows of this area, 512 pixels before the text is taken off,
        // which would miss a limit of three quarters.
        EXPECT_EQ (barPixels (image, lower) > lower.getWidth() * lower.getHeight() / 4, c.lowerBar);
        EXPECT_EQ (barPixels (image, lower) == 0, ! c.lowerBar);
        EXPECT_EQ (barPixels (image, centre) > 20, c.centreLine);
        // The bar spans x 4 to 35. The probes stop one pixel short of it on both sides, so a
        // softened edge would not count.
        EXPECT_EQ (barPixels (image, { 0, 0, 3, 60 }) + barPixels (image, { 37, 0, 3, 60 }), 0) << "4 px either side";
    }

    // The value sits at the bottom right, the name at the top left.
    ValueBar bar ("GATE", 1.0, 0.73);
    std::unique_ptr<qvtest::TextRecorder> text;
    bar.draw (look, text);
    const auto& glyphs = text->glyphs();
    // The glyphs come in drawing order: 0 and 1 are the digits of 73, and 2 is the G of GATE. The
    // count is asserted because the lines below index into the list.
    ASSERT_EQ (glyphs.size(), 6u);
    EXPECT_GT (glyphs[0].origin.y, 45.0f);
    EXPECT_GT (glyphs[1].origin.x, 20.0f);
    EXPECT_LT (glyphs[2].origin.x, 8.0f);
    EXPECT_LT (glyphs[2].origin.y, 25.0f);
    EXPECT_GT (glyphs[0].font.getHeight(), glyphs[2].font.getHeight());
}

TEST (GridSliderLook, ADisabledBarIsGreyAtFourFifthsOfTheThumbAlpha)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_GridSlider look;
    juce::Component parent;
    ValueBar bar ("ATK", 1.0, 1.0);
    // With a transparent ground, the alpha read back is the bar's own.
    bar.slider.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    parent.addChildComponent (bar.slider);

    for (const bool enabled : { true, false })
    {
        SCOPED_TRACE (enabled);
        // The slider is disabled through its parent, since a JUCE component counts as enabled only
        // while its parents are enabled too.
        parent.setEnabled (enabled);
        std::unique_ptr<qvtest::TextRecorder> text;
        const auto image = bar.draw (look, text);
        // Left of the value and below the name.
        const auto p = image.getPixelAt (6, 30);
        // 204 is 0.8 * 255, and it must hold in both states: disabling takes away the colour, not
        // the opacity.
        EXPECT_EQ (p.getAlpha(), 204);
        // The gap between the strongest and weakest channel tells colour from grey. The thumb
        // colour has 224 - 32 = 192, while a grey has about 0; the limit of 3 allows for rounding
        // when alpha is divided back out.
        const auto spread = juce::jmax (p.getRed(), p.getGreen(), p.getBlue()) - juce::jmin (p.getRed(), p.getGreen(), p.getBlue());
        EXPECT_EQ (spread < 3, ! enabled) << p.toString();
    }
}

// The value 48 is the centre and reads as 0st. Lower values shade the lower part of the left half,
// higher ones the upper part of the right half.
TEST (PitchLook, ShiftTextAndBarAroundTheCentre)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_StepPitchKnob look;
    // W 44, H 20: the bar area is x 2..42, its centre 22.
    const auto shade = sliderBack.overlaidWith (track.withAlpha ((juce::uint8) 0x80));
    // The flags say whether the bar reaches the probe at its outer end. At 12 it starts at x = 2 +
    // 40 * 12/96 = 7, clear of the probe at x 3 and 4, so the flag is false although a bar is
    // drawn. For 120 and -3, beyond 0 to 96, the text still follows the value but the end probes
    // must stay unshaded.
    const struct
    {
        double value;
        const char* text;
        bool leftLower, rightUpper;
    } cases[] = {
        { 0.0, "-48st", true, false },   { 12.0, "-36st", false, false }, { 48.0, "0st", false, false },
        { 48.7, "0st", false, false },   { 60.0, "+12st", false, false }, { 96.0, "+48st", false, true },
        { 120.0, "+72st", false, false }, { -3.0, "-51st", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        colourSlider (slider, "", 44, 20);
        // The range is wider than 0 to 96 so that -3 and 120 reach the look without being clipped.
        slider.setRange (-10.0, 200.0);
        slider.setValue (c.value, juce::dontSendNotification);
        auto image = blank (44, 20);
        qvtest::TextRecorder text (image);
        // Position and angles are all passed as zero, so the text and the bar can only come from
        // the slider's own value.
        look.drawRotarySlider (text.graphics(), 0, 0, 44, 20, 0.0f, 0.0f, 0.0f, slider);

        // Fractions are cut off, not rounded: 48.7 is 0.7 above the centre and must still read
        // 0st.
        EXPECT_EQ (text.text(), c.text);
        EXPECT_EQ (image.getPixelAt (0, 10).getAlpha(), 0) << "2 px left free";
        // The probe is 2 by 5 pixels, so 10 means that all of it is shaded.
        EXPECT_EQ (count (image, shade, { 3, 14, 2, 5 }, 12) == 10, c.leftLower);
        EXPECT_EQ (count (image, shade, { 39, 1, 2, 5 }, 12) == 10, c.rightUpper);
        // These are the opposite corners, upper left and lower right, where neither direction of
        // shift may paint.
        EXPECT_EQ (count (image, shade, { 3, 1, 2, 5 }, 12) + count (image, shade, { 39, 14, 2, 5 }, 12), 0);

        // A bar ends at the centre: the other half of its row stays clear.
        if (c.leftLower)
        {
            EXPECT_EQ (count (image, shade, { 23, 18, 18, 2 }, 12), 0);
        }
        if (c.rightUpper)
        {
            EXPECT_EQ (count (image, shade, { 3, 0, 18, 2 }, 12), 0);
        }
    }

    // Twelve semitones down: the bar runs from a quarter of the way along to the centre.
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    colourSlider (slider, "", 100, 20);
    slider.setRange (0.0, 96.0);
    slider.setValue (12.0, juce::dontSendNotification);
    auto image = blank (100, 20);
    {
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, 100, 20, 0.0f, 0.0f, 0.0f, slider);
    }
    // x = 2 + 96 * 12/96 = 14; the centre is 50.
    EXPECT_EQ (count (image, shade, { 4, 18, 9, 2 }, 12), 0);
    // The probe covers x 15 to 48, just inside the bar's ends at 14 and 50. Its 34 by 2 pixels
    // must all be shaded, hence 68.
    EXPECT_EQ (count (image, shade, { 15, 18, 34, 2 }, 12), 68);
    EXPECT_EQ (count (image, shade, { 51, 18, 40, 2 }, 12), 0);
}

// One look object may serve many knobs, so nothing it keeps from one paint may leak into the next.
// The reference for each turn is a look that has never painted before.
TEST (PitchLook, OneSharedLookPaintingTwoSizesInTurnMatchesFreshLooks)
{
    qvtest::KitLookAsDefault kit;
    // The slider and the image are made anew on each call, so the look passed in is the only thing
    // that lasts from one paint to the next.
    const auto paint = [] (QvCLAF_StepPitchKnob& look, int w, int h, double value)
    {
        juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
        colourSlider (slider, "", w, h);
        slider.setRange (0.0, 96.0);
        slider.setValue (value, juce::dontSendNotification);
        auto image = blank (w, h);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, w, h, 0.0f, 0.0f, 0.0f, slider);
        return image;
    };

    QvCLAF_StepPitchKnob shared;
    // The sizes alternate so that geometry left over from the previous turn would show. The 0 by 0
    // turn checks that an empty area does not upset the normal paint after it.
    const struct
    {
        int w, h;
        double value;
    } turns[] = { { 44, 20, 10.0 }, { 80, 30, 70.0 }, { 44, 20, 90.0 }, { 80, 30, 5.0 }, { 0, 0, 30.0 }, { 44, 20, 30.0 } };
    for (const auto& t : turns)
    {
        SCOPED_TRACE (juce::String (t.w) + "x" + juce::String (t.h));
        QvCLAF_StepPitchKnob fresh;
        EXPECT_TRUE (qvtest::sameImages (paint (shared, t.w, t.h, t.value), paint (fresh, t.w, t.h, t.value)));
    }
}

// The button is given no text of its own, so the words ON and OFF must come from the look and
// follow the toggle state.
TEST (StepLockLook, PadlockSwitchLabelAndKnobFollowTheToggle)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_StepLockButton look;
    // W 120, H 40: the padlock fits (2.4, 0, 30, 40); the track is x 37..117, the knob 28 across.
    const struct
    {
        bool on;
        const char* text;
        int knobCentre;
        juce::Colour knob;
    } cases[] = {
        { true, "ON", 37 + 66, onInk.brighter (0.3f) },
        { false, "OFF", 37 + 16, onFill },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::Component parent;
        juce::TextButton button;
        parent.addAndMakeVisible (button);
        colourButton (button, "", 120, 40);
        button.setToggleState (c.on, juce::dontSendNotification);
        std::unique_ptr<qvtest::TextRecorder> text;
        const auto image = drawButton (look, button, false, false, &text);

        EXPECT_EQ (image.getPixelAt (35, 2), panel);
        EXPECT_EQ (image.getPixelAt (40, 1), offFill) << "the track";
        EXPECT_EQ (text->text(), c.text);
        ASSERT_FALSE (text->glyphs().empty());
        // The word stands on the side that the knob leaves free, so its first glyph moves with the
        // toggle state.
        const auto textLeft = text->glyphs().front().origin.x;
        if (c.on)
            EXPECT_NEAR (textLeft, 45.0f, 2.0f) << "at the left of the track";
        else
            EXPECT_GT (textLeft, 60.0f) << "at the right of the track";

        EXPECT_TRUE (near (image.getPixelAt (c.knobCentre, 20), c.knob));
        EXPECT_TRUE (near (image.getPixelAt (c.knobCentre - 12, 20), c.knob));
        // The knob is centred on row 20 with a radius of 14, so it begins at row 6. Row 7 lies
        // inside it and row 4 outside.
        EXPECT_TRUE (near (image.getPixelAt (c.knobCentre, 7), c.knob)) << "the knob's top at 0.15 H";
        EXPECT_FALSE (near (image.getPixelAt (c.knobCentre, 4), c.knob));

        // The closed shackle's left leg reaches the body; the open one's stops clear of it.
        EXPECT_EQ (count (image, offFill, { 10, 12, 2, 2 }) == 4, c.on);
        EXPECT_GT (count (image, offFill, { 4, 24, 26, 10 }), 200) << "the padlock's body";

        // Disabled, the padlock is only outlined and the frame never shows.
        parent.setEnabled (false);
        // A strong blue makes the outline easy to tell from the panel, whose blue is lower than
        // its red.
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff2020ff));
        const auto disabled = drawButton (look, button, true, false);
        EXPECT_EQ (count (disabled, offFill, { 4, 24, 26, 10 }), 0);
        int outline = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 2; x < 34; ++x)
                outline += disabled.getPixelAt (x, y).getBlue() > disabled.getPixelAt (x, y).getRed() + 60 ? 1 : 0;
        EXPECT_GT (outline, 40);
        EXPECT_EQ (disabled.getPixelAt (17, 30), panel) << "inside the outline";
        EXPECT_EQ (disabled.getPixelAt (0, 30), panel);
    }

    juce::TextButton button;
    colourButton (button, "", 120, 40);
    const auto frame = drawButton (look, button, true, false);
    // The frame is 2 px wide and mostly opaque, so the panel shows through and the expected colour
    // is a blend. Row 2 is the first below the frame's top edge, which lets the pixel at x 2 show
    // the bare panel.
    EXPECT_TRUE (near (frame.getPixelAt (0, 2), panel.overlaidWith (onInk.withAlpha ((juce::uint8) 0xcc)), 4));
    EXPECT_TRUE (near (frame.getPixelAt (1, 2), panel.overlaidWith (onInk.withAlpha ((juce::uint8) 0xcc)), 4));
    EXPECT_EQ (frame.getPixelAt (2, 2), panel);
}

TEST (GridToggleLooks, OnOffBlockInsetAndCornersAndTheReverseWord)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_GridButton onOff;
    // W 40, H 20: on fills (2, 0, 36, 20); off (5, 3, 30, 14).
    const struct
    {
        bool on, hovered;
    } cases[] = { { true, false }, { true, true }, { false, false }, { false, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.on ? "on" : "off") + (c.hovered ? " hovered" : ""));
        juce::TextButton button;
        colourButton (button, "", 40, 20);
        button.setToggleState (c.on, juce::dontSendNotification);
        const auto image = drawButton (onOff, button, c.hovered, false);
        const auto fill = c.on ? onFill : offFill;
        // The right and bottom edges of a juce::Rectangle are exclusive, so getRight() below names
        // the first column outside the block: 38 when on, 35 when off.
        const juce::Rectangle<int> block = c.on ? juce::Rectangle<int> (2, 0, 36, 20) : juce::Rectangle<int> (5, 3, 30, 14);

        EXPECT_EQ (image.getPixelAt (20, 10), fill);
        EXPECT_EQ (image.getPixelAt (1, 10).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (block.getRight(), 10).getAlpha(), 0);
        // The block for on starts at row 0 and has no row above it to probe.
        if (! c.on)
        {
            EXPECT_EQ (image.getPixelAt (20, block.getY() - 1).getAlpha(), 0);
        }
        EXPECT_EQ (image.getPixelAt (20, block.getY()), fill);
        EXPECT_GT (image.getPixelAt (block.getX(), 10).getAlpha(), 0xc0);
        // Rounded only while hovered.
        EXPECT_EQ (image.getPixelAt (block.getX(), block.getY()).getAlpha() < 0x80, c.hovered);
        EXPECT_EQ (image.getPixelAt (block.getRight() - 1, block.getBottom() - 1).getAlpha() < 0x80, c.hovered);
        EXPECT_EQ (count (image, c.on ? onInk : offInk, image.getBounds()), 0) << "no text";
    }

    // This look writes Rev whatever the button's own text is, here 7. It is drawn highlighted and
    // pressed, and its corner must still be filled, unlike the rounding of the look above.
    QvCLAF_GridRevButton reverse;
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        juce::TextButton button;
        colourButton (button, "7", 40, 20);
        button.setToggleState (on, juce::dontSendNotification);
        std::unique_ptr<qvtest::TextRecorder> text;
        const auto image = drawButton (reverse, button, true, true, &text);
        EXPECT_EQ (text->text(), "Rev");
        EXPECT_EQ (image.getPixelAt (2, 0), on ? onFill : offFill);
        EXPECT_EQ (image.getPixelAt (1, 10).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (38, 10).getAlpha(), 0);
        EXPECT_GT (count (image, on ? onInk : offInk, image.getBounds()), 20);
        // The ink of the other state must not appear at all, which shows that the text colour
        // follows the toggle.
        EXPECT_EQ (count (image, on ? offInk : onInk, image.getBounds()), 0);
    }
}

TEST (SeqDirLook, ChevronsForArrowsAndTextForTheRest)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_SeqDirButton look;
    // Only the whole text > or < gives a chevron. The entries ><1 and ><2 contain both characters
    // but must be written out as text.
    const struct
    {
        const char* text;
        int chevron; // +1 right, -1 left, 0 text
    } cases[] = { { ">", 1 }, { "<", -1 }, { "><1", 0 }, { "><2", 0 }, { "R1", 0 }, { "R2", 0 } };

    for (const auto& c : cases)
        for (const bool on : { false, true })
        {
            SCOPED_TRACE (juce::String (c.text) + (on ? " on" : " off"));
            juce::TextButton button;
            colourButton (button, c.text, 100, 60);
            button.setToggleState (on, juce::dontSendNotification);
            std::unique_ptr<qvtest::TextRecorder> text;
            const auto image = drawButton (look, button, false, false, &text);
            const auto ink = on ? onInk : offInk;

            // The block sits 7 px in (0.13 H); when on a 2 px frame in its colour closes the gap.
            EXPECT_EQ (image.getPixelAt (50, 8), on ? onFill : offFill);
            EXPECT_EQ (image.getPixelAt (1, 30), on ? onFill : panel);
            EXPECT_EQ (image.getPixelAt (3, 30), panel);
            EXPECT_EQ (image.getPixelAt (6, 30), panel);
            EXPECT_EQ (image.getPixelAt (7, 30), on ? onFill : offFill);
            // An arrow must be drawn as a shape, so the recorder has to stay empty for it.
            EXPECT_EQ (text->text(), c.chevron == 0 ? juce::String (c.text) : juce::String());

            if (c.chevron == 0)
            {
                EXPECT_GT (count (image, ink, image.getBounds()), 20);
                continue;
            }
            // The chevron fits (18, 18, 64, 24), so it spans x 43..57: its point at one end of the
            // middle row, its arms' ends at the other end of the top row.
            const auto inkIn = [&] (juce::Rectangle<int> r) { return count (image, ink, r, 60) > 0; };
            EXPECT_EQ (inkIn ({ 53, 28, 3, 4 }), c.chevron > 0);
            EXPECT_EQ (inkIn ({ 44, 28, 3, 4 }), c.chevron < 0);
            EXPECT_EQ (inkIn ({ 43, 18, 3, 2 }), c.chevron > 0);
            EXPECT_EQ (inkIn ({ 54, 18, 3, 2 }), c.chevron < 0);
            // These four boxes surround the chevron, so stray ink anywhere outside x 42 to 57 and
            // rows 17 to 42 fails the test.
            EXPECT_FALSE (inkIn ({ 0, 0, 100, 17 }));
            EXPECT_FALSE (inkIn ({ 0, 43, 100, 17 }));
            EXPECT_FALSE (inkIn ({ 0, 0, 42, 60 }));
            EXPECT_FALSE (inkIn ({ 58, 0, 42, 60 }));
        }
}

TEST (StepLedLooks, HighlightFrameAndFilledLight)
{
    qvtest::KitLookAsDefault kit;
    const juce::Colour led { 0xff30e070 };
    QvCLAF_StepLedLabel frame;
    QvCLAF_StepLedLabel2 light;

    // The thicknesses fit a quarter of the height cut to whole pixels, but at least 2: 20 gives 5,
    // 11 gives 2.75 and so 2, and 6 gives 1.5, raised to 2.
    const struct
    {
        int h, thickness;
    } frames[] = { { 20, 5 }, { 6, 2 }, { 11, 2 } };
    for (const auto& f : frames)
    {
        SCOPED_TRACE (f.h);
        juce::Label label ("step", "12");
        label.setColour (juce::Label::backgroundColourId, led);
        label.setColour (juce::Label::textColourId, led);
        label.setSize (30, f.h);
        auto image = blank (30, f.h);
        qvtest::TextRecorder text (image);
        frame.drawLabel (text.graphics(), label);
        EXPECT_EQ (text.text(), "");
        EXPECT_EQ (image.getPixelAt (f.thickness - 1, f.h / 2), led);
        EXPECT_EQ (image.getPixelAt (15, f.thickness - 1), led);
        EXPECT_EQ (image.getPixelAt (29, f.h - 1), led);
        // The first pixel inside the frame must be clear, so the label's background is not filled
        // in.
        EXPECT_EQ (image.getPixelAt (f.thickness, f.h / 2).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (15, f.thickness).getAlpha(), 0);
    }

    juce::Label label ("led", "3");
    label.setColour (juce::Label::backgroundColourId, led);
    // The text colour differs from the fill here, so a light painted in the wrong one of the two
    // would fail the count.
    label.setColour (juce::Label::textColourId, juce::Colours::black);
    label.setSize (12, 8);
    auto image = blank (12, 8);
    qvtest::TextRecorder text (image);
    light.drawLabel (text.graphics(), label);
    EXPECT_EQ (text.text(), "");
    // All 96 pixels must match almost exactly, which leaves no room for rounded corners, a border
    // or a gradient.
    EXPECT_EQ (count (image, led, image.getBounds(), 1), 12 * 8);
}

TEST (ToolbarLook, ItemButtonsLozengesBackgroundAndLabelArrows)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_ToolbarButton look;

    // Highlighted, the lozenge over the button is lighter; its text is there either way.
    juce::TextButton button;
    colourButton (button, "EQ", 60, 24);
    std::unique_ptr<qvtest::TextRecorder> text;
    const auto plain = drawButton (look, button, false, false, &text);
    EXPECT_EQ (text->text(), "EQ");
    const auto lit = drawButton (look, button, true, false);
    EXPECT_EQ (plain.getPixelAt (0, 12).getAlpha(), 255);
    // A plain sum of the three channels, from 0 to 765, is enough to tell lighter from darker.
    const auto brightness = [] (juce::Colour p) { return p.getRed() + p.getGreen() + p.getBlue(); };
    EXPECT_GT (brightness (lit.getPixelAt (4, 12)), brightness (plain.getPixelAt (4, 12)) + 20);
    EXPECT_GT (brightness (lit.getPixelAt (8, 4)), brightness (plain.getPixelAt (8, 4)) + 10);

    // The same button is made 4 px wide. Drawing it again replaces the recorder, so the text read
    // next belongs to this narrow version only.
    colourButton (button, "EQ", 4, 24);
    drawButton (look, button, false, false, &text);
    EXPECT_EQ (text->text(), "") << "too narrow for text";

    // The background runs from its colour to a darker one: down a horizontal toolbar, across a
    // vertical one.
    const juce::Colour ground { 0xff6080a0 };
    for (const bool vertical : { false, true })
    {
        SCOPED_TRACE (vertical);
        juce::Toolbar toolbar;
        toolbar.setVertical (vertical);
        toolbar.setColour (juce::Toolbar::backgroundColourId, ground);
        // The image has the same shape for both directions, so only the toolbar's own setting can
        // turn the gradient.
        auto image = blank (80, 40);
        {
            juce::Graphics g (image);
            look.paintToolbarBackground (g, 80, 40, toolbar);
        }
        const auto darkEnd = vertical ? image.getPixelAt (79, 20) : image.getPixelAt (40, 39);
        // This is the far corner along the side where the colour must not change: bottom left for
        // a vertical toolbar, top right for a horizontal one.
        const auto sameEnd = vertical ? image.getPixelAt (0, 39) : image.getPixelAt (79, 0);
        EXPECT_TRUE (near (image.getPixelAt (0, 0), ground, 4));
        EXPECT_TRUE (near (sameEnd, ground, 4));
        EXPECT_TRUE (near (darkEnd, ground.darker (0.2f), 6));
    }

    // The label area: its text and an arrow at each end, mirrored about the area's centre.
    const juce::Colour itemGround { 0xff303848 };
    for (const int indent : { 0, 5 })
    {
        SCOPED_TRACE (indent);
        Item item;
        item.setSize (100, 24);
        item.setColour (juce::Toolbar::backgroundColourId, itemGround);
        auto image = blank (100, 24);
        qvtest::TextRecorder recorder (image);
        // The area is inset equally on both sides, so its centre stays in the middle of the 100 px
        // image and column x mirrors to 99 - x for either indent.
        look.paintToolbarButtonLabel (recorder.graphics(), indent, 0, 100 - 2 * indent, 24, "DELAY", item);
        EXPECT_EQ (recorder.text(), "DELAY");

        // The lozenge shades everything under it, so the arrows are told by their brightness.
        const auto brightColumns = [&] (int y, int from, int to)
        {
            std::vector<int> xs;
            for (int x = from; x < to; ++x)
                if (brightness (image.getPixelAt (x, y)) > 300)
                    xs.push_back (x);
            return xs;
        };
        const auto leftMiddle = brightColumns (12, 0, 20), rightMiddle = brightColumns (12, 80, 100);
        // Both sizes are asserted because the loop indexes the two lists together and the later
        // checks read their first and last entries.
        ASSERT_GE (leftMiddle.size(), 3u);
        ASSERT_EQ (leftMiddle.size(), rightMiddle.size());
        // Both lists run from left to right, so the right one is read backwards. A left arrow on
        // columns 4, 5 and 6 needs a right one on 93, 94 and 95: 99 - 95 = 4.
        for (size_t i = 0; i < leftMiddle.size(); ++i)
            EXPECT_EQ (leftMiddle[i], 99 - rightMiddle[rightMiddle.size() - 1 - i]);

        // Each points outwards: near its top only its inner end is inked.
        const auto leftTop = brightColumns (8, 0, 20), rightTop = brightColumns (8, 80, 100);
        ASSERT_FALSE (leftTop.empty());
        ASSERT_FALSE (rightTop.empty());
        // Row 12 passes through the arrow's point and row 8 lies above it. The left arrow must
        // therefore begin further in at row 8, and the right one must end further in.
        EXPECT_GT (leftTop.front(), leftMiddle.front());
        EXPECT_LT (rightTop.back(), rightMiddle.back());
    }
}
