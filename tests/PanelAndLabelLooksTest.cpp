/*
 * Paints buttons and labels with single looks into off-screen images and checks what colours
 * landed where. Each test installs the kit look, sets up a component with known fill and ink
 * colours, passes it to a paint helper and then reads single pixels, counts ink or compares whole
 * images. Sizes are chosen so that insets and frames fall on whole pixels, and text is judged by
 * the amount or height of its ink, not by exact glyph shapes.
 */
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "harness/LookColours.h"
#include "laf/QvCLAF_AutoSliceMenu.h"
#include "laf/QvCLAF_BrowserButton.h"
#include "laf/QvCLAF_DetOnOffButton.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvCLAF_LogoLabel.h"
#include "laf/QvCLAF_PanelSelButton.h"
#include "laf/QvCLAF_PresetButton.h"
#include "laf/QvCLAF_ReloadButton.h"
#include "laf/QvCLAF_SampleNameLabel.h"
#include "laf/QvCLAF_SensSlider.h"
#include "laf/QvCLAF_TooltipLabel.h"
#include "laf/QvCLAF_TrenzoMain.h"

#include <gtest/gtest.h>

namespace
{
using namespace qvtest::lookColours;

// Calls the look directly, background first and text over it. Hover and press are passed in as
// arguments, so no mouse is needed, while toggle and enabled state are read from the button. The
// button needs its size beforehand, because the image takes it.
juce::Image paint (juce::LookAndFeel& look, juce::TextButton& button, bool highlighted = false, bool down = false)
{
    // The image starts out transparent, so an alpha of 0 in a test means that the look left this
    // pixel unpainted.
    juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
    juce::Graphics g (image);
    // The buttonColourId colour is passed even for a toggled or pressed button, so a different
    // fill in those states has to come from the look itself.
    look.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
    return image;
}

juce::Image paint (juce::LookAndFeel& look, juce::Label& label)
{
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    juce::Graphics g (image);
    look.drawLabel (g, label);
    return image;
}

// The wide default tolerance lets softened glyph edges count as ink. Some checks that a colour is
// absent pass 20 instead, so that a neighbouring shade is not taken for it.
int pixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance = 60)
{
    return qvtest::opaquePixelsNear (image, colour, area, tolerance);
}

/** Rows of `area` holding ink of that colour, and how many separate runs of such rows there are. */
struct InkRows
{
    int rows = 0, runs = 0;
};

// Scans the area from top to bottom, one row at a time. Ink in rows 2, 3 and 6 gives 3 rows and 2
// runs, so rows measure the height of the ink and runs count shapes stacked with gaps between
// them.
InkRows inkRows (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area)
{
    InkRows result;
    bool inRun = false;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        const auto inked = pixelsNear (image, colour, { area.getX(), y, area.getWidth(), 1 }) > 0;
        result.rows += inked ? 1 : 0;
        // A run is counted where ink begins after a blank row. As inRun starts false, ink in the
        // very first row opens a run too.
        result.runs += inked && ! inRun ? 1 : 0;
        inRun = inked;
    }
    return result;
}

const juce::Colour greenFrame { 0xff539388 };
} // namespace

TEST (GrooveStripButtonLook, MenuShowsThreeBarsAndPresetIsWrittenLargerThanOtherTexts)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_GrooveCtrlButton look;
    // A new button for each text keeps any state from one picture out of the next.
    const auto image = [&] (const juce::String& text, int h = 40)
    {
        juce::TextButton button;
        colourButton (button, text, 120, h);
        return paint (look, button);
    };

    const auto menu = image ("Menu");
    // A strip four pixels wide down the middle of the 120 crosses each bar once, so the three bars
    // show as three runs.
    EXPECT_EQ (inkRows (menu, offInk, { 58, 0, 4, 40 }).runs, 3);
    // A fifth of 40 is 8, so the top eight rows must stay free of ink.
    EXPECT_EQ (pixelsNear (menu, offInk, { 0, 0, 120, 8 }), 0) << "inset by a fifth of the height";

    // At height 60 the two fonts are 30 and 24 pixels, which leaves a difference that can be
    // counted in rows.
    const auto preset = inkRows (image ("Preset", 60), offInk, { 0, 0, 120, 60 });
    const auto save = inkRows (image ("Save", 60), offInk, { 0, 0, 120, 60 });
    EXPECT_GT (preset.rows, save.rows + 2) << "0.5 against 0.4 of the height";
    // Makes sure that Save was written at all; against a blank picture the comparison above would
    // pass too easily.
    EXPECT_GT (save.rows, 6);

    const auto left = image ("<"), right = image (">");
    EXPECT_GT (pixelsNear (left, offInk, left.getBounds()), 20);
    EXPECT_FALSE (qvtest::sameImages (left, right));

    juce::TextButton pressed;
    colourButton (pressed, "Save", 120, 40);
    // Pressed but not toggled: the press alone must bring the on fill and the on ink.
    const auto down = paint (look, pressed, false, true);
    EXPECT_EQ (down.getPixelAt (10, 20), onFill);
    EXPECT_GT (pixelsNear (down, onInk, down.getBounds()), 10);
    EXPECT_EQ (down.getPixelAt (0, 20).getAlpha(), 0) << "the body starts one pixel in";
}

TEST (PresetBarButtonLooks, AToggledButtonIsFramedFivePixelsAtHeightThirty)
{
    qvtest::KitLookAsDefault kit;
    // Each pointer keeps the one shared instance of its look alive. They are declared after the
    // kit look, so they are released before it.
    juce::SharedResourcePointer<QvCLAF_PresetButton> preset;
    juce::SharedResourcePointer<QvCLAF_BrowserButton> browser;
    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> groove;

    const struct
    {
        const char* name;
        juce::LookAndFeel* look;
        int frameX, fillX; // the frame lies inside a flat body and on the edge of a rounded one
        bool flat;
    } cases[] = { { "preset bar", &preset.get(), 4, 6, true }, { "browser", &browser.get(), 4, 6, true },
                  { "groove strip", &groove.get(), 2, 5, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::TextButton button;
        colourButton (button, "", 100, 30);
        // The same pixel is read before toggling, which shows that the green belongs to the toggle
        // and not to the normal body.
        EXPECT_EQ (paint (*c.look, button).getPixelAt (c.frameX, 15), offFill);
        button.setToggleState (true, juce::dontSendNotification);
        const auto toggled = paint (*c.look, button);
        EXPECT_EQ (toggled.getPixelAt (c.frameX, 15), greenFrame);
        // A pixel just past the frame keeps the off fill, so toggling adds a frame here and does
        // not recolour the body.
        EXPECT_EQ (toggled.getPixelAt (c.fillX, 15), offFill);

        // The button is still toggled. At four pixels high a frame scaled down from five could
        // vanish.
        button.setSize (100, 4);
        // The groove strip's body starts one pixel in, so column 0 says nothing about its frame.
        if (c.flat)
        {
            EXPECT_EQ (paint (*c.look, button).getPixelAt (0, 2), greenFrame) << "at least one pixel";
        }
    }

    // Hover lightens the body; the text colour follows the press.
    juce::TextButton button;
    colourButton (button, "Save", 100, 30);
    // The pixel at (3, 3) lies near the corner, away from the text, so only the body is measured.
    EXPECT_GT (paint (preset.get(), button, true).getPixelAt (3, 3).getBrightness(), offFill.getBrightness());
    EXPECT_GT (pixelsNear (paint (preset.get(), button, false, true), onInk, { 0, 0, 100, 30 }), 10);
}

TEST (PresetBarButtonLooks, IconTextsDrawIconsAndOtherTextsAreWritten)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_PresetButton preset;
    QvCLAF_BrowserButton browser;
    const auto inkOf = [] (juce::LookAndFeel& look, const juce::String& text)
    {
        juce::TextButton button;
        colourButton (button, text, 60, 30);
        return paint (look, button);
    };

    // Undo and redo mirror each other; the arrowhead sits low on its side.
    const auto undo = inkOf (preset, "Undo"), redo = inkOf (preset, "Redo");
    // Only the lowest ten rows are compared, left half against right half. Undo must have more ink
    // on the left there and redo more on the right.
    EXPECT_GT (pixelsNear (undo, offInk, { 0, 20, 30, 10 }), pixelsNear (undo, offInk, { 30, 20, 30, 10 }));
    EXPECT_GT (pixelsNear (redo, offInk, { 30, 20, 30, 10 }), pixelsNear (redo, offInk, { 0, 20, 30, 10 }));
    // A fifth of 30 is 6, so the top six rows are empty.
    EXPECT_EQ (pixelsNear (inkOf (preset, "<"), offInk, { 0, 0, 60, 6 }), 0) << "inset by a fifth of the height";
    EXPECT_GT (pixelsNear (inkOf (preset, "Init"), offInk, { 0, 0, 60, 30 }), 20);

    EXPECT_EQ (pixelsNear (inkOf (browser, ">"), offInk, { 0, 0, 60, 9 }), 0) << "inset by 0.3 of the height";
    // An inset of 9 at the top and bottom leaves rows 9 to 20, twelve in all, for the arrow.
    EXPECT_GT (pixelsNear (inkOf (browser, ">"), offInk, { 0, 9, 60, 12 }), 10);
    EXPECT_FALSE (qvtest::sameImages (inkOf (browser, "<"), inkOf (browser, ">")));
    // A text that has no icon must still leave ink, so it cannot be dropped silently.
    EXPECT_GT (pixelsNear (inkOf (browser, "BROWSER"), offInk, { 0, 0, 60, 30 }), 20);
}

TEST (FooterSelectorLook, FillAndTextFollowTheToggle)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_PanelSelButton look;
    juce::TextButton button;
    colourButton (button, "MAIN", 80, 24);
    const auto off = paint (look, button, true, true); // hover and press change nothing
    // Close to the corner and clear of the text, so this reads the fill alone.
    EXPECT_EQ (off.getPixelAt (1, 1), offFill);
    EXPECT_GT (pixelsNear (off, offInk, off.getBounds()), 10);
    button.setToggleState (true, juce::dontSendNotification);
    const auto on = paint (look, button);
    EXPECT_EQ (on.getPixelAt (1, 1), onFill);
    EXPECT_GT (pixelsNear (on, onInk, on.getBounds()), 10);
    // The narrow tolerance of 20 shows that no trace of the off ink is left once the button is on.
    EXPECT_EQ (pixelsNear (on, offInk, on.getBounds(), 20), 0);
}

//==============================================================================
TEST (DetectorLooks, TheToggleAlwaysReadsDetectorAndFillsOnlyWhenOn)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_DetOnOffButton look;
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        // Two buttons differ only in their text. Equal pictures mean that the look writes its own
        // caption and ignores the button's.
        juce::TextButton named, other;
        colourButton (named, "Detector", 120, 24);
        colourButton (other, "anything", 120, 24);
        named.setToggleState (on, juce::dontSendNotification);
        other.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (look, other);
        EXPECT_TRUE (qvtest::sameImages (image, paint (look, named)));
        EXPECT_GT (pixelsNear (image, on ? onInk : offInk, image.getBounds()), 20);
        // At (3, 3) the body is the on fill when toggled and fully transparent when not, so the
        // off state is more than a darker fill.
        EXPECT_EQ (image.getPixelAt (3, 3) == onFill, on) << "the body";
        EXPECT_EQ (image.getPixelAt (3, 3).getAlpha() == 0, ! on);
    }

    QvCLAF_ReloadButton reload;
    juce::TextButton button;
    // The text is empty, so any ink counted below can only come from the icon.
    colourButton (button, "", 40, 40);
    const auto plain = paint (reload, button);
    EXPECT_EQ (plain.getPixelAt (0, 0), offFill);
    EXPECT_GT (pixelsNear (plain, offInk, plain.getBounds()), 100) << "the reload arrow";
    // Hover is read at the left edge, outside the arrow.
    EXPECT_EQ (paint (reload, button, true).getPixelAt (0, 20), juce::Colour (0xffaaaaaa));
    EXPECT_GT (pixelsNear (paint (reload, button, false, true), onInk, plain.getBounds()), 100);
}

TEST (DetectorLooks, SliceSizeBoxTextAndPopupItems)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_AutoSliceMenu look;
    int w = 0, h = 0;
    // The row is one and a half times the standard height of 20, so 30. Twice that is 60, and the
    // text comes on top.
    look.getIdealPopupMenuItemSize ("1/16", false, 20, w, h);
    EXPECT_EQ (h, 30);
    EXPECT_GT (w, 60) << "the text plus twice the height";
    // A separator has a fixed width of 50. Its height is a tenth of the standard height at 20, but
    // 10 at a standard height of 5, so it does not simply grow with that height.
    look.getIdealPopupMenuItemSize ("", true, 20, w, h);
    EXPECT_EQ (w, 50);
    EXPECT_EQ (h, 2);
    look.getIdealPopupMenuItemSize ("", true, 5, w, h);
    EXPECT_EQ (h, 10);
    // Without a standard height the row is sized from the popup font, 1.3 times its height.
    look.getIdealPopupMenuItemSize ("1/16", false, 0, w, h);
    EXPECT_EQ (h, juce::roundToInt (1.3f * look.getPopupMenuFont().getHeight()));

    juce::ComboBox box;
    box.setSize (100, 20);
    juce::Label label;
    look.positionComboBoxText (box, label);
    // The label ends at x = 76, which keeps the last 24 pixels of the box free of text.
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 75, 20));
    EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
}

//==============================================================================
TEST (FlatButtonLook, ADisabledButtonIsAFaintOutlineWithoutText)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FlatButton look;
    juce::TextButton button;
    colourButton (button, "Delete All", 100, 30);
    const auto enabled = paint (look, button);
    EXPECT_GT (pixelsNear (enabled, offInk, enabled.getBounds()), 20);
    // Row 2 lies inside the outline and above the text, so it shows whether the body is filled.
    EXPECT_EQ (enabled.getPixelAt (50, 2).getAlpha(), 0) << "not filled";

    button.setEnabled (false);
    const auto disabled = paint (look, button);
    EXPECT_EQ (pixelsNear (disabled, offInk, disabled.getBounds()), 0);
    // The top row is the outline itself. Its red is allowed to be off by 4 because colour stored
    // at half alpha loses some precision when it is read back.
    const auto edge = disabled.getPixelAt (50, 0);
    EXPECT_NEAR (edge.getAlpha(), 128, 8) << "half alpha";
    EXPECT_NEAR (edge.getRed(), offFill.getRed(), 4);
}

TEST (FlatButtonLook, SliceIsWrittenLargerThanDeleteAllAndOtherTexts)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_FlatButton look;
    const auto rows = [&] (const juce::String& text)
    {
        juce::TextButton button;
        // At 400 pixels wide even the longest text has room, so the height of the button sets the
        // font size and not a squeeze to fit.
        colourButton (button, text, 400, 40);
        return inkRows (paint (look, button), offInk, { 0, 0, 400, 40 }).rows;
    };
    // Capitals and ascenders without descenders, so ink height follows the font size.
    const auto slice = rows ("Slice"), deleteAll = rows ("Delete All"), other = rows ("Detect");
    // Together the two margins put Slice at least eight rows above Detect: three over Delete All,
    // which is itself five over Detect.
    EXPECT_GT (slice, deleteAll + 2);
    EXPECT_GT (deleteAll, other + 4);

    juce::TextButton button;
    colourButton (button, "Slice", 100, 30);
    // The ink must follow the toggle even though this look leaves an enabled body unfilled.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_GT (pixelsNear (paint (look, button), onInk, { 0, 0, 100, 30 }), 10);
}

//==============================================================================
TEST (EditorLabelLooks, TooltipAndLogoWriteOneLineInTheirColours)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TooltipLabel tooltip;
    QvCLAF_LogoLabel logo;
    // The casts give both pointers one common type, without which the list could not be deduced.
    for (auto* look : { static_cast<juce::LookAndFeel*> (&tooltip), static_cast<juce::LookAndFeel*> (&logo) })
    {
        juce::Label label ({}, "Menu  :  opens the plugin menu");
        label.setSize (400, 30);
        label.setColour (juce::Label::backgroundColourId, offFill);
        label.setColour (juce::Label::textColourId, offInk);
        label.setJustificationType (juce::Justification::centredLeft);
        const auto image = paint (*look, label);
        // The far top corner is clear of the text, so it shows that the background covers the full
        // width.
        EXPECT_EQ (image.getPixelAt (399, 0), offFill);
        EXPECT_GT (pixelsNear (image, offInk, { 0, 0, 100, 30 }), 20) << "left-justified";
        EXPECT_EQ (pixelsNear (image, offInk, { 0, 0, 1, 30 }), 0) << "one pixel in";
        // Both looks return the label's own font here, yet the last check in this test finds them
        // drawing at different heights, so the drawn size does not come from this call.
        EXPECT_EQ (look->getLabelFont (label).getHeight(), label.getFont().getHeight());
    }

    // The tooltip's text is taller than the logo's at the same height.
    juce::Label label ({}, "TRENZO");
    // Capitals have no descenders, so the inked rows follow the font size.
    label.setSize (200, 40);
    label.setColour (juce::Label::textColourId, offInk);
    EXPECT_GT (inkRows (paint (tooltip, label), offInk, { 0, 0, 200, 40 }).rows,
               inkRows (paint (logo, label), offInk, { 0, 0, 200, 40 }).rows + 6);
}

TEST (EditorLabelLooks, ALongSampleNameEndsInAnEllipsisBesideTheCaption)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_SampleNameLabel look;
    const auto image = [&] (const juce::String& name)
    {
        juce::Label label ({}, name);
        label.setSize (400, 20);
        label.setColour (juce::Label::backgroundColourId, offFill);
        label.setColour (juce::Label::textColourId, offInk);
        return paint (look, label);
    };

    // The names are over 200 characters long and differ in a single letter near the end. Had the
    // text been squeezed to fit instead of cut, that letter would still change the picture.
    const auto longName = juce::String::repeatedString ("Breakbeat ", 20);
    const auto cutA = image (longName + "take A.wav"), cutB = image (longName + "take B.wav");
    EXPECT_TRUE (qvtest::sameImages (cutA, cutB)) << "the end of the name is left off";
    EXPECT_GT (pixelsNear (cutA, offInk, { 380, 0, 20, 20 }), 2) << "the dots reach the end of the field";

    const auto shortA = image ("take A.wav"), shortB = image ("take B.wav");
    // Short names that differ in the same letter must give different pictures; otherwise the
    // equality above would prove nothing about cutting.
    EXPECT_FALSE (qvtest::sameImages (shortA, shortB));
    EXPECT_GT (pixelsNear (shortA, offInk, { 0, 0, 100, 20 }), 20) << "the caption";
    // The sixty columns after the caption are empty, which a left-justified name would fill.
    EXPECT_EQ (pixelsNear (shortA, offInk, { 101, 0, 60, 20 }), 0) << "a short name sits centred in its field";
}

TEST (DefaultLook, ButtonTextIsWhiteWhateverTheButtonsColours)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_TrenzoMain look;
    for (const bool toggled : { false, true })
    {
        SCOPED_TRACE (toggled);
        juce::TextButton button;
        colourButton (button, "Resize", 100, 30);
        button.setToggleState (toggled, juce::dontSendNotification);
        const auto image = paint (look, button);
        EXPECT_GT (pixelsNear (image, juce::Colours::white, image.getBounds(), 20), 20);
        // Neither ink colour of the button may appear, whether toggled or not. The tolerance is
        // narrow so that white is not counted as one of them.
        EXPECT_EQ (pixelsNear (image, offInk, image.getBounds(), 20) + pixelsNear (image, onInk, image.getBounds(), 20), 0);
        EXPECT_EQ (image.getPixelAt (0, 15), juce::Colour (0xffcccccc)) << "the outline";
        // Inside the outline the resting button is transparent; only the press further down fills
        // it.
        EXPECT_EQ (image.getPixelAt (5, 5).getAlpha(), 0);
    }
    juce::TextButton button;
    colourButton (button, "", 100, 30);
    EXPECT_EQ (paint (look, button, false, true).getPixelAt (5, 5), juce::Colour (0xff121212)) << "pressed";

    juce::Toolbar toolbar;
    toolbar.setSize (200, 40);
    toolbar.setColour (juce::Toolbar::backgroundColourId, juce::Colour (0xff808080));
    juce::Image image (juce::Image::ARGB, 200, 40, true);
    {
        // The context has its own scope, so drawing has ended before the pixels are read.
        juce::Graphics g (image);
        look.paintToolbarBackground (g, 200, 40, toolbar);
    }
    // The top row keeps the toolbar's colour, 128 within 2, and the bottom row must have dropped
    // below 112. A flat fill would fail the second check.
    EXPECT_NEAR (image.getPixelAt (100, 0).getRed(), 0x80, 2);
    EXPECT_LT (image.getPixelAt (100, 39).getRed(), 0x70) << "darker towards the foot of a horizontal bar";
}
