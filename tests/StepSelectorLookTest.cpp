/*
 * Calls the look-and-feels of the step selectors directly, for the closed box's face and label and
 * for the items of its popup, and examines the images they paint. Many checks compare two such
 * images, for example an item against a known cross or against a face with no selection, so no
 * reference pictures are stored; single pixels are read where a colour, alpha or margin matters.
 * The face tests select by zero-based index, the popup tests by one-based item text.
 */
#include "harness/ImageProbes.h"
#include "harness/KitLookAsDefault.h"
#include "laf/QvCLAF_DivButton.h"
#include "laf/QvCLAF_DivMenu.h"
#include "laf/QvCLAF_SliceButton.h"
#include "laf/QvCLAF_SliceMenu.h"
#include "laf/QvCLAF_StartSizeMenu.h"
#include "laf/QvCLAF_WaveButton.h"
#include "laf/QvCLAF_WaveMenu.h"

#include <gtest/gtest.h>

namespace
{
constexpr int boxW = 100, boxH = 40;

/** A selector of `items` entries, sized and coloured as the grid sets it. */
struct Selector
{
    // Item ids run from 1 because JUCE reserves 0 for no selection, so index k has id and text k +
    // 1. The default index of -1 leaves the box without a selection.
    explicit Selector (int items, int selectedIndex = -1)
    {
        for (int i = 1; i <= items; ++i)
            box.addItem (juce::String (i), i);
        box.setSize (boxW, boxH);
        box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff3060a0));
        box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    }
    juce::ComboBox box;
};

/** The face drawn as juce::ComboBox calls it: the button area right of its 75-pixel label. */
juce::Image drawFace (juce::LookAndFeel& look, juce::ComboBox& box, int width = boxW)
{
    juce::Image image (juce::Image::ARGB, boxW, boxH, true);
    juce::Graphics g (image);
    // The width passed on may differ from the image's: 0 makes the look skip the face, which
    // leaves the spinner alone on transparent ground.
    look.drawComboBox (g, width, boxH, false, 75, 0, 25, boxH, box);
    return image;
}

struct Item
{
    explicit Item (const juce::String& text, bool on = false)
    {
        button.setButtonText (text);
        button.setSize (50, 50);
        button.setToggleState (on, juce::dontSendNotification);
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff202020));
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff40a040));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffc0c0c0));
        button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    }
    juce::TextButton button;
};

juce::Image drawItem (juce::LookAndFeel& look, juce::TextButton& button, bool highlighted, bool background, bool text)
{
    juce::Image image (juce::Image::ARGB, 50, 50, true);
    juce::Graphics g (image);
    // The colour argument is transparent black, so a fill found in the image must come from the
    // button's own colours. Background and text can be painted apart, which keeps a frame or fill
    // out of an icon comparison.
    if (background)
        look.drawButtonBackground (g, button, {}, highlighted, false);
    if (text)
        look.drawButtonText (g, button, highlighted, false);
    return image;
}

bool blank (const juce::Image& image)
{
    return qvtest::sameImages (image, juce::Image (juce::Image::ARGB, image.getWidth(), image.getHeight(), true));
}
} // namespace

TEST (StepSelectorLooks, LabelBoundsJustificationAndFontPerSelector)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_StartSizeMenu startSize;
    QvCLAF_SliceMenu slice;
    QvCLAF_DivMenu div;
    QvCLAF_WaveMenu wave;

    const struct
    {
        const char* name;
        juce::LookAndFeel& look;
        juce::Rectangle<int> bounds;
        juce::Justification justification;
        float points; // 0: the text is kept out of sight
    } cases[] = {
        { "start/size", startSize, { 2, 1, 75, 39 }, juce::Justification::centredLeft, 20.0f },
        { "slice", slice, { 4, 1, 75, 39 }, juce::Justification::left, 20.0f },
        { "div", div, { 4, 6, 75, 39 }, juce::Justification::topLeft, 0.0f },
        { "wave", wave, { 4, 6, 75, 39 }, juce::Justification::topLeft, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Selector s (8, 0);
        juce::Label label;
        c.look.positionComboBoxText (s.box, label);
        EXPECT_EQ (label.getBounds(), c.bounds);
        EXPECT_EQ (label.getJustificationType(), c.justification);
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);
        EXPECT_EQ (label.getFont().getTypefaceName(), "Bold");
        if (c.points > 0.0f)
            EXPECT_NEAR (label.getFont().getHeightInPoints(), c.points, 0.01f);
        else
        {
            // Hiding works through a font 0.1 high. The look's getLabelFont has to agree, because
            // a label is drawn with that font and not with the one set on it.
            EXPECT_FLOAT_EQ (label.getFont().getHeight(), 0.1f);
            EXPECT_FLOAT_EQ (c.look.getLabelFont (label).getHeight(), 0.1f) << "the label draws the text it hides";
        }
    }
}

TEST (StepSelectorLooks, SpinnerAlwaysDrawnAndDimmedWhenDisabled)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_SliceMenu look;
    Selector s (36, 3);

    // With no width the face is skipped, the glyph is not: half the text alpha, 0.3 of it disabled.
    const auto glyphAt = juce::Point<int> (81, 16), downGlyphAt = juce::Point<int> (81, 23), faceAt = juce::Point<int> (30, 20);
    auto image = drawFace (look, s.box, 0);
    EXPECT_EQ (image.getPixelAt (faceAt.x, faceAt.y).getAlpha(), 0);
    // White text at half alpha gives 127.5, rounded to 128. Both probes lie right of x = 75, in
    // the button area, one on each arrow.
    EXPECT_EQ (image.getPixelAt (glyphAt.x, glyphAt.y).getAlpha(), 128);
    EXPECT_EQ (image.getPixelAt (downGlyphAt.x, downGlyphAt.y).getAlpha(), 128);

    s.box.setEnabled (false);
    image = drawFace (look, s.box, 0);
    // 0.3 x 255 is 76.5, so the tolerance of 1 accepts 76 as well as 77.
    EXPECT_NEAR (image.getPixelAt (glyphAt.x, glyphAt.y).getAlpha(), 0.3 * 255, 1.0);

    // A disabled box keeps its face.
    image = drawFace (look, s.box);
    EXPECT_EQ (image.getPixelAt (faceAt.x, faceAt.y).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "the face keeps a 1-pixel margin";
}

TEST (StepSelectorLooks, ShapeSelectorShowsIconsCrossesAndWords)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_WaveMenu look;
    auto faceFor = [&] (int index)
    {
        Selector s (52, index);
        return drawFace (look, s.box);
    };

    // This face still has its background and spinner, so a face that differs from it must have
    // drawn something for its selection.
    const auto none = faceFor (-1);
    const auto cross = faceFor (36);
    // The indices sit at the edges of the ranges: 0 and 35 are icons, 36 and 48 crosses, 49 to 51
    // words.
    for (int k : { 0, 35, 36, 48, 49, 50, 51 })
        EXPECT_FALSE (qvtest::sameImages (faceFor (k), none)) << "index " << k << " draws nothing on the face";
    for (int k : { 40, 48 })
        EXPECT_TRUE (qvtest::sameImages (faceFor (k), cross)) << "index " << k;
    EXPECT_FALSE (qvtest::sameImages (faceFor (35), cross));

    // The three table items are words, each its own.
    const auto random = faceFor (49), table1 = faceFor (50), table2 = faceFor (51);
    EXPECT_FALSE (qvtest::sameImages (random, cross));
    EXPECT_FALSE (qvtest::sameImages (random, table1));
    EXPECT_FALSE (qvtest::sameImages (table1, table2));

    // The division selector: every value draws its own icon; no selection draws none.
    QvCLAF_DivMenu divLook;
    Selector noDiv (8, -1);
    const auto noIcon = drawFace (divLook, noDiv.box);
    for (int k = 0; k < 8; ++k)
    {
        Selector s (8, k);
        EXPECT_FALSE (qvtest::sameImages (drawFace (divLook, s.box), noIcon)) << "value " << k;
    }
}

TEST (StepSelectorLooks, PopupItemsDrawIconsWordsOrNothing)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_WaveButton wave;
    QvCLAF_DivButton div;
    // Paints the text layer alone, without hover, so an item that draws no icon leaves a fully
    // blank image.
    auto foreground = [] (juce::LookAndFeel& look, const juce::String& text)
    {
        Item item (text);
        return drawItem (look, item.button, false, false, true);
    };

    // Texts count from 1: "37" is index 36, the first cross, "49" is index 48, the last one, and
    // "36" is index 35, the last icon before them.
    const auto cross = foreground (wave, "37");
    EXPECT_TRUE (qvtest::sameImages (foreground (wave, "49"), cross));
    EXPECT_FALSE (qvtest::sameImages (foreground (wave, "36"), cross));
    const auto random = foreground (wave, "50"), table1 = foreground (wave, "51"), table2 = foreground (wave, "52");
    EXPECT_FALSE (blank (random));
    EXPECT_FALSE (qvtest::sameImages (random, cross));
    EXPECT_FALSE (qvtest::sameImages (random, table1));
    EXPECT_FALSE (qvtest::sameImages (table1, table2));

    // Texts outside the list draw no icon.
    for (auto text : { "", "0", "101", "x" })
        EXPECT_TRUE (blank (foreground (wave, text))) << text;
    // The division list has eight values, so "9" is the first text past its end and "0" the one
    // before its start.
    for (auto text : { "", "0", "9" })
        EXPECT_TRUE (blank (foreground (div, text))) << text;
    for (int k = 1; k <= 8; ++k)
        EXPECT_FALSE (blank (foreground (div, juce::String (k)))) << k;
}

TEST (StepSelectorLooks, HoveredToggledItemsShowFillFrameAndTint)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_SliceButton slice;
    QvCLAF_DivButton div;
    QvCLAF_WaveButton wave;
    const auto onColour = juce::Colour (0xff40a040), frameColour = juce::Colour (0xffc0c0c0);

    for (auto* look : std::initializer_list<juce::LookAndFeel*> { &slice, &div })
    {
        Item on ("3", true), off ("3", false);
        auto image = drawItem (*look, on.button, true, true, false);
        // The corner pixel would show the frame colour if the frame were painted after the fill.
        EXPECT_EQ (image.getPixelAt (0, 0), onColour) << "the fill covers the hover frame";
        EXPECT_EQ (image.getPixelAt (25, 25), onColour);

        image = drawItem (*look, off.button, true, true, false);
        // The frame takes the off text colour and covers x = 1 but not x = 2. Alpha 0 there also
        // shows that an item that is off gets no fill of its own.
        EXPECT_EQ (image.getPixelAt (1, 25), frameColour);
        EXPECT_EQ (image.getPixelAt (2, 25).getAlpha(), 0);
        EXPECT_TRUE (blank (drawItem (*look, off.button, false, true, false)));
    }

    Item on ("3", true);
    const auto image = drawItem (wave, on.button, true, true, false);
    EXPECT_EQ (image.getPixelAt (0, 25), onColour) << "the frame lies over the tint";
    // 0x26 is 38 of 255, about 15 percent white. Red goes from 64 to about 92 and green from 160
    // to about 174; the tolerance of 1 absorbs rounding.
    const auto tinted = onColour.overlaidWith (juce::Colour (0x26ffffff));
    const auto inside = image.getPixelAt (25, 25);
    EXPECT_NEAR (inside.getRed(), tinted.getRed(), 1);
    EXPECT_NEAR (inside.getGreen(), tinted.getGreen(), 1);
    EXPECT_NEAR (inside.getBlue(), tinted.getBlue(), 1);
}
