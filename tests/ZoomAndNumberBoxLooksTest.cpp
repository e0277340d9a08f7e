/*
 * These tests paint each look-and-feel class into a small image and probe single pixels or count
 * coloured ones, so a change in geometry, colour or state handling shows up as a number. Most of
 * them call a look's draw method directly with a component that carries the colours and values,
 * while the front-tab test takes a snapshot of a whole bar. The number box's wording is also
 * tested without painting, through its static faceFor. The anonymous namespace holds the colours
 * and helpers that the tests share.
 */
#include "harness/ComponentSnapshot.h"
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "laf/QvCLAF_InfoLabel.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_RangeSlider.h"
#include "laf/QvCLAF_ScaleButton.h"
#include "laf/QvCLAF_Scrollbar.h"
#include "laf/QvCLAF_TabbedComp.h"
#include "laf/QvCLAF_ZoomFactorLabel.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour fieldColour { 0xff304050 };
const juce::Colour inkColour { 0xfff0e020 };
const juce::Colour frameColour { 0xffe04080 };

juce::Image blank (int w, int h)
{
    // The final true clears the image to transparent, so an alpha of 0 in a later probe means that
    // nothing was painted there.
    return juce::Image (juce::Image::ARGB, w, h, true);
}

// An alpha of 40 or less is not counted, which leaves out the faintest antialiased edges.
int inkedPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 40 ? 1 : 0;
    return n;
}

/** A number box of that name and size, in the fixture's colours. */
void makeNumberBox (juce::Slider& box, const juce::String& name, int w, int h)
{
    box.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    // The looks are tested with values from 0 to 1, which all fit this range. A juce::Slider would
    // pull a value outside its range back to the nearest end.
    box.setRange (0.0, 1.5);
    box.setName (name);
    box.setSize (w, h);
    box.setColour (juce::Slider::backgroundColourId, fieldColour);
    box.setColour (juce::Slider::textBoxTextColourId, inkColour);
    box.setColour (juce::Slider::textBoxOutlineColourId, frameColour);
}

juce::Image paintNumberBox (QvCLAF_NumbBoxSlider& look, juce::Slider& box)
{
    auto image = blank (box.getWidth(), box.getHeight());
    juce::Graphics g (image);
    // Position and angles are the same constants on every call, so differences between two
    // paintings of one box can only come from the box itself, such as its value.
    look.drawRotarySlider (g, 0, 0, box.getWidth(), box.getHeight(), 0.0f, 0.0f, 1.0f, box);
    return image;
}

int pixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 40)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}
} // namespace

TEST (NumberBoxLook, TextsFollowTheSliderName)
{
    // Names match by exact case: "level" gets no special text and shows the name itself, as does
    // the unknown "fx_send". Pitch maps 0 to 1 onto -48 to 48, so 0.5 gives 0. Percentages are
    // cut, not rounded: 0.257 gives 25% and 0.999 gives 99. Reverse at exactly 0.5 is still off,
    // and Division above 1.0 keeps the text of 1.0.
    const struct
    {
        const char* name;
        double value;
        const char* text;
        float factor;
    } cases[] = {
        { "Pitch", 0.0, "-48st", 0.65f },        { "Pitch", 0.5, "0st", 0.65f },
        { "Pitch", 1.0, "48st", 0.65f },         { "Slice", 0.0, "Slice 1", 0.65f },
        { "Slice", 1.0, "-------", 0.65f },      { "Slice", 33.0 / 35.0, "Table 1", 0.65f },
        { "Division", 1.0, "XXO", 0.65f },       { "Division", 0.0, "O", 0.65f },
        { "Division", 2.0, "XXO", 0.65f },       { "Reverse", 0.5, " RevOff", 0.65f },
        { "Reverse", 0.51, "Rev On", 0.65f },    { "OnOff", 0.5, "Off", 0.65f },
        { "Groove", 1.5, "Groove 150%", 0.55f }, { "Acc", 0.5, "Acc 050%", 0.55f },
        { "RndRange", 0.05, "Range 005%", 0.65f }, { "GrvRange", 0.257, "25%", 0.65f },
        { "Prob", 1.0, "100%", 0.65f },          { "Attack", 0.999, "99", 0.65f },
        { "Level", 1.0, "200", 0.65f },          { "level", 1.0, "level", 0.65f },
        { "fx_send", 0.3, "fx_send", 0.65f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + " " + juce::String (c.value));
        const auto face = QvCLAF_NumbBoxSlider::faceFor (c.name, c.value);
        EXPECT_EQ (face.text, c.text);
        EXPECT_FLOAT_EQ (face.pointHeightFactor, c.factor);
        // An index of -1 marks a face that shows text and has no icon.
        EXPECT_EQ (face.shapeIndex, -1);
    }

    // A shape index is always inside the first 36 icons; halves round up.
    EXPECT_EQ (QvCLAF_NumbBoxSlider::faceFor ("Shape", 0.5).shapeIndex, 18);
    // The value is spread over indices 0 to 35, so 0.5 gives 17.5 and then 18. Values outside 0 to
    // 1 stop at the end icons instead of indexing past them.
    EXPECT_EQ (QvCLAF_NumbBoxSlider::faceFor ("Shape", 1.5).shapeIndex, 35);
    EXPECT_EQ (QvCLAF_NumbBoxSlider::faceFor ("Shape", -1.0).shapeIndex, 0);
    EXPECT_TRUE (QvCLAF_NumbBoxSlider::faceFor ("Shape", 0.5).text.isEmpty());
}

TEST (NumberBoxLook, FieldTextAndBracketsScaleWithTheHeight)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_NumbBoxSlider look;

    // Low boxes get one-pixel brackets, tall ones five (half inside the bounds).
    juce::Slider low, tall;
    makeNumberBox (low, "Level", 80, 8);
    makeNumberBox (tall, "Level", 200, 60);
    low.setValue (0.5, juce::dontSendNotification);
    tall.setValue (0.5, juce::dontSendNotification);
    const auto lowImage = paintNumberBox (look, low), tallImage = paintNumberBox (look, tall);

    // A one-pixel line centred on the edge covers half of column 0. Red is then about midway
    // between the field's 0x30 and the frame's 0xe0, near 0x88, which clears the limit of 0x70.
    EXPECT_GT (lowImage.getPixelAt (0, 1).getRed(), 0x70) << "half-covered bracket column";
    EXPECT_EQ (lowImage.getPixelAt (1, 1), fieldColour);
    // Half of a five-pixel line is 2.5 pixels, so columns 0 and 1 are fully covered and column 2
    // only half. Column 2 is therefore not probed, and column 3 must already be plain field.
    for (int x = 0; x < 2; ++x)
        EXPECT_EQ (tallImage.getPixelAt (x, 8), frameColour) << x;
    EXPECT_EQ (tallImage.getPixelAt (3, 8), fieldColour);
    EXPECT_EQ (tallImage.getPixelAt (8, 30), fieldColour) << "no bracket along the middle of the side";

    // The area is the middle 80 x 40 of the 200 x 60 box, well clear of the brackets.
    EXPECT_GT (pixelsNear (tallImage, inkColour, { 60, 10, 80, 40 }), 40) << "the value text";
}

TEST (NumberBoxLook, AShapeBoxDrawsItsIconInsteadOfText)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_NumbBoxSlider look;
    juce::Slider box;
    makeNumberBox (box, "Shape", 120, 60);
    box.setValue (0.0, juce::dontSendNotification);
    const auto first = paintNumberBox (look, box);
    box.setValue (1.0, juce::dontSendNotification);
    const auto last = paintNumberBox (look, box);

    // Trimming 6 pixels from each side keeps the brackets out of the count, as they reach only 2.5
    // pixels inwards. The wider tolerance also accepts slightly blended icon pixels.
    EXPECT_GT (pixelsNear (first, inkColour, first.getBounds().reduced (6), 60), 20);
    EXPECT_FALSE (qvtest::sameImages (first, last)) << "the icon follows the value";
}

//==============================================================================
TEST (TabLook, BestWidthStaysBetweenTwoAndThirtyDepths)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TabbedComp look;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    // The bar refuses empty names; blanks are trimmed away to the same empty text.
    bar.addTab ("   ", juce::Colours::red, -1);
    // This makes 280 characters, enough to push the width against its upper limit.
    bar.addTab (juce::String::repeatedString ("TRENZO ", 40), juce::Colours::red, -1);
    bar.addTab (" ", juce::Colours::red, -1);
    auto* extra = new juce::Label(); // the tab owns it
    extra->setSize (100, 10);
    bar.getTabButton (2)->setExtraComponent (extra, juce::TabBarButton::afterText);

    // At a depth of 20 the limits are 2 x 20 = 40 and 30 x 20 = 600. The empty tab lands on the
    // lower one and the long text on the upper one.
    EXPECT_EQ (look.getTabButtonBestWidth (*bar.getTabButton (0), 20), 40);
    EXPECT_EQ (look.getTabButtonBestWidth (*bar.getTabButton (1), 20), 600);
    // The text adds nothing, the label adds 100, and an overlap of -1 counted twice takes off 2.
    // The result of 98 lies between the limits and so is not clamped.
    EXPECT_EQ (look.getTabButtonBestWidth (*bar.getTabButton (2), 20), 98) << "the extra component, less the overlap";
    EXPECT_EQ (look.getTabButtonOverlap (50), -1);
    EXPECT_EQ (look.getTabButtonSpaceAroundImage(), 0);
}

TEST (TabLook, TheFrontTabIsFlatAndTheOthersShadeDownwards)
{
    qvtest::KitLookAsDefault kit;
    // Declared before the bar, so the look is still alive when the bar is destroyed.
    juce::SharedResourcePointer<QvCLAF_TabbedComp> look;
    const juce::Colour front { 0xff2080c0 }, other { 0xffc08020 }, outline { 0xff10ff10 };

    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel (&look.get());
    bar.setColour (juce::TabbedButtonBar::tabOutlineColourId, outline);
    bar.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colours::white);
    bar.addTab ("ONE", front, -1);
    bar.addTab ("TWO", other, -1);
    // The first tab becomes the front one, so the second shows the shaded style. The false
    // suppresses the change message.
    bar.setCurrentTabIndex (0, false);
    bar.setSize (400, 40);

    const qvtest::ComponentSnapshot shot (bar);
    const auto first = bar.getTabButton (0)->getBounds(), second = bar.getTabButton (1)->getBounds();
    EXPECT_EQ (shot.at (first.getX() + 2, first.getY() + 2), front);
    EXPECT_EQ (shot.at (first.getX() + 2, first.getBottom() - 4), front);
    EXPECT_GT (pixelsNear (shot.getImage(), juce::Colours::white, first, 60), 10) << "the bar's front text colour";

    // From the colour darkened by 0.1 at the top to darkened by 0.35 at the foot (192 -> 174 -> 142).
    const auto top = shot.at (second.getX() + 2, second.getY() + 1);
    const auto low = shot.at (second.getX() + 2, second.getBottom() - 7);
    EXPECT_NEAR (top.getRed(), other.darker (0.1f).getRed(), 4);
    // The probe sits 33 rows down a 40-pixel tab. Red falls from 174 to 142 over that height, so
    // it has reached about 174 - 32 x 33 / 40 = 148.
    EXPECT_NEAR (low.getRed(), 148, 5);
    // The shading shifts red by at most 32, below the tolerance of 40, so the gradient alone does
    // not count as text.
    EXPECT_GT (shot.countDiffering (second.reduced (4), top, 40), 10) << "the other tab's contrasting text";

    EXPECT_EQ (shot.at (bar.getWidth() - 2, bar.getHeight() - 1), outline) << "the line along the bar's foot";
    bar.setLookAndFeel (nullptr);
}

//==============================================================================
TEST (ScaleButtonLook, OnlyExactlyUpZoomsInAndADisabledButtonIsOutlined)
{
    QvCLAF_ScaleButton look;
    const juce::Colour plain { 0xff4080ff }, pressed { 0xffff8040 };
    // Each call builds a fresh button, so no state carries over between the cases.
    const auto paint = [&] (const juce::String& text, bool enabled, bool highlighted, bool down)
    {
        juce::TextButton button (text);
        button.setSize (84, 84);
        button.setEnabled (enabled);
        button.setColour (juce::TextButton::buttonColourId, plain);
        button.setColour (juce::TextButton::buttonOnColourId, pressed);
        auto image = blank (84, 84);
        juce::Graphics g (image);
        // Red is passed as the background colour but must not appear: the checks below expect the
        // colours set on the button under its two colour ids.
        look.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
        look.drawButtonText (g, button, highlighted, down);
        return image;
    };

    // The lens centre sits near 33, 33 at this size; the sign's arms reach 15 pixels from it and
    // the ring spans 24 to 32 pixels from it.
    const juce::Point<int> upperArm { 33, 23 }, leftArm { 23, 33 }, ring { 33, 4 }, corner { 0, 80 };
    const struct
    {
        const char* text;
        bool plus;
    } signs[] = { { "Up", true }, { "up", false }, { "Down", false }, { "", false } };
    for (const auto& s : signs)
    {
        SCOPED_TRACE (s.text);
        const auto image = paint (s.text, true, false, false);
        // The horizontal arm belongs to both signs, so it is inked for every text. Only the
        // vertical arm tells plus from minus, and "up" in lower case gets a minus.
        EXPECT_EQ (image.getPixelAt (leftArm.x, leftArm.y), plain);
        EXPECT_EQ (image.getPixelAt (upperArm.x, upperArm.y).getAlpha() == 255, s.plus);
    }

    EXPECT_EQ (paint ("Up", true, false, true).getPixelAt (ring.x, ring.y), pressed);
    // An alpha of 204 is 0.8 x 255. The corner lies outside the lens, so only the hover frame can
    // ink it.
    EXPECT_NEAR (paint ("Up", true, true, false).getPixelAt (corner.x, corner.y).getAlpha(), 204, 2) << "hover frame";
    EXPECT_EQ (paint ("Up", true, false, false).getPixelAt (corner.x, corner.y).getAlpha(), 0);

    // Highlighted is passed as true here, which shows that being disabled wins over hovering.
    const auto disabled = paint ("Up", false, true, false);
    EXPECT_EQ (disabled.getPixelAt (ring.x, ring.y).getAlpha(), 0) << "the ring is outlined, not filled";
    EXPECT_GT (inkedPixels (disabled), 100) << "the outline";
    EXPECT_LT (inkedPixels (disabled), inkedPixels (paint ("Up", true, false, false)) / 2);
    EXPECT_EQ (disabled.getPixelAt (corner.x, corner.y).getAlpha(), 0) << "no hover frame";
}

TEST (ScrollbarLook, AThumbOfSizeZeroLeavesTheBackgroundAlone)
{
    QvCLAF_Scrollbar look;
    const juce::Colour background { 0xff102030 }, thumb { 0xffe0e0e0 };
    juce::ScrollBar bar (false);
    bar.setColour (juce::ScrollBar::backgroundColourId, background);
    bar.setColour (juce::ScrollBar::thumbColourId, thumb);
    const auto paint = [&] (int start, int size, bool over)
    {
        auto image = blank (200, 20);
        juce::Graphics g (image);
        look.drawScrollbar (g, bar, 0, 0, 200, 20, false, start, size, over, false);
        return image;
    };

    // Hovering is on, so even the stronger thumb must leave no trace when its size is 0.
    const auto empty = paint (50, 0, true);
    EXPECT_EQ (qvtest::opaquePixelsNear (empty, background, empty.getBounds(), 1), 200 * 20);

    // The thumb runs from x = 50 to 110. A fifth of the height of 20 is 4, so row 2 lies in the
    // inset and row 10 inside the thumb.
    const auto quiet = paint (50, 60, false), hovered = paint (50, 60, true);
    EXPECT_EQ (quiet.getPixelAt (80, 2), background) << "inset by a fifth of the height";
    EXPECT_GT (hovered.getPixelAt (80, 10).getRed(), quiet.getPixelAt (80, 10).getRed() + 40) << "opaque when hovered";
    EXPECT_EQ (quiet.getPixelAt (40, 10), background);
}

TEST (RangeSliderLook, EqualEndsDrawTwoOverlappingBarsAndNoBand)
{
    QvCLAF_RangeSlider look;
    const juce::Colour thumb { 0xff20c0ff };
    juce::Slider range (juce::Slider::TwoValueHorizontal, juce::Slider::NoTextBox);
    range.setRange (0.0, 1.0);
    range.setSize (200, 20);
    range.setColour (juce::Slider::thumbColourId, thumb);
    const auto paint = [&] (double lo, double hi)
    {
        range.setMinAndMaxValues (lo, hi, juce::dontSendNotification);
        auto image = blank (200, 20);
        juce::Graphics g (image);
        // The three positions are passed as 0, so the look has to work out both ends from the
        // slider's own minimum and maximum values.
        look.drawLinearSlider (g, 0, 0, 200, 20, 0.0f, 0.0f, 0.0f, juce::Slider::TwoValueHorizontal, range);
        return image;
    };

    // Bars are 0.18 x 20 = 3.6 wide and lie inside the stretch.
    const auto wide = paint (0.25, 0.75);
    // The ends fall at 0.25 x 200 = 50 and 0.75 x 200 = 150. The bars cover about 50 to 53.6 and
    // 146.4 to 150, so 51 and 148 are inside them while 48 and 152 are outside.
    EXPECT_GT (wide.getPixelAt (51, 10).getAlpha(), 200);
    EXPECT_EQ (wide.getPixelAt (148, 10).getAlpha(), wide.getPixelAt (51, 10).getAlpha());
    // An alpha of 84 is about a third of 255, so the band is much fainter than the bars.
    EXPECT_NEAR (wide.getPixelAt (100, 10).getAlpha(), 84, 2) << "the band";
    EXPECT_EQ (wide.getPixelAt (48, 10).getAlpha(), 0);
    EXPECT_EQ (wide.getPixelAt (152, 10).getAlpha(), 0);

    // Both ends fall at x = 100. Each bar still extends inwards from its own end, one to the right
    // and one to the left, so ink appears on both sides, at 97 and 102, but not as far out as 95.
    const auto equal = paint (0.5, 0.5);
    EXPECT_GT (equal.getPixelAt (97, 10).getAlpha(), 0);
    EXPECT_GT (equal.getPixelAt (102, 10).getAlpha(), 0);
    EXPECT_EQ (equal.getPixelAt (95, 10).getAlpha(), 0);
    EXPECT_EQ (equal.getPixelAt (60, 10).getAlpha(), 0) << "no band";
}

TEST (SampleViewLabelLooks, TheInfoDiscIsDrawnWithoutTextAndTheZoomFactorHidesWhileEdited)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_InfoLabel info;
    juce::Label label ({}, "ignored text");
    label.setSize (92, 92);
    auto image = blank (92, 92);
    {
        // The inner block ends the graphics context before the pixels are read.
        juce::Graphics g (image);
        info.drawLabel (g, label);
    }
    EXPECT_EQ (image.getPixelAt (20, 46), juce::Colour (0xffcccccc)) << "the disc";
    // The image started transparent, so an alpha of 0 inside the disc means a real hole, through
    // which whatever lies behind the label would show.
    EXPECT_EQ (image.getPixelAt (46, 55).getAlpha(), 0) << "the letter's stem is cut out";
    EXPECT_EQ (image.getPixelAt (46, 25).getAlpha(), 0) << "and its dot";

    QvCLAF_ZoomFactorLabel zoom;
    juce::Label factor ({}, "x 12.5");
    factor.setSize (80, 24);
    factor.setColour (juce::Label::backgroundColourId, fieldColour);
    factor.setColour (juce::Label::textColourId, inkColour);
    factor.setLookAndFeel (&zoom);
    const auto paint = [&]
    {
        auto shot = blank (80, 24);
        juce::Graphics g (shot);
        zoom.drawLabel (g, factor);
        return shot;
    };
    EXPECT_GT (pixelsNear (paint(), inkColour, { 0, 0, 80, 24 }, 60), 10);
    factor.setEditable (true);
    factor.showEditor();
    // Without an open editor the next check would test the wrong state, so the test stops here if
    // none appeared.
    ASSERT_TRUE (factor.isBeingEdited());
    // All 1920 pixels must be field colour: the background is still painted during editing, but
    // none of the text.
    EXPECT_EQ (qvtest::opaquePixelsNear (paint(), fieldColour, { 0, 0, 80, 24 }, 1), 80 * 24);
    // The true discards whatever the editor holds, leaving the label's text as it was.
    factor.hideEditor (true);
    factor.setLookAndFeel (nullptr);
}
