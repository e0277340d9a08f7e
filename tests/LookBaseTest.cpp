/*
 * Checks the base look's metrics, fonts and painting. Some tests ask the look for numbers and
 * fonts; others have it paint menu items, call-out boxes, a bubble and a lasso into transparent
 * images and read pixels back, where alpha tells whether and how strongly something was painted.
 * Colours are set on the look or on a component, which shows where the look takes them from. The
 * corner brackets are checked as geometry instead, with subPathsOf turning a path into point lists
 * that compare directly.
 */
#include "harness/KitLookAsDefault.h"
#include "laf/QvCLAF_Base.h"

#include <gtest/gtest.h>

namespace
{
// Gives one point list for each sub-path. A close adds the point (-1, -1), which makes a closed
// mark differ from an expected open one; curve elements add nothing.
std::vector<std::vector<juce::Point<float>>> subPathsOf (const juce::Path& path)
{
    std::vector<std::vector<juce::Point<float>>> result;
    for (juce::Path::Iterator it (path); it.next();)
    {
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            result.emplace_back();
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            result.back().push_back ({ it.x1, it.y1 });
        if (it.elementType == juce::Path::Iterator::closePath)
            result.back().push_back ({ -1.0f, -1.0f }); // a closed mark would be a fault
    }
    return result;
}
} // namespace

TEST (BaseLook, AlertMetricsAndFonts)
{
    qvtest::KitLookAsDefault kit;
    auto& look = kit.get();
    EXPECT_EQ (look.getAlertBoxWindowFlags(), 257);
    EXPECT_EQ (look.getAlertWindowButtonHeight(), 28);

    const struct
    {
        juce::Font font;
        float points;
    } fonts[] = { { look.getAlertWindowTitleFont(), 16.24f },
                  { look.getAlertWindowMessageFont(), 15.96f },
                  { look.getAlertWindowFont(), 11.2f } };
    for (const auto& f : fonts)
    {
        SCOPED_TRACE (f.points);
        EXPECT_NEAR (f.font.getHeightInPoints(), f.points, 0.01f);
        EXPECT_EQ (f.font.getTypefaceName(), "Medium");
        EXPECT_TRUE (f.font.isBold());
        EXPECT_EQ (f.font.getTypefacePtr()->getStyle(), "Medium") << "the bold flag synthesises nothing";
    }

    juce::Slider slider;
    slider.setSize (100, 50);
    const auto sliderFont = look.getSliderPopupFont (slider);
    EXPECT_EQ (sliderFont.getTypefacePtr()->getStyle(), "Bold");
    EXPECT_FLOAT_EQ (sliderFont.getHeight(), 14.0f);
}

TEST (BaseLook, PopupItemSizes)
{
    qvtest::KitLookAsDefault kit;
    auto& look = kit.get();
    const auto widthAt = [] (float height, const juce::String& text)
    { return (int) std::ceil (juce::Font (height).getStringWidthFloat (text)); };

    // The width is the text's plus twice the row height: 44 for 22, 60 for 30 and 24 for 12. The
    // font is 17 high unless the row is too low for it: 30 / 1.2 = 25 leaves it alone, 12 / 1.2 =
    // 10 lowers it. Separators are 50 wide whatever the standard height.
    const struct
    {
        const char* text;
        bool separator;
        int standardHeight, width, height;
    } cases[] = {
        { "", true, 0, 50, 10 },
        { "", true, 35, 50, 3 },
        { "Copy pattern", false, 0, widthAt (17.0f, "Copy pattern") + 44, 22 },
        { "Copy pattern", false, 30, widthAt (17.0f, "Copy pattern") + 60, 30 },  // 17 fits under 30 / 1.2
        { "Copy pattern", false, 12, widthAt (10.0f, "Copy pattern") + 24, 12 },  // lowered to 12 / 1.2
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " " + juce::String (c.standardHeight));
        // Starting values that match no expected size, so a size left unset fails.
        int w = -1, h = -1;
        look.getIdealPopupMenuItemSize (c.text, c.separator, c.standardHeight, w, h);
        EXPECT_EQ (w, c.width);
        EXPECT_EQ (h, c.height);
    }
    // The expected widths above rest on this measurement, so a face that measured nothing could
    // otherwise go unnoticed.
    EXPECT_GT (widthAt (17.0f, "Copy pattern"), 40) << "the embedded face measures the text";
}

TEST (BaseLook, SeparatorsAndInactiveItemsTakeTheirColours)
{
    qvtest::KitLookAsDefault kit;
    auto& look = kit.get();
    look.setColour (juce::PopupMenu::textColourId, juce::Colours::white);
    look.setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xff2040c0));
    look.setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::yellow);

    const auto draw = [&look] (bool separator, bool active, bool highlighted)
    {
        juce::Image image (juce::Image::ARGB, 120, 20, true);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, { 0, 0, 120, 20 }, separator, active, highlighted, false, false, "MMMM", {},
                                nullptr, nullptr);
        return image;
    };

    const auto separator = draw (true, true, false);
    // The image starts transparent, so alpha is the line's own opacity: 0x4c is 76 of 255, about
    // 0.3.
    EXPECT_EQ (separator.getPixelAt (60, 10).getAlpha(), 0x4c);
    EXPECT_EQ (separator.getPixelAt (60, 9).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (60, 11).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (3, 10).getAlpha(), 0) << "5 pixels kept clear at each end";

    // Glyph edges are blended and no given pixel is sure to lie fully inside a letter, so the
    // strongest alpha stands for the text's opacity.
    const auto maxAlpha = [] (const juce::Image& image)
    {
        juce::uint8 most = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                most = juce::jmax (most, image.getPixelAt (x, y).getAlpha());
        return most;
    };

    const auto inactive = draw (false, false, true);
    EXPECT_EQ (inactive.getPixelAt (2, 2).getAlpha(), 0) << "an inactive item is never highlighted";
    // The text must be there at roughly half strength: its peak lies above 96 and at most at 128
    // of 255.
    EXPECT_GT (maxAlpha (inactive), 0x60);
    EXPECT_LE (maxAlpha (inactive), 0x80);

    const auto highlighted = draw (false, true, true);
    EXPECT_EQ (highlighted.getPixelAt (2, 2), juce::Colour (0xff2040c0));
    EXPECT_EQ (highlighted.getPixelAt (0, 0).getAlpha(), 0) << "the highlight leaves a one-pixel margin";
}

TEST (BaseLook, CallOutBoxesTakeTheirOwnBubbleColoursOrTheLooks)
{
    qvtest::KitLookAsDefault kit;
    auto& look = kit.get();
    look.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xffc03020));
    look.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xff20c030));

    juce::Component parent;
    parent.setBounds (0, 0, 400, 400);
    // The box refers to its content and parent without owning them, so both are declared before it
    // and outlive it.
    auto content = std::make_unique<juce::Component>();
    content->setSize (100, 60);
    juce::CallOutBox box (*content, { 150, 150, 10, 10 }, &parent);
    box.setLookAndFeel (&look);

    juce::Path shape;
    shape.addRectangle (20.0f, 20.0f, 100.0f, 60.0f);

    const auto paint = [&]
    {
        juce::Image image (juce::Image::ARGB, 140, 100, true);
        // A new cache for each call, so the second painting can't reuse what the first one left in
        // it.
        juce::Image cached;
        juce::Graphics g (image);
        look.drawCallOutBoxBackground (box, g, shape, cached);
        return image;
    };

    auto plain = paint();
    // The shape spans x 20 to 120 and y 20 to 80: (70, 50) is its middle, (70, 20) its top edge,
    // and (70, 84) lies just below it.
    EXPECT_EQ (plain.getPixelAt (70, 50), juce::Colour (0xffc03020));
    EXPECT_EQ (plain.getPixelAt (70, 20), juce::Colour (0xff20c030));
    EXPECT_GT (plain.getPixelAt (70, 84).getAlpha(), 0) << "the drop shadow falls below";

    // Colours set on the box itself go before those of the look, which stay as they were.
    box.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff102030));
    box.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffe0e0e0));
    auto own = paint();
    EXPECT_EQ (own.getPixelAt (70, 50), juce::Colour (0xff102030));
    EXPECT_EQ (own.getPixelAt (70, 20), juce::Colour (0xffe0e0e0));
    box.setLookAndFeel (nullptr);
}

TEST (BaseLook, CornerBracketsAreFourOpenMarksWithArmsFromTheHeight)
{
    // An arm is 0.25 x 40 = 10 long on both axes, taken from the height and not from the width of
    // 100: from (5, 7) it runs down to 17 and right to 15. Each mark has three points, the end of
    // the vertical arm first, and no closing point.
    const auto brackets = QvCLAF_Base::makeCornerBrackets ({ 5.0f, 7.0f, 100.0f, 40.0f }, 0.25f);
    using P = juce::Point<float>;
    const std::vector<std::vector<P>> expected {
        { P (5, 17), P (5, 7), P (15, 7) },
        { P (5, 37), P (5, 47), P (15, 47) },
        { P (105, 17), P (105, 7), P (95, 7) },
        { P (105, 37), P (105, 47), P (95, 47) },
    };
    EXPECT_EQ (subPathsOf (brackets), expected);
}

TEST (BaseLook, BubblesAreSquareWithoutArrowAndTheLassoIsFilledAndOutlined)
{
    qvtest::KitLookAsDefault kit;
    auto& look = kit.get();

    struct Bubble : juce::BubbleComponent
    {
        void getContentSize (int& w, int& h) override { w = h = 10; }
        void paintContent (juce::Graphics&, int, int) override {}
    } bubble;
    bubble.setColour (juce::BubbleComponent::backgroundColourId, juce::Colour (0xff3060a0));
    bubble.setColour (juce::BubbleComponent::outlineColourId, juce::Colour (0xffffffff));

    juce::Image image (juce::Image::ARGB, 100, 60, true);
    {
        juce::Graphics g (image);
        // The tip at (50, 0) lies above the body, which starts at y 10, so an arrow would cross
        // (50, 5).
        look.drawBubble (g, bubble, { 50.0f, 0.0f }, { 10.0f, 10.0f, 80.0f, 40.0f });
    }
    EXPECT_EQ (image.getPixelAt (50, 30), juce::Colour (0xff3060a0));
    EXPECT_EQ (image.getPixelAt (50, 5).getAlpha(), 0) << "no arrow towards the tip";
    EXPECT_EQ (image.getPixelAt (10, 10), juce::Colour (0xffffffff)) << "square corners, 2-pixel outline";

    juce::Component lasso;
    lasso.setSize (30, 20);
    lasso.setColour (0x1000440, juce::Colour (0x80ff0000));
    lasso.setColour (0x1000441, juce::Colour (0xff00ff00));
    juce::Image lassoImage (juce::Image::ARGB, 30, 20, true);
    {
        juce::Graphics g (lassoImage);
        look.drawLasso (g, lasso);
    }
    // ARGB pixels are stored premultiplied, so a half-transparent colour may come back slightly
    // rounded.
    const auto isHalfRed = [] (juce::Colour c) { return std::abs (c.getAlpha() - 0x80) <= 2 && c.getRed() > 250 && c.getGreen() == 0; };
    EXPECT_TRUE (isHalfRed (lassoImage.getPixelAt (15, 10)));
    EXPECT_EQ (lassoImage.getPixelAt (0, 10), juce::Colour (0xff00ff00));
    EXPECT_TRUE (isHalfRed (lassoImage.getPixelAt (1, 10))) << "a one-pixel outline";
}
