/*
 * Reads the curve slots at positions from 0 to 1 and checks them against hand-worked values,
 * against each other and at the edges of the range. Each curve is a row of points at multiples of
 * 1/127 with straight lines between them, so a bent curve is matched within a small tolerance and
 * a straight one almost exactly. The fixture holds the shared library that the tests read through,
 * and the last test compares that read bit for bit with the static one that takes bare points.
 */
#include "engine/voice/ShapeCurveLibrary.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
struct ShapeLibraryTest : public ::testing::Test
{
    // One library is shared by all holders in the process and lasts as long as one of them does,
    // so a test running alone may build it anew.
    juce::SharedResourcePointer<ShapeCurveLibrary> shapes;
};

// Straight pieces come out of the table exactly; curves carry the table's own error, at most
// (1/127)^2 / 8 of their bend, 2e-4 at the points below.
constexpr double exact = 1.0e-12, curved = 3.0e-4;
} // namespace

TEST_F (ShapeLibraryTest, EachCurveHasItsValuesAtNamedPoints)
{
    // `how` is only printed on failure. The exact tolerance is tight enough to tell 1.85714 x from
    // 13/7 x, which differ by 7e-7 at 0.25.
    struct Case { int slot; double x, expected, tolerance; const char* how; };

    // Worked out by hand from each curve's formula, away from its kinks, which fall between table points.
    const Case cases[] = {
        { 1, 0.25, 0.15, exact, "0.6 x" },
        { 1, 0.75, 0.65, exact, "1.4 x - 0.4" },
        { 2, 0.25, 0.05, exact, "0.2 x" },
        { 2, 0.75, 0.55, exact, "1.8 x - 0.8" },
        { 3, 0.25, 0.35, exact, "1.4 x" },
        { 3, 0.75, 0.85, exact, "0.6 x + 0.4" },
        { 4, 0.25, 0.45, exact, "1.8 x" },
        { 4, 0.75, 0.95, exact, "0.2 x + 0.8" },
        { 5, 0.25, 0.464285, exact, "1.85714 x, not 13/7 x" },
        { 5, 0.5, 0.5, exact, "back: 1 - x" },
        { 5, 0.75, 0.535715, exact, "1.85714 x - 0.85714" },
        { 6, 0.5, 0.307418, curved, "t = (sqrt 0.29 - 0.7) / -0.4 = 0.403709, 0.4 t^2 + 0.6 t" },
        { 7, 0.5, 0.692582, curved, "the mirror of slot 6" },
        { 8, 0.25, 0.088388, curved, "0.25^2.5 x 0.5^-1.5" },
        { 8, 0.5, 0.5, exact, "the S-curve's middle" },
        { 8, 0.75, 0.911612, curved, "1 - 0.25^2.5 x 0.5^-1.5" },
        { 9, 0.25, 0.366021, curved, "0.25^0.45 x 0.5^0.55 = 0.5^1.45" },
        { 9, 0.75, 0.633979, curved, "1 - 0.5^1.45" },
        { 10, 0.5, 0.5, 1.0e-4, "the cubic's middle" },
        { 10, 0.25, 0.594439, 1.0e-4, "the cubic's first bump" },
        { 10, 0.75, 0.405561, 1.0e-4, "the cubic's dip" },
        { 11, 0.25, 0.25, exact, "0.5 tri(0.5)" },
        { 11, 0.75, 0.25, exact, "0.5 tri(1.5)" },
        { 12, 0.25, 0.5, exact, "tri(0.5)" },
        { 12, 0.75, 0.5, exact, "tri(1.5)" },
        { 13, 0.25, 0.353553, curved, "0.5 sin(pi/4)" },
        { 13, 0.5, 0.5, curved, "0.5 sin(pi/2)" },
        { 14, 0.25, 0.707107, curved, "sin(pi/4)" },
        { 14, 0.5, 1.0, curved, "sin(pi/2)" },
        { 15, 0.25, 0.442177, curved, "0.5 sin(pi/4)^(1/2.82)" },
        { 16, 0.125, 0.711329, curved, "sin(pi/8)^(1/2.82)" },
        { 16, 0.25, 0.884353, curved, "sin(pi/4)^(1/2.82)" },
        { 16, 0.5, 1.0, curved, "sin(pi/2)^(1/2.82)" },
        { 17, 0.25, 0.16, curved, "0.5 win(0.25)" },
        { 18, 0.125, 0.056447, curved, "0.41 - 0.5 cos(pi/4) + 0.09 cos(pi/2)" },
        { 18, 0.25, 0.32, curved, "0.41 - 0.5 cos(pi/2) + 0.09 cos(pi), not the Blackman 0.34" },
        { 21, 0.125, 0.25, exact, "0.5 tri(0.5)" },
        { 21, 0.625, 0.25, exact, "0.5 tri(4 x 0.125)" },
        { 22, 0.125, 0.25, exact, "0.5 tri(0.5)" },
        { 22, 0.625, 0.5, exact, "tri(0.5)" },
        { 23, 0.375, 0.5, exact, "tri(1.5)" },
        { 23, 0.875, 0.5, exact, "tri(4 x 0.375)" },
        { 24, 0.125, 0.353553, curved, "0.5 sin(pi/4)" },
        { 24, 0.625, 0.353553, curved, "0.5 sin(2 pi x 0.125)" },
        { 25, 0.25, 0.5, curved, "0.5 sin(pi/2)" },
        { 25, 0.875, 0.707107, curved, "sin(2 pi x 0.375)" },
        { 26, 0.125, 0.707107, curved, "sin(pi/4)" },
        { 26, 0.75, 1.0, curved, "sin(2 pi x 0.25)" },
        { 27, 0.125, 0.442177, curved, "0.5 x slot 16 at 0.25" },
        { 27, 0.25, 0.5, curved, "0.5 x slot 16 at 0.5" },
        { 28, 0.125, 0.442177, curved, "0.5 x slot 16 at 0.25" },
        { 28, 0.75, 1.0, curved, "slot 16 at 0.5" },
        { 29, 0.875, 0.884353, curved, "slot 16 at 0.75" },
        { 30, 0.125, 0.16, curved, "0.5 win(0.25)" },
        { 31, 0.125, 0.16, curved, "0.5 win(0.25)" },
        { 31, 0.875, 0.32, curved, "win(0.75)" },
        { 32, 0.125, 0.32, curved, "win(0.25)" },
        { 32, 0.875, 0.32, curved, "win(2 x 0.375)" },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (shapes->evaluate (c.slot, c.x), c.expected, c.tolerance) << "slot " << c.slot << " at " << c.x << ": " << c.how;
}

TEST_F (ShapeLibraryTest, ForwardCurvesRunFromStartToEndAndArcsReturnToTheStart)
{
    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        // The slots past the distinct shapes hold the straight line, so they end at 1 like slots 0
        // to 10.
        const auto returns = slot >= 11 && slot < ShapeCurveLibrary::numDistinctShapes;
        EXPECT_EQ (shapes->evaluate (slot, 0.0), 0.0) << slot;
        EXPECT_NEAR (shapes->evaluate (slot, 1.0), returns ? 0.0 : 1.0, exact) << slot;
    }
}

TEST_F (ShapeLibraryTest, CurvesWrittenTwoWaysAreTheSame)
{
    struct Pair { int slot, sameAs; };

    // Steps of 1/1000 fall mostly between table points, so the interpolated stretches are compared
    // too.
    for (const auto p : { Pair { 19, 11 }, { 20, 12 }, { 33, 21 }, { 34, 22 }, { 35, 23 } })
        for (int i = 0; i <= 1000; ++i)
            ASSERT_NEAR (shapes->evaluate (p.slot, i / 1000.0), shapes->evaluate (p.sameAs, i / 1000.0), exact)
                << "slot " << p.slot << " at " << i / 1000.0;
}

TEST_F (ShapeLibraryTest, BetweenTablePointsTheValueIsInterpolatedLinearly)
{
    // Bent curves, since on a straight piece the interpolated value and the formula agree anyway.
    for (const auto slot : { 6, 14, 18, 26 })
    {
        // 126 is the highest start of an interval, its far end 127 being x = 1.
        for (const auto i : { 0, 17, 63, 64, 100, 126 })
        {
            const auto at = shapes->evaluate (slot, i / 127.0), next = shapes->evaluate (slot, (i + 1) / 127.0);
            EXPECT_NEAR (shapes->evaluate (slot, (i + 0.25) / 127.0), at + 0.25 * (next - at), exact) << slot << ", " << i;
        }
    }
}

TEST_F (ShapeLibraryTest, TheTableShowsItsPointsAtKinksAndEdges)
{
    struct Case { const char* what; int slot; double x, expected; };
    // The arc's formula at x = 1/127 gives about 0.269, halved 0.135; by symmetry point 126 has
    // the same value.
    const auto halfEdge = 0.5 * std::pow (std::sin (juce::MathConstants<double>::pi / 127.0), 1.0 / 2.82);

    // At 0.5 the read falls half way between points 63 and 64. The triangle is 2 x 63 / 127 at the
    // first and 2 x (1 - 64 / 127) at the second, both 126/127, so the table never shows the peak
    // of 1.
    const Case cases[] = {
        { "the triangle's peak falls between points 63 and 64", 12, 0.5, 126.0 / 127.0 },
        { "and the half triangle's", 11, 0.5, 63.0 / 127.0 },
        { "the steep arc's second point is halved", 16, 1.0 / 127.0, halfEdge },
        { "and its second to last", 16, 126.0 / 127.0, halfEdge },
        { "a spare slot holds the straight line", 36, 0.3, 0.3 },
        { "and the last slot", 99, 0.71, 0.71 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (shapes->evaluate (c.slot, c.x), c.expected, exact) << c.what;
}

TEST_F (ShapeLibraryTest, InputsOutsideTheUnitRangeReadTheEnds)
{
    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        EXPECT_EQ (shapes->evaluate (slot, -0.5), shapes->evaluate (slot, 0.0)) << slot;
        EXPECT_EQ (shapes->evaluate (slot, 7.0), shapes->evaluate (slot, 1.0)) << slot;
        // NaN is unordered, so neither end of a plain range check catches it; the rule is that it
        // reads as 0.
        EXPECT_EQ (shapes->evaluate (slot, std::nan ("")), shapes->evaluate (slot, 0.0)) << slot;
    }
}

TEST_F (ShapeLibraryTest, MirroredQuadraticsInvertEachOther)
{
    // Both tables are chains of chords, so the second read does not undo the first exactly; hence
    // the wide 5e-3.
    for (int i = 0; i <= 20; ++i)
    {
        const auto x = i / 20.0;
        EXPECT_NEAR (shapes->evaluate (7, shapes->evaluate (6, x)), x, 5e-3) << x;
    }
}

TEST_F (ShapeLibraryTest, NoSlotLeavesTheSliceOrGivesNaN)
{
    // The window arcs compute to -2.8e-17 at their ends; a voice on the first slice would end at once.
    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        for (int i = 0; i <= 4000; ++i)
        {
            const auto y = shapes->evaluate (slot, i / 4000.0);
            // Phrased so that NaN fails as well, both comparisons being false for it.
            ASSERT_TRUE (y >= 0.0 && y <= 1.0) << "slot " << slot << " at " << i / 4000.0 << " gives " << y;
        }
    }
}

TEST_F (ShapeLibraryTest, ThePointsReadToTheBitLikeTheTableObject)
{
    // The voices read the points directly; the table objects stay the definition.
    const auto nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    std::vector<double> xs { -1.0, -0.0, 0.0, 1.0, 1.5, nan, inf, -inf, std::numeric_limits<double>::denorm_min(),
                             std::nextafter (1.0, 0.0) };

    // Each table point, a hair either side of it and half way to the next one.
    for (int i = 0; i < ShapeCurveLibrary::numPoints; ++i)
    {
        const auto x = i / 127.0;
        // For the last point the half-way position lies beyond 1 and joins the out-of-range
        // inputs.
        xs.insert (xs.end(), { x, std::nextafter (x, 0.0), std::nextafter (x, 1.0), (i + 0.5) / 127.0 });
    }

    // The fixed seed repeats the same 3000 positions in each run.
    juce::Random random (33);
    for (int i = 0; i < 3000; ++i)
        xs.push_back (random.nextDouble());

    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        const auto* points = shapes->getPoints (slot);

        for (const auto x : xs)
        {
            const auto direct = ShapeCurveLibrary::evaluate (points, x), table = shapes->evaluate (slot, x);
            // Bytes are compared because == takes -0.0 for 0.0 and finds a NaN unequal to itself.
            ASSERT_EQ (std::memcmp (&direct, &table, sizeof (double)), 0)
                << "slot " << slot << " at " << x << ": " << direct << " against " << table;
        }
    }
}
