/*
 * Checks how several looks draw labels and a combo box, by painting into images and reading pixels
 * back. The labels get a bright ink on a dark background, so text can be measured as a number of
 * ink pixels, and drawLabelWith sets a font on the context beforehand to find out whether a look
 * uses it or picks its own. The combo box look is asked for its font, its text position and its
 * corners, the last both inside a property component and outside one.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/ImageProbes.h"
#include "laf/QvCLAF_ChainerStepMenu.h"
#include "laf/QvCLAF_MidiTrigDescripLabel.h"
#include "laf/QvCLAF_ParamNameLabel.h"
#include "laf/QvCLAF_SectionLabel.h"
#include "laf/QvCLAF_StepPosLabel.h"

#include <gtest/gtest.h>

namespace
{
const juce::Colour background { 0xff203040 };
const juce::Colour ink { 0xffe0d040 };

juce::Image drawLabelWith (juce::LookAndFeel& look, juce::Label& label, juce::Font startFont)
{
    juce::Image image (juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    juce::Graphics g (image);
    g.setFont (startFont);
    look.drawLabel (g, label);
    return image;
}

using qvtest::sameImages;

// Counts by red alone: the background has 0x20 and the ink 0xe0, so 0x80 lies halfway and a
// blended edge pixel counts when it is more than half ink.
int inkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += image.getPixelAt (x, y).getRed() > 0x80 ? 1 : 0;
    return n;
}

void colourLabel (juce::Label& label, const juce::String& text, int w, int h)
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, ink);
    label.setSize (w, h);
}
} // namespace

TEST (SectionLabelLook, TitlesHaveTheirOwnSizesAndOtherTextsKeepTheCurrentFont)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_SectionLabel look;
    // No factor means the text isn't a known title; "output" beside "OUTPUT" shows that the match
    // depends on case.
    const struct
    {
        const char* text;
        std::optional<float> factor;
    } cases[] = { { "OUTPUT", 0.62f }, { "CHAINER", 0.45f }, { "MIDI TRIG", 0.6f },
                  { "output", std::nullopt }, { "PATTERN", std::nullopt } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (QvCLAF_SectionLabel::pointHeightFactorFor (c.text), c.factor);

        juce::Label label;
        colourLabel (label, c.text, 120, 30);
        // The two fonts differ by a factor of three, so a look that uses the context's font gives
        // clearly different images.
        const auto small = drawLabelWith (look, label, juce::Font ("Bold", 8.0f, juce::Font::bold));
        const auto large = drawLabelWith (look, label, juce::Font ("Bold", 24.0f, juce::Font::bold));
        // A title sets its own font, so the context's font makes no difference; another text uses it.
        EXPECT_EQ (sameImages (small, large), c.factor.has_value());

        for (const auto& image : { small, large })
        {
            // The middle of the left edge and the top right corner are both ink, so the outline
            // runs along the label's very border and that corner is square.
            EXPECT_EQ (image.getPixelAt (0, 15), ink) << "outline";
            EXPECT_EQ (image.getPixelAt (119, 0), ink) << "outline";
            EXPECT_EQ (image.getPixelAt (3, 3), background);
            EXPECT_GT (inkPixels (image, { 20, 3, 80, 24 }), 20) << "text";
        }
    }
}

TEST (LabelLooks, TextIsSizedByTheLabelHeightAndSqueezedOntoOneLine)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_MidiTrigDescripLabel descrip;
    QvCLAF_ParamNameLabel paramName;
    QvCLAF_StepPosLabel stepPos;
    const struct
    {
        const char* name;
        juce::LookAndFeel* look;
    } looks[] = { { "descrip", &descrip }, { "param name", &paramName }, { "step pos", &stepPos } };
    for (const auto& l : looks)
    {
        SCOPED_TRACE (l.name);
        juce::Label label;
        colourLabel (label, "a rather long parameter name", 40, 40);
        label.setFont (juce::Font (2.0f)); // the label's own font is not used
        const auto image = drawLabelWith (*l.look, label, juce::Font (2.0f));
        EXPECT_EQ (image.getPixelAt (0, 0), background);
        EXPECT_EQ (image.getPixelAt (39, 39), background);
        EXPECT_GT (inkPixels (image, { 0, 10, 40, 20 }), 4) << "one line through the middle";
        EXPECT_EQ (inkPixels (image, { 0, 0, 40, 6 }), 0) << "nothing wrapped to a line above";

        // Taller labels give larger text.
        juce::Label shortLabel, tallLabel;
        colourLabel (shortLabel, "Ag", 200, 20);
        colourLabel (tallLabel, "Ag", 200, 60);
        const auto shortInk = inkPixels (drawLabelWith (*l.look, shortLabel, {}), { 0, 0, 200, 20 });
        const auto tallInk = inkPixels (drawLabelWith (*l.look, tallLabel, {}), { 0, 0, 200, 60 });
        // Three times the height gives about 3 x 3 = 9 times the glyph area; a factor of 4 leaves
        // room for blended edges.
        EXPECT_GT (tallInk, shortInk * 4);
    }
}

TEST (ChainerStepMenuLook, BoldTextAtHalfTheHeightAcrossTheBox)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_ChainerStepMenu look;
    // The font height is rounded: 0.49 x 20 = 9.8 gives 10, 0.49 x 21 = 10.29 gives 10 and 0.49 x
    // 31 = 15.19 gives 15.
    for (const int height : { 20, 21, 31 })
    {
        SCOPED_TRACE (height);
        juce::ComboBox box;
        box.setSize (50, height);
        const auto font = look.getComboBoxFont (box);
        EXPECT_EQ (font.getTypefacePtr()->getStyle(), "Bold");
        EXPECT_NEAR (font.getHeightInPoints(), (float) juce::roundToInt (0.49f * (float) height), 0.01f);

        juce::Label label;
        look.positionComboBoxText (box, label);
        // One pixel is left free at the top and left; 1 + 49 = 50 reaches the right edge, and the
        // bottom is reached likewise.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 49, height - 1));
        EXPECT_EQ (label.getFont(), font);
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centred);
        EXPECT_FLOAT_EQ (label.getMinimumHorizontalScale(), 0.1f);
    }
}

TEST (ChainerStepMenuLook, SquareCornersOnlyInsideAPropertyPanel)
{
    qvtest::KitLookAsDefault kit;
    QvCLAF_ChainerStepMenu look;
    juce::Value value;
    juce::ChoicePropertyComponent property (value, "step", { "1", "2" }, { 1, 2 });
    // The property component's first child is expected to be its choice box; the cast gives null
    // if it is anything else.
    auto* inside = dynamic_cast<juce::ComboBox*> (property.getChildComponent (0));
    ASSERT_NE (inside, nullptr);
    juce::ComboBox plain;

    for (auto* box : { inside, &plain })
    {
        box->setColour (juce::ComboBox::backgroundColourId, background);
        box->setColour (juce::ComboBox::outlineColourId, ink);
        juce::Image image (juce::Image::ARGB, 40, 20, true);
        {
            juce::Graphics g (image);
            look.drawComboBox (g, 40, 20, false, 0, 0, 0, 0, *box);
        }
        const bool square = box == inside;
        SCOPED_TRACE (square ? "inside" : "plain");
        // The corner is pure ink only under a square outline; a rounded one misses it at least in
        // part.
        EXPECT_EQ (image.getPixelAt (0, 0) == ink, square) << "corner";
        EXPECT_EQ (image.getPixelAt (0, 10), ink) << "edge";
        EXPECT_EQ (image.getPixelAt (20, 10), background);
        // The fill stays square either way: no transparent corner.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0xff);
    }
}
