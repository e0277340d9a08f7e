/*
 * Checks that a font's name alone picks one of the embedded faces, that a face is one shared
 * object however it is asked for, and that text measured or drawn with it comes from the embedded
 * file. Each test first sets up a KitLookAsDefault, because JUCE resolves a Font through the
 * default look. The first two tests compare typefaces by pointer; the last two go on to a text
 * width and to pixels, on Linux against the empty font folder set in main.
 */
#include "harness/ComponentSnapshot.h"
#include "harness/KitLookAsDefault.h"
#include "laf/QvCLAF_Base.h"
#include "laf/QvTypefaces.h"

#include <gtest/gtest.h>

// Names match by exact case and the style flags count for nothing: "Bold" gives the bold face even
// when plain, while "bold" with the bold flag is an unknown name and gets Medium, like "Foo".
TEST (Typefaces, EveryNameResolvesToItsEmbeddedFaceWhateverItsStyle)
{
    qvtest::KitLookAsDefault kit;
    const struct
    {
        juce::Font font;
        juce::Typeface::Ptr (*face)();
    } cases[] = {
        { juce::Font ("Bold", 20.0f, juce::Font::plain), QvTypefaces::sairaBold },
        { juce::Font ("Bold", 20.0f, juce::Font::bold | juce::Font::italic), QvTypefaces::sairaBold },
        { juce::Font ("bold", 20.0f, juce::Font::bold), QvTypefaces::sairaMedium },
        { juce::Font ("Foo", 20.0f, juce::Font::plain), QvTypefaces::sairaMedium },
        { juce::Font ("Euro", 20.0f, juce::Font::plain), QvTypefaces::europaBrush },
        { juce::Font ("Thin", 20.0f, juce::Font::plain), QvTypefaces::sairaThin },
        { juce::Font ("Light", 20.0f, juce::Font::plain), QvTypefaces::sairaLight },
        { juce::Font ("Regular", 20.0f, juce::Font::plain), QvTypefaces::sairaRegular },
        { juce::Font ("SemiBold", 20.0f, juce::Font::plain), QvTypefaces::sairaSemiBold },
        { juce::Font ("Black", 20.0f, juce::Font::plain), QvTypefaces::sairaBlack },
        { juce::Font (17.0f), QvTypefaces::sairaMedium }, // the popup menu's nameless font
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.font.getTypefaceName() + " style " + juce::String (c.font.getStyleFlags()));
        // Two routes must reach the same object: JUCE's own lookup for the font, and a direct
        // question to the look.
        EXPECT_EQ (c.font.getTypefacePtr().get(), c.face().get());
        EXPECT_EQ (kit.get().getTypefaceForFont (c.font).get(), c.face().get());
    }
}

TEST (Typefaces, EachFaceIsCreatedOnceAndIsTheRealFile)
{
    qvtest::KitLookAsDefault kit;
    // Height and style differ on purpose; neither may lead to a second typeface.
    const juce::Font a ("SemiBold", 12.0f, juce::Font::plain), b ("SemiBold", 30.0f, juce::Font::bold);
    EXPECT_EQ (kit.get().getTypefaceForFont (a).get(), kit.get().getTypefaceForFont (b).get());

    const struct
    {
        juce::Typeface::Ptr (*face)();
        const char* family;
        const char* style;
    } faces[] = {
        { QvTypefaces::sairaThin, "Saira", "Thin" },         { QvTypefaces::sairaLight, "Saira", "Light" },
        { QvTypefaces::sairaRegular, "Saira", "Regular" },   { QvTypefaces::sairaMedium, "Saira", "Medium" },
        { QvTypefaces::sairaSemiBold, "Saira", "SemiBold" }, { QvTypefaces::sairaBold, "Saira", "Bold" },
        { QvTypefaces::sairaBlack, "Saira", "Black" },       { QvTypefaces::europaBrush, "Permanent Marker", "Regular" },
    };
    for (const auto& f : faces)
    {
        SCOPED_TRACE (juce::String (f.family) + " " + f.style);
        const auto face = f.face();
        ASSERT_NE (face, nullptr);
        EXPECT_EQ (face->getName(), f.family);
        EXPECT_EQ (face->getStyle(), f.style);
        EXPECT_EQ (face.get(), f.face().get());
    }
}

TEST (Typefaces, SairaBoldMeasuresAsTheEmbeddedFileWithNoSystemFonts)
{
    qvtest::KitLookAsDefault kit;
    // At height 100 the tolerance of 0.05 is a small fraction of one glyph, so another face's
    // widths would show.
    const juce::Font font ("Bold", 100.0f, juce::Font::bold);
    EXPECT_EQ (font.getTypefacePtr()->getName(), "Saira");
    // A face that fell back to a system font (or to nothing) measures otherwise.
    EXPECT_NEAR (font.getStringWidthFloat ("QV-Trenzo 120"), 438.75, 0.05);
}

TEST (Typefaces, ALabelDrawnByTheBaseLookHasInkWithNoSystemFonts)
{
    qvtest::KitLookAsDefault kit;
    juce::Label label ({}, "Trenzo 120");
    label.setLookAndFeel (&kit.get());
    label.setColour (juce::Label::backgroundColourId, juce::Colours::black);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centredLeft);
    label.setBounds (0, 0, 240, 40);

    qvtest::ComponentSnapshot shot (label);
    EXPECT_TRUE (shot.hasDrawingIn ({ 0, 0, 120, 40 }, 40));
    EXPECT_TRUE (shot.isFilledWith ({ 200, 0, 40, 40 }, juce::Colours::black)) << "the text stays in its region";
    label.setLookAndFeel (nullptr);
}
