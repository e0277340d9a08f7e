/*
 * Paints buttons, labels and a dice button straight through their look-and-feels into off-screen
 * images and judges the result by its pixels. One group of helpers paints, another reduces an
 * image to a box of ink or a count of pixels near a colour, and expectedInk works out from the
 * stored icon's own bounds where the ink should land. The placement tests therefore rely on the
 * stored icon data, and the last test checks that data itself: sizes, corners, cut-out holes and
 * mirrored arrows.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/LookColours.h"
#include "laf/QvCLAF_DiceButton.h"
#include "laf/QvCLAF_StepParamSvgButton.h"
#include "laf/QvCLAF_StepParamSvgLabel.h"
#include "resources/QvIconData.h"

#include <gtest/gtest.h>

namespace
{
using namespace qvtest::lookColours;

// Fill and ink lie far apart: the channel differences are 200, 152, 8 and 0, a sum of 360 against
// thresholds of 40 and 60.
const juce::Colour labelFill { 0xff283848 };
const juce::Colour labelInk { 0xfff0d050 };

// Both look calls paint on one cleared image, so a pixel that neither touches reads as
// transparent. Hover is passed as false; a test that needs it calls the look itself.
juce::Image drawButton (juce::LookAndFeel& look, juce::TextButton& button, bool down = false)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    look.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), false, down);
    look.drawButtonText (g, button, false, down);
    return image;
}

juce::Image drawLabel (juce::LookAndFeel& look, const juce::String& text, int w, int h)
{
    juce::Label label ("row", text);
    label.setColour (juce::Label::backgroundColourId, labelFill);
    label.setColour (juce::Label::textColourId, labelInk);
    label.setSize (w, h);
    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    look.drawLabel (g, label);
    return image;
}

// Adds the absolute differences of the four channels, 0 to 1020 in total. The comparison is
// strict, so a sum equal to the threshold still counts as the same colour.
bool differs (juce::Colour a, juce::Colour b, int threshold)
{
    return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
             + std::abs (a.getBlue() - b.getBlue()) + std::abs (a.getAlpha() - b.getAlpha())
         > threshold;
}

/** The box round every pixel that is clearly not `ground`; empty when there is none. */
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Colour ground)
{
    // These start values make the first ink pixel replace all four edges. `right` stays at -1 when
    // no pixel differs, which the return statement turns into an empty box.
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (differs (image.getPixelAt (x, y), ground, 60))
            {
                left = juce::jmin (left, x);
                top = juce::jmin (top, y);
                // Right and bottom are exclusive: a lone pixel at (3, 5) gives the edges 3, 5, 4,
                // 6, a box of 1 x 1.
                right = juce::jmax (right, x + 1);
                bottom = juce::jmax (bottom, y + 1);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right, bottom);
}

// The limit of 40 is tighter than the 60 in inkBounds, so a blended edge pixel 50 away from the
// fill counts neither as fill here nor as ink there.
int pixelsNear (const juce::Image& image, juce::Colour colour)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += differs (image.getPixelAt (x, y), colour, 40) ? 0 : 1;
    return n;
}

/** Where an icon's ink must land: its design, turned by `angle`, scaled to fit `area` whole and
    centred in it. */
juce::Rectangle<float> expectedInk (const char* name, float angle, juce::Rectangle<float> area)
{
    const auto* icon = QvIconData::find (name);
    if (icon == nullptr)
        return {};
    // JUCE turns the corner box of the path and returns the upright box round that. A 512 x 410.7
    // tag turned by 315 degrees gives a square with sides of (512 + 410.7) x 0.707, about 652.
    const auto bounds = icon->decode().getBoundsTransformed (juce::AffineTransform::rotation (angle));
    // The smaller ratio makes the icon fit both ways. The 440 x 440 die in 40 x 30 has ratios of
    // 0.091 and 0.068; the latter gives 30 x 30, from x = 5 to x = 35.
    const auto scale = juce::jmin (area.getWidth() / bounds.getWidth(), area.getHeight() / bounds.getHeight());
    return juce::Rectangle<float> (bounds.getWidth() * scale, bounds.getHeight() * scale).withCentre (area.getCentre());
}

void expectInkAt (juce::Rectangle<int> ink, juce::Rectangle<float> expected)
{
    // Ink edges are whole pixels while the expected ones are fractions, and a partly covered edge
    // pixel may fall on either side of the ink threshold.
    constexpr float slack = 1.5f;
    EXPECT_NEAR ((float) ink.getX(), expected.getX(), slack) << ink.toString() << " / " << expected.toString();
    EXPECT_NEAR ((float) ink.getY(), expected.getY(), slack) << ink.toString() << " / " << expected.toString();
    EXPECT_NEAR ((float) ink.getRight(), expected.getRight(), slack) << ink.toString() << " / " << expected.toString();
    EXPECT_NEAR ((float) ink.getBottom(), expected.getBottom(), slack) << ink.toString() << " / " << expected.toString();
}
} // namespace

TEST (StepRowIconLooks, AnUnknownOrEmptyKeyDrawsOnlyTheBackground)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_StepParamSvgButton buttonLook;
    QvCLAF_StepParamSvgLabel labelLook;

    // Besides an empty text and an unrelated word, these are near misses: wrong case, a leading
    // space, an extra digit, the stored name with its prefix. The lookup has to match exactly.
    for (const auto* text : { "", "Slice", "volume", " lev", "dice2", "row-lev" })
    {
        SCOPED_TRACE (text);
        juce::TextButton button;
        colourButton (button, text, 40, 30);
        EXPECT_EQ (pixelsNear (drawButton (buttonLook, button), offFill), 40 * 30);
        EXPECT_EQ (pixelsNear (drawLabel (labelLook, text, 40, 30), labelFill), 40 * 30);
    }
    // The labels have no dice.
    EXPECT_EQ (pixelsNear (drawLabel (labelLook, "dice", 40, 30), labelFill), 40 * 30);
}

TEST (StepRowIconLooks, EachKeyDrawsItsIconInsideItsAreaWithItsTilt)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_StepParamSvgButton buttonLook;
    QvCLAF_StepParamSvgLabel labelLook;
    // 315 degrees clockwise, which looks like 45 degrees anticlockwise.
    const auto tilt = 1.75f * juce::MathConstants<float>::pi;

    using Area = juce::Rectangle<float> (*) (float w, float h);
    const struct
    {
        const char* key;
        // Takes the component's size, so one case serves the three sizes. For "div" at 60 x 40 it
        // yields x = 1, y = 6.4, 58 wide and 27.2 high.
        Area area;
        bool tilted;
    } cases[] = {
        { "slice", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, false },
        { "onoff", [] (float w, float h) { return juce::Rectangle<float> (1, 1, w - 2, h - 2); }, false },
        { "div", [] (float w, float h) { return juce::Rectangle<float> (1, 0.16f * h, w - 2, h - 0.32f * h); }, false },
        { "shape", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, false },
        { "rev", [] (float w, float h) { return juce::Rectangle<float> (2, 2, w - 4, h - 4); }, false },
        { "pitch", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, false },
        { "prob", [] (float w, float h) { return juce::Rectangle<float> (1, 2, w - 2, h - 4); }, false },
        { "atk", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, true },
        { "gate", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, true },
        { "lev", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, true },
        { "lock", [] (float w, float h) { return juce::Rectangle<float> (0, 0, w, h); }, false },
        { "dice", [] (float w, float h) { return juce::Rectangle<float> (2, 2, w - 4, h - 4); }, false },
    };

    // A wide, a tall and a flat size bring both limits of the fit into play: the 445 x 512.4 slice
    // icon is bound by height at 60 x 40 and by width at 36 x 48.
    for (const auto size : { juce::Point<int> (60, 40), juce::Point<int> (36, 48), juce::Point<int> (90, 24) })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.key) + " " + size.toString());
            const auto name = juce::String ("row-") + c.key;
            const auto area = c.area ((float) size.x, (float) size.y);
            const auto expected = expectedInk (name.toRawUTF8(), c.tilted ? tilt : 0.0f, area);
            ASSERT_FALSE (expected.isEmpty());

            // The tilt must show in where the ink lands, or this case could not tell it.
            if (c.tilted)
            {
                // At 60 x 40 the upright "atk" tag is about 49.9 x 40 and the tilted one 40 x 40,
                // a difference of 9.9. The tightest case, 90 x 24, still gives about 5.9.
                const auto upright = expectedInk (name.toRawUTF8(), 0.0f, area);
                EXPECT_GT (std::abs (upright.getWidth() - expected.getWidth())
                               + std::abs (upright.getHeight() - expected.getHeight()),
                           4.0f);
            }

            juce::TextButton button;
            colourButton (button, c.key, size.x, size.y);
            const auto buttonImage = drawButton (buttonLook, button);
            expectInkAt (inkBounds (buttonImage, offFill), expected);
            EXPECT_GT (pixelsNear (buttonImage, offInk), 10);

            // Toggle, hover and press change nothing.
            button.setToggleState (true, juce::dontSendNotification);
            // Painted by hand because drawButton passes no hover and hands over the off colour.
            // Here the look gets the on colour, hover and press together and must still paint the
            // off fill.
            juce::Image pressed (juce::Image::ARGB, size.x, size.y, true);
            {
                juce::Graphics g (pressed);
                buttonLook.drawButtonBackground (g, button, onFill, true, true);
            }
            // This image had no drawButtonText call while buttonImage did, so equal bounds and ink
            // counts also show that the icon comes from the background call.
            EXPECT_EQ (inkBounds (pressed, offFill), inkBounds (buttonImage, offFill));
            EXPECT_EQ (pixelsNear (pressed, offInk), pixelsNear (buttonImage, offInk));

            if (juce::String (c.key) != "dice")
            {
                const auto labelImage = drawLabel (labelLook, c.key, size.x, size.y);
                expectInkAt (inkBounds (labelImage, labelFill), expected);
                EXPECT_GT (pixelsNear (labelImage, labelInk), 10);
            }
        }

    // Collapsed areas draw no icon.
    for (const auto size : { juce::Point<int> (2, 30), juce::Point<int> (30, 3) })
    {
        SCOPED_TRACE (size.toString());
        // "rev" loses 2 pixels on each side: 2 x 30 leaves a width of -2 and 30 x 3 a height of
        // -1. The look has to drop the icon and still fill the background.
        juce::TextButton button;
        colourButton (button, "rev", size.x, size.y);
        EXPECT_EQ (pixelsNear (drawButton (buttonLook, button), offFill), size.x * size.y);
    }
}

TEST (DiceLook, DieInsetByRowAndOutlineOnlyWhilePressed)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_DiceButton look;
    // 40 x 30: the whole button gives a 30 px die; an inset of 0.13 W leaves (5.2, 5.2, 29.6, 19.6).
    const juce::Rectangle<float> whole (0.0f, 0.0f, 40.0f, 30.0f), inset (5.2f, 5.2f, 29.6f, 19.6f);
    const struct
    {
        const char* text;
        bool full;
    } cases[] = { { "onoff", true }, { "rev", true }, { "pitch", false }, { "slice", false }, { "", false }, { "Rev", false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        juce::TextButton button;
        colourButton (button, c.text, 40, 30);
        const auto image = drawButton (look, button);
        // The crop takes 2 pixels off each side, where the outline would otherwise count as ink,
        // and the box is then shifted back to button coordinates.
        const juce::Rectangle<int> dieArea = inkBounds (image.getClippedImage ({ 2, 2, 36, 26 }), juce::Colours::transparentBlack)
                                                 .translated (2, 2);
        const auto expected = expectedInk ("row-dice", 0.0f, c.full ? whole : inset);
        // The 30-pixel die spans y = 0 to 30, but the crop cuts it to 2 to 28, beyond the slack of
        // 1.5, so just its left and right edges are compared. The inset die, from about (10.2,
        // 5.2) to (29.8, 24.8), lies clear of the crop and is compared on four sides.
        if (c.full)
        {
            EXPECT_NEAR ((float) dieArea.getX(), expected.getX(), 1.5f);
            EXPECT_NEAR ((float) dieArea.getRight(), expected.getRight(), 1.5f);
        }
        else
        {
            expectInkAt (dieArea, expected);
        }
        EXPECT_EQ (image.getPixelAt (0, 15), offFill) << "the outline";
        EXPECT_EQ (image.getPixelAt (39, 15), offFill);

        const auto pressed = drawButton (look, button, true);
        EXPECT_EQ (pixelsNear (pressed, offInk), 0);
        EXPECT_EQ (pressed.getPixelAt (0, 15), offFill);
        EXPECT_EQ (pressed.getPixelAt (20, 15).getAlpha(), 0);
    }

    juce::TextButton onOff, pitch;
    colourButton (onOff, "onoff", 40, 30);
    colourButton (pitch, "pitch", 40, 30);
    // A 30-pixel die covers 900 square pixels against 384 for one of 19.6, a ratio of about 2.3,
    // so a factor of 2 tells them apart.
    EXPECT_GT (pixelsNear (drawButton (look, onOff), offInk), 2 * pixelsNear (drawButton (look, pitch), offInk));
}

// Checks the stored paths with no look in between. The placement tests derive their expected ink
// from these same bounds, so a wrong design size could pass there and is caught here.
TEST (StoredIcons, TheStepGridIconsKeepTheirBoundsAndCutTheirHoles)
{
    const struct
    {
        const char* name;
        float w, h;
    } bounds[] = {
        { "row-slice", 445.0f, 512.4f }, { "row-onoff", 512.0f, 310.5f }, { "row-div", 300.0f, 1100.0f },
        { "row-shape", 448.0f, 256.0f }, { "row-rev", 512.0f, 339.7f },   { "row-pitch", 492.5f, 524.9f },
        { "row-prob", 1580.0f, 2040.0f }, { "row-atk", 512.0f, 410.7f },  { "row-gate", 512.0f, 410.7f },
        { "row-lev", 512.0f, 318.9f },   { "row-lock", 515.6f, 508.3f },  { "row-dice", 440.0f, 440.0f },
        { "dir-right", 582.0f, 998.0f }, { "dir-left", 582.0f, 998.0f },
    };
    for (const auto& b : bounds)
    {
        SCOPED_TRACE (b.name);
        const auto* icon = QvIconData::find (b.name);
        ASSERT_NE (icon, nullptr);
        const auto actual = icon->decode().getBounds();
        EXPECT_NEAR (actual.getX(), 0.0f, 0.05f);
        EXPECT_NEAR (actual.getY(), 0.0f, 0.05f);
        EXPECT_NEAR (actual.getWidth(), b.w, 0.05f);
        EXPECT_NEAR (actual.getHeight(), b.h, 0.05f);
    }

    // The zigzag is the ten given corners.
    const float corners[][2] = { { 288, 0 },        { 349.8f, 61.8f }, { 256.3f, 160 }, { 149.3f, 53.3f }, { 0, 256 },
                                 { 149.3f, 128 }, { 256.3f, 240 },   { 387.2f, 99.2f }, { 448, 160 },     { 448, 0 } };
    // Collects the points that start a sub-path or end a straight line; closing the path adds
    // none. A curve would be skipped and leave the count short.
    std::vector<juce::Point<float>> points;
    const auto zigzag = QvIconData::find ("row-shape")->decode();
    for (juce::Path::Iterator it (zigzag); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back ({ it.x1, it.y1 });
    // Must hold before the loop, which reads the ten corners by point index.
    ASSERT_EQ (points.size(), 10u);
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ (points[i], juce::Point<float> (corners[i][0], corners[i][1])) << i;

    // Holes are cut, not painted over: probed in design units at a quarter of the design size.
    const struct
    {
        const char* name;
        float x, y;
        bool filled;
    } probes[] = {
        { "row-dice", 220, 220, false },  { "row-dice", 110, 220, true },  { "row-slice", 120, 145, false },
        { "row-slice", 222, 300, true },  { "row-onoff", 120, 155, false }, { "row-onoff", 356, 155, true },
        { "row-onoff", 20, 155, true },   { "row-prob", 530, 560, true },   { "row-prob", 530, 700, false },
        { "row-prob", 300, 300, true },   { "row-atk", 112, 205, false },   { "row-gate", 112, 205, false },
        { "row-atk", 160, 60, true },     { "row-lock", 110, 100, false },    { "row-pitch", 20, 100, true },
        { "row-pitch", 20, 140, false },
    };
    for (const auto& p : probes)
    {
        SCOPED_TRACE (juce::String (p.name) + " " + juce::String (p.x) + "," + juce::String (p.y));
        const auto* icon = QvIconData::find (p.name);
        // 600 pixels at a quarter scale cover 2400 design units, enough for the tallest icon at
        // 2040. The single channel keeps coverage alone, so a hole painted over in some colour
        // would still read as filled.
        juce::Image image (juce::Image::SingleChannel, 600, 600, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.fillPath (icon->decode(), juce::AffineTransform::scale (0.25f));
        }
        // The point (356, 155) becomes pixel (89, 38), the fraction being dropped. Alpha above
        // 0x80 means that more than half of the pixel is covered.
        EXPECT_EQ (image.getPixelAt ((int) (p.x / 4), (int) (p.y / 4)).getAlpha() > 0x80, p.filled);
    }

    // Cut-out words: the tags' lettering areas hold both ink and holes.
    for (const auto* name : { "row-atk", "row-gate" })
    {
        SCOPED_TRACE (name);
        juce::Image image (juce::Image::SingleChannel, 512, 411, true);
        {
            juce::Graphics g (image);
            g.setColour (juce::Colours::white);
            g.fillPath (QvIconData::find (name)->decode());
        }
        int holes = 0, ink = 0;
        for (int y = 150; y < 260; ++y)
            for (int x = 190; x < 470; ++x)
                (image.getPixelAt (x, y).getAlpha() > 0x80 ? ink : holes) += 1;
        // The window is 280 x 110 = 30800 pixels, and ink and holes must each exceed a fifth,
        // 6160. A solid tag would have no holes.
        EXPECT_GT (holes, 280 * 110 / 5);
        EXPECT_GT (ink, 280 * 110 / 5);
    }

    // The left chevron is the right one's mirror image.
    juce::Image right (juce::Image::SingleChannel, 58, 100, true), left (juce::Image::SingleChannel, 58, 100, true);
    {
        juce::Graphics gr (right), gl (left);
        QvIconData::find ("dir-right")->fill (gr, { 0.0f, 0.0f, 58.0f, 100.0f });
        QvIconData::find ("dir-left")->fill (gl, { 0.0f, 0.0f, 58.0f, 100.0f });
    }
    int mismatches = 0;
    // Column x of one image is compared with column 57 - x of the other, so 0 meets 57. Alpha may
    // differ by up to 8 at blended edges.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 58; ++x)
            mismatches += std::abs (right.getPixelAt (x, y).getAlpha() - left.getPixelAt (57 - x, y).getAlpha()) > 8 ? 1 : 0;
    EXPECT_EQ (mismatches, 0);
    // Two blank images would also mirror each other; these checks show that a chevron is there and
    // points to the right.
    EXPECT_GT (right.getPixelAt (55, 50).getAlpha(), 0x80) << "the point at the middle of the right edge";
    EXPECT_EQ (right.getPixelAt (2, 50).getAlpha(), 0);
}
