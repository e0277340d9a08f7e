/*
 * Paints button looks into off-screen images and checks single pixels or counts of ink-coloured
 * ones. The paint helper calls a look's background and text methods directly, with hover and press
 * passed as arguments, so no window or mouse is needed. Toggle and enabled state, by contrast,
 * come from the button itself or its parent, and must be set before painting. Exact colour checks
 * use points where the fill or symbol covers the whole pixel; text is judged by count, since its
 * edges are blended.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/ImageProbes.h"
#include "harness/LookColours.h"
#include "laf/QvCLAF_ArrangerOpenButton.h"
#include "laf/QvCLAF_MonoButton.h"
#include "laf/QvCLAF_GrvLockButton.h"
#include "laf/QvCLAF_InOrderButton.h"
#include "laf/QvCLAF_MidiCtrlButton.h"
#include "laf/QvCLAF_PatternButton.h"
#include "laf/QvCLAF_PowerButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace qvtest::lookColours;

// Paints as JUCE's text button does: background then text, in one context.
juce::Image paint (juce::LookAndFeel& look, juce::TextButton& button, bool highlighted, bool down,
                   juce::Font startFont = {})
{
    // At least one pixel each way, so there is an image to paint into even for a button without
    // size.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, button.getWidth()), juce::jmax (1, button.getHeight()), true);
    juce::Graphics g (image);
    // Set before the background is drawn, so a look that picks no font of its own writes its text
    // in this one. The arranger tests rely on that.
    g.setFont (startFont);
    // The base fill follows the toggle state only. Any shading for hover or press is left to the
    // look.
    const auto fill = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId
                                                                 : juce::TextButton::buttonColourId);
    look.drawButtonBackground (g, button, fill, highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
    return image;
}

using qvtest::sameImages;

// Counts pixels whose red, green and blue differences add up to less than the tolerance. With 40,
// a pixel off by 13 in each channel (39) counts, and one off by 14, 13 and 13 (40) does not. Alpha
// is ignored, and a clear pixel reads as black, so a nearly black colour would also match
// unpainted areas.
int pixelsNear (const juce::Image& image, juce::Colour colour, int tolerance = 40)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            n += std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                         + std::abs (p.getBlue() - colour.getBlue()) < tolerance
                     ? 1
                     : 0;
        }
    return n;
}
} // namespace

TEST (PatternButtonLook, TooSmallDrawsNothingAndDisabledDrawsAHalfAlphaShapeWithNoText)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_PatternButton look;
    // One size is too narrow and the other too flat, so each dimension is tested alone. Hover and
    // press are both on, to show that they bring back no shading or frame either.
    for (const auto size : { juce::Point<int> (1, 30), juce::Point<int> (30, 1) })
    {
        juce::TextButton button;
        colourButton (button, "1", size.x, size.y);
        const auto image = paint (look, button, true, true);
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << size.toString();
    }

    juce::Component parent;
    juce::TextButton button;
    colourButton (button, "12", 40, 30);
    parent.addAndMakeVisible (button);
    const auto enabled = paint (look, button, false, false);
    // Row 3 lies in the fill above the text, so the probe meets no ink.
    EXPECT_EQ (enabled.getPixelAt (20, 3), offFill);
    EXPECT_GT (pixelsNear (enabled, offInk), 10) << "text";
    EXPECT_LT (enabled.getPixelAt (0, 0).getAlpha(), 0x80) << "rounded corner";

    parent.setEnabled (false); // a disabled parent disables the button
    const auto disabled = paint (look, button, false, false);
    EXPECT_EQ (disabled.getPixelAt (20, 3).getAlpha(), 0x80);
    EXPECT_EQ (pixelsNear (disabled, offInk), 0) << "no text";
}

TEST (PatternButtonLook, ConnectedSidesHaveSquareCornersAndSectionTextIsLarger)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_PatternButton look;
    // A connected side squares both of its corners: left gives top left and bottom left. With no
    // flags, all four stay round.
    const struct
    {
        int flags;
        bool topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        { 0, false, false, false, false },
        { juce::Button::ConnectedOnLeft, true, false, true, false },
        { juce::Button::ConnectedOnRight, false, true, false, true },
        { juce::Button::ConnectedOnTop, true, true, false, false },
        { juce::Button::ConnectedOnBottom, false, false, true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.flags);
        juce::TextButton button;
        colourButton (button, "", 40, 30);
        button.setConnectedEdges (c.flags);
        const auto image = paint (look, button, false, false);
        // The probes sit one pixel in from each corner of the 40 by 30 button, where a rounded
        // corner leaves the pixel partly clear. The limit of 0xf0 allows for slight edge blending.
        const auto square = [&] (int x, int y) { return image.getPixelAt (x, y).getAlpha() >= 0xf0; };
        EXPECT_EQ (square (1, 1), c.topLeft);
        EXPECT_EQ (square (38, 1), c.topRight);
        EXPECT_EQ (square (1, 28), c.bottomLeft);
        EXPECT_EQ (square (38, 28), c.bottomRight);
    }

    juce::TextButton plain, section;
    colourButton (plain, "8", 30, 30);
    colourButton (section, "8", 30, 30);
    // Only the component name differs between the two buttons; text and size are the same, so
    // extra ink must come from the name. More than 1.5 times the ink is asked for: if the plain
    // button has 40 such pixels, the section button needs at least 61.
    section.setName ("section");
    EXPECT_GT (pixelsNear (paint (look, section, false, false), offInk),
               pixelsNear (paint (look, plain, false, false), offInk) * 3 / 2);
}

TEST (PatternButtonLook, HoverAndPressShadeTheFillAndHoverFramesIt)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_PatternButton look;
    juce::TextButton button;
    // No text, so the centre pixel shows the bare fill.
    colourButton (button, "", 40, 30);
    const auto idle = paint (look, button, false, false);
    const auto hover = paint (look, button, true, false);
    const auto pressed = paint (look, button, false, true);
    EXPECT_NE (hover.getPixelAt (20, 15), idle.getPixelAt (20, 15));
    EXPECT_NE (pressed.getPixelAt (20, 15), hover.getPixelAt (20, 15));
    EXPECT_NE (hover.getPixelAt (20, 1), hover.getPixelAt (20, 15)) << "frame";
    // The idle button has the same colour at the edge as in the centre, so the difference under
    // hover comes from the frame and not from a gradient.
    EXPECT_EQ (idle.getPixelAt (20, 1), idle.getPixelAt (20, 15));
}

TEST (ArrangerOpenButtonLook, CaptionsAndOtherTextsInTheCurrentFont)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_ArrangerOpenButton look;
    // Asserted first because the next line dereferences the optional.
    ASSERT_TRUE (QvCLAF_ArrangerOpenButton::captionFor ("arranger").has_value());
    EXPECT_EQ (QvCLAF_ArrangerOpenButton::captionFor ("arranger")->text, "Step Slice Arranger");
    ASSERT_TRUE (QvCLAF_ArrangerOpenButton::captionFor ("rnd").has_value());
    EXPECT_EQ (QvCLAF_ArrangerOpenButton::captionFor ("rnd")->text, "Rnd/SetAll/Rot/Dup");
    EXPECT_FLOAT_EQ (QvCLAF_ArrangerOpenButton::captionFor ("rnd")->pointHeightFactor, 0.41f);
    // The lookup is case-sensitive, and an unknown text yields no caption.
    EXPECT_FALSE (QvCLAF_ArrangerOpenButton::captionFor ("Arranger").has_value());

    for (const auto* text : { "arranger", "rnd", "other" })
    {
        SCOPED_TRACE (text);
        juce::TextButton button;
        colourButton (button, text, 160, 30);
        const auto small = paint (look, button, false, false, juce::Font ("Bold", 8.0f, juce::Font::bold));
        const auto large = paint (look, button, false, false, juce::Font ("Bold", 20.0f, juce::Font::bold));
        // The two start fonts differ only in height. Known keys must look the same with both,
        // since their captions set their own size; "other" must differ, because it is written in
        // whatever font the context holds.
        EXPECT_EQ (sameImages (small, large), juce::String (text) != "other");
        EXPECT_GT (pixelsNear (large, offInk), 10);
    }
}

TEST (ArrangerOpenButtonLook, AToggledButtonIgnoresHoverAndPress)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_ArrangerOpenButton look;
    juce::TextButton button;
    colourButton (button, "arranger", 160, 30);
    button.setToggleState (true, juce::dontSendNotification);
    const auto idle = paint (look, button, false, false);
    EXPECT_EQ (idle.getPixelAt (2, 2), onFill);
    EXPECT_GT (pixelsNear (idle, onInk), 10);
    // The first pair spells out its type so that the two braced ones can be converted to it.
    for (const auto& [highlighted, down] : { std::pair { true, false }, { false, true }, { true, true } })
        EXPECT_TRUE (sameImages (idle, paint (look, button, highlighted, down))) << highlighted << down;

    button.setToggleState (false, juce::dontSendNotification);
    EXPECT_EQ (paint (look, button, false, false).getPixelAt (2, 2), offFill);
    EXPECT_EQ (paint (look, button, true, false).getPixelAt (2, 2), offFill.darker (0.12f));
    // A press on an untoggled button already shows the on colour, before the toggle state changes.
    EXPECT_EQ (paint (look, button, false, true).getPixelAt (2, 2), onFill);
}

TEST (MonoButtonLook, LitWhenOnAndBrightenedUnderTheMouse)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_MonoButton look;
    juce::TextButton button;
    colourButton (button, "MONO", 60, 20);
    const auto off = paint (look, button, false, false);
    EXPECT_EQ (off.getPixelAt (1, 1), offFill);
    EXPECT_GT (pixelsNear (off, offInk), 10);
    EXPECT_NE (paint (look, button, true, false).getPixelAt (1, 1), offFill);
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paint (look, button, false, false);
    EXPECT_EQ (on.getPixelAt (1, 1), onFill);
    EXPECT_GT (pixelsNear (on, onInk), 10);
}

// The inset is 8% of the height but never below one pixel: 10 gives 0.8 and 12 gives 0.96, both
// raised to 1, while 13 gives 1.04 and 25 gives 2. One look paints all the heights, so the face
// must be worked out anew at each paint.
TEST (PowerButtonLook, TheFaceInsetHasAOnePixelMinimum)
{
    QvCLAF_PowerButton look;
    const struct
    {
        int h;
        float inset;
    } cases[] = { { 10, 1.0f }, { 12, 1.0f }, { 13, 1.04f }, { 25, 2.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.h);
        juce::TextButton button;
        colourButton (button, "", 40, c.h);
        button.setToggleState (true, juce::dontSendNotification);
        const auto image = paint (look, button, false, false);
        // Read after painting, because the face belongs to the button painted last.
        EXPECT_NEAR (look.getFace().getY(), c.inset, 1e-4f);
        EXPECT_NEAR (look.getFace().getBottom(), (float) c.h - c.inset, 1e-4f);
        // With an inset of at least one pixel, the top row belongs wholly to the rim and has its
        // exact colour.
        EXPECT_EQ (image.getPixelAt (20, 0), juce::Colour (0xff050505)) << "rim";
        EXPECT_EQ (image.getPixelAt (4, c.h / 2), onFill) << "face in the on colour, left of the icon";
    }
}

TEST (IconSwitchLooks, HoverFramesAndFills)
{
    QvCLAF_MidiCtrlButton midi;
    QvCLAF_InOrderButton inOrder;
    QvCLAF_GrvLockButton grooveLock;
    juce::TextButton button;
    colourButton (button, "", 40, 30);

    // The probe is on the left edge, halfway down, away from the corners and the icon. The pixel
    // beside it keeps the off colour, so the frame is one pixel wide.
    EXPECT_EQ (paint (midi, button, false, false).getPixelAt (0, 15), offFill);
    EXPECT_EQ (paint (midi, button, true, false).getPixelAt (0, 15), onFill) << "hover frame";
    EXPECT_EQ (paint (midi, button, true, false).getPixelAt (1, 15), offFill) << "between frame and icon";
    EXPECT_NE (paint (inOrder, button, true, false).getPixelAt (2, 2), offFill) << "hover lightens";
    EXPECT_EQ (paint (inOrder, button, false, false).getPixelAt (2, 2), offFill);

    // The image starts clear, so an alpha of 0xcc, or 80%, means that the frame is translucent and
    // no opaque background lies under it.
    EXPECT_EQ (paint (grooveLock, button, true, false).getPixelAt (0, 15).getAlpha(), 0xcc) << "hover frame";
    juce::Component parent;
    parent.addAndMakeVisible (button);
    // Hover is still passed as true below, so the look itself has to notice that the button is
    // disabled through its parent.
    parent.setEnabled (false);
    EXPECT_EQ (paint (grooveLock, button, true, false).getPixelAt (0, 15).getAlpha(), 0) << "no hover frame while disabled";
}

TEST (PowerButtonLook, DrawsTheRingAndBarOfThePowerSymbol)
{
    QvCLAF_PowerButton look;
    juce::TextButton button;
    // The centre is at (20, 20). The bar is probed 10 pixels above it, the hollow 5 below and the
    // ring 11 below, so a change to the size or the symbol's margin means choosing these points
    // again.
    colourButton (button, "", 40, 40);
    const auto image = paint (look, button, false, false);
    // The symbol fills the face less a tenth of its height: bar above the centre, ring below,
    // and the face showing through the ring's hollow between them.
    EXPECT_EQ (image.getPixelAt (20, 10), offInk) << "bar";
    EXPECT_EQ (image.getPixelAt (20, 31), offInk) << "ring";
    EXPECT_EQ (image.getPixelAt (20, 25), offFill) << "hollow";
    EXPECT_EQ (image.getPixelAt (6, 10), offFill) << "the ring's gap";
}
