/*
 * Tests the icons embedded in the program and the code that encodes, checks and draws them. Two
 * tests read the real table through QvIconData; the others build icons in memory with IconFixture,
 * which encodes paths and hands out records that point into its own blocks. Add the icons first,
 * then call icons(), and keep the fixture alive while the records are in use. The drawing tests
 * render into a clear ARGB image and read alpha back, which tells painted pixels from untouched
 * ones.
 */
#include "QvIconBook.h"
#include "QvIconChecks.h"
#include "harness/KitLookAsDefault.h"
#include "laf/QvDivisionIcons.h"
#include "laf/QvShapeIcons.h"
#include "resources/QvIconData.h"

#include <gtest/gtest.h>

namespace
{
/** Icons made in code, stored as the generator stores them. */
struct IconFixture
{
    // The four vectors grow together, because icons() pairs them by index. The box is taken as
    // given, not measured from the path, which lets a test put a shape outside its box. The name
    // is kept as a bare pointer, so pass a literal or text that outlives the fixture.
    void add (const char* name, const juce::Path& path, QvStoredIcon::Origin origin,
              juce::Rectangle<float> box = { 0.0f, 0.0f, 100.0f, 100.0f })
    {
        blocks.push_back (QvIconBook::encode (path));
        names.push_back (name);
        boxes.push_back (box);
        origins.push_back (origin);
    }

    std::vector<QvStoredIcon> icons() const
    {
        std::vector<QvStoredIcon> result;
        for (size_t i = 0; i < blocks.size(); ++i)
            result.push_back ({ names[i], static_cast<const unsigned char*> (blocks[i].getData()),
                                (int) blocks[i].getSize(), boxes[i], origins[i] });
        return result;
    }

    std::vector<juce::MemoryBlock> blocks;
    std::vector<const char*> names;
    std::vector<juce::Rectangle<float>> boxes;
    std::vector<QvStoredIcon::Origin> origins;
};

juce::Path rectangle (float x, float y, float w, float h)
{
    juce::Path p;
    p.addRectangle (x, y, w, h);
    return p;
}
} // namespace

TEST (StoredIcons, EveryEmbeddedIconPassesTheChecksAndShowsOnTheContactSheet)
{
    qvtest::KitLookAsDefault kit;
    // Joining the faults into one string makes a failure print what was found, not just how many.
    EXPECT_EQ (QvIconChecks::check (QvIconData::all(), QvIconData::count()).joinIntoString ("\n"), "");

    // Written beside the test program, for a look by eye.
    // The computed shape and division icons follow the stored ones.
    std::vector<QvIconChecks::Computed> computed;
    const QvShapeIcons shapes;
    for (size_t i = 0; i < shapes.paths.size(); ++i)
        computed.push_back ({ "shape " + juce::String ((int) i), shapes.paths[i] });
    const QvDivisionIcons divisions;
    // Indexed in step with divisions.paths, so a path added there needs a label here at the same
    // position.
    const char* const figures[] = { "x", "xx", "_x", "xxx", "xx_", "x_x", "_xx", "__x" };
    for (size_t i = 0; i < divisions.paths.size(); ++i)
        computed.push_back ({ juce::String ("div ") + figures[i], divisions.paths[i] });

    const auto sheet = QvIconChecks::contactSheet (QvIconData::all(), QvIconData::count(), computed);
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("icon-contact-sheet.png");
    // A JUCE FileOutputStream appends to an existing file, so without this the new sheet would
    // land behind the old one.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
}

TEST (StoredIcons, EveryIconTheLooksAskForIsStored)
{
    // The looks draw nothing when a name is missing, so a typo here or there would go unseen.
    const char* const asked[] = { "tableMenuArrow", "in-order",       "chevron-left", "chevron-right", "tick",
                                  "keyboard",       "padlock-closed", "padlock-open", "power",
                                  "zoom-in",        "zoom-out",       "info",         "menu",
                                  "round-chevron-left", "round-chevron-right", "undo", "redo", "reload",
                                  "folder",         "up-arrow",       "menu-bars",    "film-preview",  "floppy-load",
                                  "stop-ring" };
    for (const auto* name : asked)
    {
        SCOPED_TRACE (name);
        const auto* icon = QvIconData::find (name);
        // An assertion, not an expectation, because the next line dereferences the pointer. The
        // test therefore stops at the first missing name and does not look up the ones after it.
        ASSERT_NE (icon, nullptr);
        EXPECT_FALSE (icon->decode().isEmpty());
    }
}

// Each case fills a new fixture, so its icons are checked only against each other. In a box of 100
// by 100, the speck covers 16 of 10,000 square units (0.16%) and the slab about 99.6%, one too
// little and the other too much. The shape named "out" starts at x = -10, left of its box.
TEST (StoredIcons, EachCheckRejectsItsBadIconAndPassesGoodOnes)
{
    qvtest::KitLookAsDefault kit;
    using O = QvStoredIcon::Origin;
    juce::Path ring;
    ring.addEllipse (10.0f, 10.0f, 80.0f, 80.0f);

    const struct
    {
        const char* fault; // empty: the icons pass
        std::function<void (IconFixture&)> make;
    } cases[] = {
        { "", [&] (IconFixture& f) {
              f.add ("ring", ring, O::authored);
              f.add ("letters", QvIconBook::lettering ("AB", "Bold", { 0.0f, 0.0f, 100.0f, 60.0f }), O::lettering,
                     { 0.0f, 0.0f, 100.0f, 60.0f });
              // A thin bar that covers 2/512 of its box, about 0.4%, and must still pass.
              f.add ("given", rectangle (0.0f, 0.0f, 512.0f, 2.0f), O::numbers, { 0.0f, 0.0f, 512.0f, 512.0f }); } },
        { "leaves its box", [] (IconFixture& f) { f.add ("out", rectangle (-10.0f, 10.0f, 50.0f, 50.0f), O::authored); } },
        { "the same data as", [&] (IconFixture& f) { f.add ("a", ring, O::authored); f.add ("b", ring, O::authored); } },
        { "speck: fills", [] (IconFixture& f) { f.add ("speck", rectangle (40.0f, 40.0f, 4.0f, 4.0f), O::authored); } },
        { "slab: fills", [] (IconFixture& f) { f.add ("slab", rectangle (0.0f, 0.0f, 99.8f, 99.8f), O::authored); } },
        { "single sub-path", [] (IconFixture& f) { f.add ("I", rectangle (40.0f, 0.0f, 20.0f, 100.0f), O::lettering); } },
        { "dots: fills", [] (IconFixture& f) {
              // Two dots rather than one, so the lettering is not a lone sub-path. The area asked
              // for is 6 by 3, or 18 of the box's 10,000 square units.
              f.add ("dots", QvIconBook::lettering ("..", "Bold", { 40.0f, 40.0f, 6.0f, 3.0f }), O::lettering); } },
        { "empty path", [] (IconFixture& f) { f.add ("nothing", juce::Path(), O::numbers); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fault);
        IconFixture fixture;
        c.make (fixture);
        const auto icons = fixture.icons();
        // The expected text is looked for as a substring, so a bad icon may raise other faults as
        // well. The good icons must raise none.
        const auto faults = QvIconChecks::check (icons.data(), (int) icons.size()).joinIntoString ("\n");
        if (juce::String (c.fault).isEmpty())
            EXPECT_EQ (faults, "");
        else
            EXPECT_TRUE (faults.contains (c.fault)) << faults;
    }
}

// The 200 by 100 icon is scaled by 0.5 to fit a square of 100, giving 100 by 50, centred from y =
// 25 to y = 75. Rows 20 and 80 must stay clear, while row 30 and the points near the left and
// right edges must be solid.
TEST (StoredIcons, AnIconIsFittedCentredWithItsProportionsKept)
{
    IconFixture fixture;
    fixture.add ("wide", rectangle (0.0f, 0.0f, 200.0f, 100.0f), QvStoredIcon::Origin::numbers, { 0.0f, 0.0f, 200.0f, 100.0f });
    const auto icon = fixture.icons().front();

    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        icon.fill (g, { 0.0f, 0.0f, 100.0f, 100.0f });
    }
    EXPECT_EQ (image.getPixelAt (50, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 80).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (50, 30).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (1, 70).getAlpha(), 255);
    EXPECT_EQ (image.getPixelAt (98, 26).getAlpha(), 255);
}

TEST (StoredIcons, AnEmptyAreaDrawsNothing)
{
    IconFixture fixture;
    fixture.add ("wide", rectangle (0.0f, 0.0f, 200.0f, 100.0f), QvStoredIcon::Origin::numbers, { 0.0f, 0.0f, 200.0f, 100.0f });
    const auto icon = fixture.icons().front();

    juce::Image image (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        // The area has no width but does have a height. Drawn unscaled from the origin, the icon
        // would cover (50, 50), which is why that pixel is probed.
        icon.fill (g, { 10.0f, 10.0f, 0.0f, 50.0f });
    }
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0) << "not drawn at its design size";
}
