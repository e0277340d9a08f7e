/*
 * Draws buttons into memory images through one look-and-feel class at a time and checks single
 * pixels, or counts of pixels near a colour, so no window or stored reference picture is needed.
 * Most tests go through paint and then pixelsNear; the tick button tests call the look directly,
 * because it draws toggle buttons by another method. Tests whose look draws or measures text first
 * create a KitLookAsDefault, which lives until the test ends. Toggle states are set without
 * notification, since just the drawing matters.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/ImageProbes.h"
#include "harness/LookColours.h"
#include "laf/QvCLAF_ArrangerButton.h"
#include "laf/QvCLAF_FlatButton2.h"
#include "laf/QvCLAF_FxButton.h"
#include "laf/QvCLAF_FxOnOffButton.h"
#include "laf/QvCLAF_LimBypButton.h"
#include "laf/QvCLAF_LofiModeButton.h"
#include "laf/QvCLAF_TickButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace qvtest::lookColours;

// Calls the look's two drawing steps in the order a TextButton does, background first, so the text
// lies on top. The image starts cleared, so a pixel that nothing painted has alpha 0, which the
// Lofi test relies on. Highlight and press are passed as plain flags; no mouse is involved.
juce::Image paint (juce::LookAndFeel& look, juce::TextButton& button, bool highlighted = false, bool down = false)
{
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    look.drawButtonBackground (g, button, juce::Colours::red, highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
    return image;
}

// Returns a count, so a caller can ask for none, for some, or for a completely covered area by
// comparing with its size in pixels. A wider tolerance lets in the blended edge pixels of text and
// gradients.
int pixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 40)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}
} // namespace

TEST (FxButtonLook, LabelsByComponentName)
{
    const struct
    {
        const char* name;
        const char* on;
        const char* off;
        bool centred;
        // Size of the caption relative to the height it is drawn in. Just the polarity signs
        // differ, at 0.9, because a lone plus or minus would look tiny at 0.58.
        float factor;
    } cases[] = {
        { "xfb", "XFB", "OFF", false, 0.58f },   { "timesync", "BEAT", "MS", false, 0.58f },
        { "pol", "-", "+", false, 0.9f },        { "width", "WIDTH", "OFF", false, 0.58f },
        { "wave", "SIN", "TRI", false, 0.58f },  { "none", "ON", "OFF", false, 0.58f },
        { "", "ON", "OFF", false, 0.58f },       { "gain", "ON", "OFF", false, 0.58f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        for (const bool toggled : { true, false })
        {
            // captionFor needs no button or image, so the whole name table is checked without
            // drawing. An empty name and names without a caption of their own, such as "gain", get
            // ON and OFF.
            const auto caption = QvCLAF_FxButton::captionFor (c.name, toggled);
            EXPECT_EQ (caption.text, toggled ? c.on : c.off);
            EXPECT_EQ (caption.centred, c.centred);
            EXPECT_FLOAT_EQ (caption.pointHeightFactor, c.factor);
        }
    }
}

TEST (FxButtonLook, TheDotSlidesAndTheLabelSitsOnTheOtherSide)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FxButton look;
    const juce::Colour dotColour { 0xffe04020 };
    // Each area is 6 by 6, 36 pixels, and lies inside the dot at that end of its travel. dotIn
    // asks for exactly 36 matches, so text crossing the area cannot pass for a dot.
    const juce::Rectangle<int> leftEnd { 14, 10, 6, 6 }, rightEnd { 58, 10, 6, 6 };
    const struct
    {
        const char* name;
        bool toggled;
        bool dotLeft, dotRight;
    } cases[] = {
        { "", false, true, false },
        { "", true, false, true },
        { "none", false, true, false },
        { "none", true, false, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.name) + (c.toggled ? " on" : " off"));
        juce::TextButton button;
        colourButton (button, "", 80, 28);
        // Dot and label are both drawn in the on colour, so one distinctive colour finds both, and
        // position and solidity have to tell them apart.
        button.setColour (juce::TextButton::buttonOnColourId, dotColour);
        button.setName (c.name);
        button.setToggleState (c.toggled, juce::dontSendNotification);
        const auto image = paint (look, button);
        // The dot's gradient runs through the on colour; text in the on colour is thin, the dot solid.
        const auto dotIn = [&] (juce::Rectangle<int> area) { return pixelsNear (image, dotColour, area, 120) == 36; };
        EXPECT_EQ (dotIn (leftEnd), c.dotLeft);
        EXPECT_EQ (dotIn (rightEnd), c.dotRight);
        // The label is looked for on the side away from the dot: with the dot at the left end,
        // columns 42 to 77 are searched, with it at the right end, columns 4 to 39.
        const auto labelArea = c.dotLeft    ? juce::Rectangle<int> { 42, 0, 36, 28 }
                               : c.dotRight ? juce::Rectangle<int> { 4, 0, 36, 28 }
                                            : juce::Rectangle<int> { 30, 0, 20, 28 };
        EXPECT_GT (pixelsNear (image, dotColour, labelArea, 60), 4) << "label";
    }
}

TEST (FxButtonLook, PolarityUsesALargerFont)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FxButton look;
    // Measures the height of a sign as the number of pixel rows with some ink in columns 40 to 75.
    // The left part of the button is left out so that the dot there adds no rows.
    const auto inkRows = [] (const juce::Image& image)
    {
        int rows = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            rows += pixelsNear (image, onFill, { 40, y, 36, 1 }, 60) > 0 ? 1 : 0;
        return rows;
    };
    // The button stays untoggled, so its caption is "+", the same sign as in the reference image
    // below.
    juce::TextButton pol;
    colourButton (pol, "", 80, 28);
    pol.setName ("pol");

    // The same sign at the size the other switches use, on the same side.
    juce::Image usual (juce::Image::ARGB, 80, 28, true);
    {
        juce::Graphics g (usual);
        g.setColour (onFill);
        // 0.58 × 24 gives 13.92 points. At 0.9 the sign should be about one and a half times as
        // tall, which is why a lead of more than two rows is asked for below.
        g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.58f * 24.0f));
        g.drawFittedText ("+", { 11, 0, 58, 24 }, juce::Justification::centredRight, 1, 0.5f);
    }
    EXPECT_GT (inkRows (paint (look, pol)), inkRows (usual) + 2);
}

TEST (FxOnOffButtonLook, DotAndWordSwapSides)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FxOnOffButton look;
    for (const bool toggled : { false, true })
    {
        SCOPED_TRACE (toggled);
        juce::TextButton button;
        colourButton (button, "", 80, 26);
        button.setToggleState (toggled, juce::dontSendNotification);
        const auto image = paint (look, button, true, true); // highlight and press change nothing
        EXPECT_TRUE (image.getPixelAt (40, 1).getAlpha() > 0x80) << "outline";
        // The two areas mirror each other about the middle of the 80 pixel button: columns 7 to 16
        // and 63 to 72. More than 80 of the 100 pixels must match, which leaves room for the dot's
        // round edge.
        const auto dotLeft = pixelsNear (image, offFill, { 7, 8, 10, 10 }) > 80;
        const auto dotRight = pixelsNear (image, offFill, { 63, 8, 10, 10 }) > 80;
        EXPECT_EQ (dotLeft, ! toggled);
        EXPECT_EQ (dotRight, toggled);
        // The state is told by position and word alone, so the on fill must not turn up anywhere,
        // in either state.
        EXPECT_EQ (pixelsNear (image, onFill, image.getBounds()), 0) << "one colour only";
    }
}

TEST (PanelButtonLooks, LofiModeReversesItsTextColoursAndFlatButtonFramesWhenToggled)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_LofiModeButton lofi;
    juce::TextButton mode;
    colourButton (mode, "8BIT", 60, 24);
    // While off, the button is just an outline: the point at 3, 3 stays unpainted. The text then
    // uses the on ink, and the off ink must be absent.
    const auto offImage = paint (lofi, mode);
    EXPECT_EQ (offImage.getPixelAt (0, 12), offFill) << "outline";
    EXPECT_EQ (offImage.getPixelAt (3, 3).getAlpha(), 0);
    EXPECT_GT (pixelsNear (offImage, onInk, offImage.getBounds()), 10);
    EXPECT_EQ (pixelsNear (offImage, offInk, offImage.getBounds()), 0);
    // Toggling on fills the face and swaps the inks, so the text now takes the off ink. A look
    // that followed the usual pairing of ink and state would fail both halves.
    mode.setToggleState (true, juce::dontSendNotification);
    const auto onImage = paint (lofi, mode);
    EXPECT_EQ (onImage.getPixelAt (3, 3), onFill);
    EXPECT_GT (pixelsNear (onImage, offInk, onImage.getBounds()), 10);
    EXPECT_EQ (pixelsNear (onImage, onInk, onImage.getBounds()), 0);

    QvCLAF_FlatButton2 flat;
    juce::TextButton button;
    colourButton (button, "SEQ", 60, 30);
    EXPECT_EQ (paint (flat, button).getPixelAt (0, 0), offFill);
    // A press alone shows the on fill, even though the toggle state is still off.
    EXPECT_EQ (paint (flat, button, false, true).getPixelAt (0, 0), onFill);
    button.setToggleState (true, juce::dontSendNotification);
    const auto toggled = paint (flat, button);
    // A fixed colour, not one of the shared look colours. 0.17 × 30 is 5.1, cut to 5, so columns 0
    // to 4 are frame and column 5 is the first of the fill inside it.
    const juce::Colour frame { 0xff539388 };
    EXPECT_EQ (toggled.getPixelAt (4, 15), frame) << "frame max(1, trunc(0.17 * 30)) = 5 wide";
    EXPECT_EQ (toggled.getPixelAt (5, 15), offFill);
}

TEST (ArrangerButtonLook, GradientIsRemadeOnlyWhenTheSizeChanges)
{
    // One look object serves all the paints here, because the gradient it keeps from one paint to
    // the next is what the test is about.
    QvCLAF_ArrangerButton look;
    juce::TextButton button;
    colourButton (button, "ignored", 40, 40);
    const auto first = paint (look, button);
    EXPECT_GT (first.getPixelAt (20, 0).getBrightness(), first.getPixelAt (20, 39).getBrightness());
    EXPECT_EQ (pixelsNear (first, offInk, first.getBounds(), 10), 0) << "no text";
    // The point is compared with the first image, so highlight and press must leave the gradient
    // as it was.
    EXPECT_EQ (first.getPixelAt (20, 20), paint (look, button, true, true).getPixelAt (20, 20));

    // A colour change by itself does not reach the picture: the look goes by size, and the old
    // gradient is used again. Code that recolours such a button sees the change once its size
    // differs too.
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::darkred);
    EXPECT_EQ (paint (look, button).getPixelAt (20, 20), first.getPixelAt (20, 20)) << "same size keeps the gradient";
    // One pixel in height is enough to have the gradient made again, this time from the dark red.
    button.setSize (40, 41);
    const auto resized = paint (look, button);
    EXPECT_GT (resized.getPixelAt (20, 20).getRed(), resized.getPixelAt (20, 20).getBlue()) << "new colour";
}

TEST (LimiterSwitchLook, TheFaceIsWorkedOutAnewOnEveryPaint)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_LimBypButton look;
    // The inner area is a result of painting, so it is empty until the first paint and afterwards
    // describes the button painted last.
    EXPECT_TRUE (look.getInnerArea().isEmpty());
    const struct
    {
        int w, h;
        // The figures fit an inset of 0.08 times the height: 2.4 for 30, which leaves 95.2 by
        // 25.2. For a height of 10 it would be 0.8, so 1 is used. The first size comes back at the
        // end to show that nothing is kept from the size in between.
        juce::Rectangle<float> face;
    } cases[] = { { 100, 30, { 2.4f, 2.4f, 95.2f, 25.2f } },
                  { 40, 10, { 1.0f, 1.0f, 38.0f, 8.0f } }, // the inset never drops below one pixel
                  { 100, 30, { 2.4f, 2.4f, 95.2f, 25.2f } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        juce::TextButton button;
        colourButton (button, "Limiter", c.w, c.h);
        const auto image = paint (look, button);
        EXPECT_NEAR (look.getInnerArea().getX(), c.face.getX(), 1e-4f);
        EXPECT_NEAR (look.getInnerArea().getWidth(), c.face.getWidth(), 1e-4f);
        EXPECT_NEAR (look.getInnerArea().getHeight(), c.face.getHeight(), 1e-4f);
        EXPECT_EQ (image.getPixelAt (0, c.h / 2), juce::Colour (0xff050505)) << "rim";
        // Four pixels in from the right edge lies inside the face at both widths and away from the
        // centred text.
        EXPECT_EQ (image.getPixelAt (c.w - 4, c.h / 2), offFill) << "face";
    }
}

TEST (LimiterSwitchLook, LimiterMakesRoomForItsIconAndOtherTextsAreCentred)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_LimBypButton look;
    // The text's ink only: the icon sits in the left fifth and reaches x 27 at this size.
    const auto inkSpan = [] (const juce::Image& image)
    {
        // With no ink at all the result is an empty range at the image's width, since juce::Range
        // lifts an end that lies below its start.
        int left = image.getWidth(), right = -1;
        for (int x = 30; x < image.getWidth(); ++x)
            if (pixelsNear (image, offInk, { x, 0, 1, image.getHeight() }, 80) > 0)
            {
                left = juce::jmin (left, x);
                right = x;
            }
        return juce::Range<int> (left, right);
    };
    juce::TextButton limiter, other;
    colourButton (limiter, "Limiter", 120, 30);
    // One letter differs from "Limiter", so the ink is about equally wide and the positions can be
    // compared, while the look no longer recognises the text.
    colourButton (other, "Limitor", 120, 30);
    const auto limiterImage = paint (look, limiter);
    const auto otherImage = paint (look, other);
    const auto limiterInk = inkSpan (limiterImage);
    const auto otherInk = inkSpan (otherImage);
    EXPECT_GT (pixelsNear (limiterImage, offInk, { 0, 0, 28, 30 }, 80), 20) << "the power icon";
    EXPECT_EQ (pixelsNear (otherImage, offInk, { 0, 0, 28, 30 }, 80), 0) << "no icon";
    EXPECT_NEAR ((otherInk.getStart() + otherInk.getEnd()) / 2, 60, 3) << "centred in the whole face";
    EXPECT_GT ((limiterInk.getStart() + limiterInk.getEnd()) / 2, 60 + 6) << "moved right, past the icon's room";
}

TEST (TickButtonLook, WidthFitsTheText)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TickButton look;
    for (const auto& [text, height] : { std::pair { "Lock", 20 }, { "SyncToHostPos", 30 }, { "", 10 } })
    {
        SCOPED_TRACE (text);
        juce::ToggleButton button (text);
        // Position and height must survive the call. The width starts at 1, so the expected one
        // can only come from the look.
        button.setBounds (7, 9, 1, height);
        look.changeToggleButtonWidthToFitText (button);
        // The font follows the height up to a limit of 15. Height 10 gives size 9, and with no
        // text the width is 9.9 rounded to 10, plus 0, plus 14, which makes 24.
        const auto fontSize = juce::jmin (15.0f, 0.9f * (float) height);
        const auto textWidth = (int) std::ceil (juce::Font (fontSize).getStringWidthFloat (text));
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (7, 9, juce::roundToInt (1.1f * fontSize) + textWidth + 14, height));
    }
}

TEST (TickButtonLook, HostSyncHasASmallerBoxAndDisabledTextIsHalfOpaque)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TickButton look;
    const juce::Colour box { 0xff80ff80 }, text { 0xffffffff };
    const auto draw = [&look, &box, &text] (const juce::String& label, bool enabled)
    {
        juce::ToggleButton button (label);
        button.setColour (juce::ToggleButton::tickDisabledColourId, box);
        button.setColour (juce::ToggleButton::textColourId, text);
        button.setSize (200, 40);
        button.setEnabled (enabled);
        juce::Image image (juce::Image::ARGB, 200, 40, true);
        juce::Graphics g (image);
        look.drawToggleButton (g, button, false, false);
        return image;
    };
    // Rows where the box's left side is drawn, in the box colour.
    const auto boxRows = [] (const juce::Image& image)
    {
        int rows = 0;
        for (int y = 0; y < 40; ++y)
        {
            // Column 4 runs along the box's left side. The limit on red keeps white text from
            // counting as box, and the low alpha limit lets in softened edge pixels.
            const auto p = image.getPixelAt (4, y);
            rows += p.getAlpha() > 0x30 && p.getGreen() > 0xc0 && p.getRed() < 0xa0 ? 1 : 0;
        }
        return rows;
    };
    // 1.1 × 0.7 × 40 = 30.8 against 1.2 × 0.45 × 40 = 21.6 pixels.
    EXPECT_NEAR (boxRows (draw ("Lock", true)), 31, 2);
    EXPECT_NEAR (boxRows (draw ("SyncToHostPos", true)), 22, 2);

    const auto brightest = [] (const juce::Image& image)
    {
        int most = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 40; x < 200; ++x)
                most = juce::jmax (most, (int) image.getPixelAt (x, y).getAlpha());
        return most;
    };
    EXPECT_EQ (brightest (draw ("Lock", true)), 0xff);
    EXPECT_NEAR (brightest (draw ("Lock", false)), 0x80, 2);
    EXPECT_NEAR (boxRows (draw ("Lock", false)), 31, 2) << "the box keeps its colour";
}
