/*
 * Checks two sets of icon paths, as data and as drawn. Paths are walked element by element to find
 * where curves and their right halves start, encoded to bytes to compare whole icons, and stroked
 * into a small image to see which rows get ink. The image route fits each path by its own bounds,
 * so it also shows whether a half-height curve stays low after scaling.
 */
#include "laf/QvDivisionIcons.h"
#include "laf/QvShapeIcons.h"
#include "QvIconBook.h"

#include "harness/ImageProbes.h"
#include <gtest/gtest.h>

namespace
{
struct Element
{
    juce::Path::Iterator::PathElementType type;
    // The first point of the element: the end of a start or a line, but a control point where the
    // element is a curve.
    juce::Point<float> end;
};

std::vector<Element> elementsOf (const juce::Path& path)
{
    std::vector<Element> result;
    juce::Path::Iterator it (path);
    while (it.next())
        result.push_back ({ it.elementType, { it.x1, it.y1 } });
    return result;
}

juce::Point<float> lastPoint (const juce::Path& path)
{
    // Lines alone count, so a later sub-path without lines leaves the curve's last sample in
    // place; a path with no line gives (0, 0).
    juce::Point<float> last;
    juce::Path::Iterator it (path);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::lineTo)
            last = { it.x1, it.y1 };
    return last;
}

/** The path stroked 2 px into a square image, fitted by its own bounds as the looks fit it. */
juce::Image strokedInSquare (juce::Path path, int size = 100)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    // Bounds 100 wide and 50 high would be centred here at y 25 to 75. A path whose bounds also
    // reach y = 0 keeps its curve at 50 to 100.
    path.applyTransform (path.getTransformToScaleToFit (image.getBounds().toFloat(), true, juce::Justification::centred));
    g.setColour (juce::Colours::white);
    g.strokePath (path, juce::PathStrokeType (2.0f));
    return image;
}

const int halfHeightIcons[] = { 11, 13, 15, 17, 19, 21, 24, 27, 30, 33 };
} // namespace

TEST (ShapeIcons, BuildsOneHundredIconsAndTheSameDataWhenBuiltAgain)
{
    QvShapeIcons icons;
    ASSERT_EQ (icons.paths.size(), 100u);
    EXPECT_EQ (icons.box, juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));

    std::vector<juce::MemoryBlock> first;
    for (const auto& p : icons.paths)
        first.push_back (QvIconBook::encode (p));

    // Runs on paths that are already filled: a build that appended to them would leave 200.
    icons.build();
    ASSERT_EQ (icons.paths.size(), 100u);
    for (size_t i = 0; i < icons.paths.size(); ++i)
        EXPECT_EQ (QvIconBook::encode (icons.paths[i]), first[i]) << "icon " << i;

    // Curves differ from each other; every number from 36 on shows the same cross.
    for (size_t i = 0; i < 36; ++i)
        for (size_t j = i + 1; j < 36; ++j)
            EXPECT_NE (first[i], first[j]) << i << " and " << j;
    for (size_t i = 37; i < 100; ++i)
        EXPECT_EQ (first[i], first[36]) << "icon " << i;
}

TEST (ShapeIcons, CurvesStartOnTheBottomEdgeAndRightHalvesStartAnewAtTheBottomCentre)
{
    const QvShapeIcons icons;
    EXPECT_EQ (icons.paths[0].getBounds(), juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));

    for (size_t i = 0; i < 36; ++i)
    {
        SCOPED_TRACE ("icon " + std::to_string (i));
        const auto elements = elementsOf (icons.paths[i]);
        ASSERT_FALSE (elements.empty());
        EXPECT_EQ (elements.front().type, juce::Path::Iterator::startNewSubPath);
        // y grows downwards, so a curve value of 0 lies at y = 100.
        EXPECT_EQ (elements.front().end, juce::Point<float> (0.0f, 100.0f));

        int rightHalves = 0;
        for (const auto& e : elements)
            if (e.type == juce::Path::Iterator::startNewSubPath && e.end == juce::Point<float> (50.0f, 100.0f))
                ++rightHalves;
        EXPECT_EQ (rightHalves, i >= 21 ? 1 : 0);
    }

    // The power sine comes down to the edge at its last sample; the Blackman stays just above it.
    const auto powerSineEnd = lastPoint (icons.paths[16]);
    // The last sample stands one unit short of the right edge, at x = 99.
    EXPECT_FLOAT_EQ (powerSineEnd.x, 99.0f);
    EXPECT_EQ (powerSineEnd.y, 100.0f);
    const auto blackmanEnd = lastPoint (icons.paths[18]);
    EXPECT_FLOAT_EQ (blackmanEnd.x, 99.0f);
    EXPECT_LT (blackmanEnd.y, 100.0f);
    EXPECT_GT (blackmanEnd.y, 99.9f);
}

TEST (ShapeIcons, HalfHeightIconsKeepTheirProportionsThroughTheTopMarker)
{
    const QvShapeIcons icons;
    for (auto i : halfHeightIcons)
    {
        SCOPED_TRACE ("icon " + std::to_string (i));
        const auto& path = icons.paths[(size_t) i];
        EXPECT_FLOAT_EQ (path.getBounds().getY(), 0.0f);
        EXPECT_FLOAT_EQ (path.getBounds().getBottom(), 100.0f);

        const auto image = strokedInSquare (path);
        // The rows from 45 to 49 are left unchecked, because a 2 px stroke along a peak at y = 50
        // spills over it.
        EXPECT_FALSE (qvtest::anyInk (image, { 0, 0, 100, 45 }));
        EXPECT_TRUE (qvtest::anyInk (image, { 0, 50, 100, 50 }));
    }

    // A full-height curve fills the square up to its top.
    for (auto i : { 12, 14, 23, 35 })
        EXPECT_TRUE (qvtest::anyInk (strokedInSquare (icons.paths[(size_t) i]), { 0, 0, 100, 10 })) << "icon " << i;
}

TEST (DivisionIcons, NotesFillTheirCellsAndRestsLieOnTheBottomEdge)
{
    const QvDivisionIcons icons;
    EXPECT_EQ (icons.box, juce::Rectangle<float> (0.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_EQ (icons.paths[0].getBounds(), icons.box);

    // Values 1 and 2 split the box into two cells, 3 to 7 into three; a cell that holds a rest is
    // listed as a gap. Value 5, for one, has notes at x = 13 and 86 and nothing at 50.
    const struct
    {
        int value;
        bool rest;
        std::vector<float> noteCentres; // x at mid-height, inside a note
        std::vector<float> gaps;        // x at mid-height, outside every note
    } cases[] = {
        { 1, false, { 20.0f, 80.0f }, { 50.0f } },
        { 2, true, { 80.0f }, { 20.0f, 50.0f } },
        { 3, false, { 13.0f, 50.0f, 86.0f }, { 32.0f, 68.0f } },
        { 4, true, { 13.0f, 50.0f }, { 32.0f, 68.0f, 86.0f } },
        { 5, true, { 13.0f, 86.0f }, { 32.0f, 50.0f, 68.0f } },
        { 6, true, { 50.0f, 86.0f }, { 13.0f, 32.0f, 68.0f } },
        { 7, true, { 86.0f }, { 13.0f, 32.0f, 50.0f, 68.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("value " + std::to_string (c.value));
        const auto& path = icons.paths[(size_t) c.value];
        EXPECT_FLOAT_EQ (path.getBounds().getY(), 0.0f);
        // A rest takes the bounds one unit below the box, to 101.
        EXPECT_FLOAT_EQ (path.getBounds().getBottom(), c.rest ? 101.0f : 100.0f);
        // The probe at y = 50 passes above the rests, which lie at the bottom.
        for (auto x : c.noteCentres)
            EXPECT_TRUE (path.contains (x, 50.0f)) << x;
        for (auto x : c.gaps)
            EXPECT_FALSE (path.contains (x, 50.0f)) << x;
    }
}
