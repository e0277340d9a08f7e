#include "engine/voice/ShapeCurveLibrary.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

double tri (double u) { return u <= 1.0 ? u : 2.0 - u; }
double h (double x) { return x < 0.5 ? x : x - 0.5; }
double hInclusive (double x) { return x <= 0.5 ? x : x - 0.5; }
double win (double u) { return 0.41 - 0.5 * std::cos (2.0 * pi * u) + 0.09 * std::cos (4.0 * pi * u); }

// The steep arc at table point i (its ends are halved, its first and last points are 0).
double sp (int i)
{
    const auto e = (i == 0 || i == 127) ? 0.0 : ((i == 1 || i == 126) ? 0.5 : 1.0);
    return e * std::pow (std::max (0.0, std::sin (pi * i / 127.0)), 1.0 / 2.82);
}

double quad (double x, double a, double b)
{
    const auto t = (std::sqrt ((1.0 - 2.0 * a) * x + a * a) - a) / (1.0 - 2.0 * a);
    return t * t * (1.0 - 2.0 * b) + 2.0 * b * t;
}

// The cubic Bezier through (0.1, 1.5) and (0.9, -0.5), inverted by bisection rather than Newton.
double bez (double x)
{
    auto bx = [] (double t) { return 3.0 * 0.1 * t * (1 - t) * (1 - t) + 3.0 * 0.9 * t * t * (1 - t) + t * t * t; };
    auto by = [] (double t) { return 3.0 * 1.5 * t * (1 - t) * (1 - t) + 3.0 * -0.5 * t * t * (1 - t) + t * t * t; };
    double lo = 0.0, hi = 1.0;

    for (int i = 0; i < 60; ++i)
        (bx (0.5 * (lo + hi)) < x ? lo : hi) = 0.5 * (lo + hi);

    return by (0.5 * (lo + hi));
}

// Linear interpolation in a 128-point table of f(i / 127), as the slots are read.
double tabulated (const std::function<double (int)>& point, double x)
{
    const auto j = std::clamp (x, 0.0, 1.0) * 127.0;
    const auto i = std::min ((int) j, 127);
    const auto next = i < 127 ? point (i + 1) : point (127);
    return point (i) + (j - i) * (next - point (i));
}

double t16 (double u) { return tabulated ([] (int i) { return sp (i); }, u); }

// Each slot's curve at x; steep arcs take the point index instead.
double expectedPoint (int slot, int i)
{
    const auto x = i / 127.0;

    switch (slot)
    {
        case 1:  return x < 0.5 ? 0.6 * x : 1.4 * x - 0.4;
        case 2:  return x < 0.5 ? 0.2 * x : 1.8 * x - 0.8;
        case 3:  return x < 0.5 ? 1.4 * x : 0.6 * x + 0.4;
        case 4:  return x < 0.5 ? 1.8 * x : 0.2 * x + 0.8;
        case 5:  return x < 0.35 ? 1.85714 * x : (x < 0.65 ? 1.0 - x : 1.85714 * x - 0.85714);
        case 6:  return quad (x, 0.7, 0.3);
        case 7:  return quad (x, 0.3, 0.7);
        case 8:  return x < 0.5 ? std::pow (x, 2.5) * std::pow (0.5, -1.5) : 1.0 - std::pow (1.0 - x, 2.5) * std::pow (0.5, -1.5);
        case 9:  return x < 0.5 ? std::pow (x, 0.45) * std::pow (0.5, 0.55) : 1.0 - std::pow (1.0 - x, 0.45) * std::pow (0.5, 0.55);
        case 10: return bez (x);
        case 11: return 0.5 * tri (2.0 * x);
        case 12: return tri (2.0 * x);
        case 13: return 0.5 * std::sin (pi * x);
        case 14: return std::sin (pi * x);
        case 15: return 0.5 * sp (i);
        case 16: return sp (i);
        case 17: return 0.5 * win (x);
        case 18: return win (x);
        case 19: return 0.5 * (1.0 - 2.0 * std::abs (x - 0.5));
        case 20: return 1.0 - 2.0 * std::abs (x - 0.5);
        case 21: return 0.5 * tri (4.0 * h (x));
        case 22: return x < 0.5 ? 0.5 * tri (4.0 * x) : tri (4.0 * (x - 0.5));
        case 23: return tri (4.0 * h (x));
        case 24: return 0.5 * std::sin (2.0 * pi * h (x));
        case 25: return x < 0.5 ? 0.5 * std::sin (2.0 * pi * x) : std::sin (2.0 * pi * (x - 0.5));
        case 26: return std::sin (2.0 * pi * h (x));
        case 27: return 0.5 * t16 (2.0 * hInclusive (x));
        case 28: return x <= 0.5 ? 0.5 * t16 (2.0 * x) : t16 (2.0 * (x - 0.5));
        case 29: return t16 (2.0 * hInclusive (x));
        case 30: return 0.5 * win (2.0 * h (x));
        case 31: return x < 0.5 ? 0.5 * win (2.0 * x) : win (2.0 * (x - 0.5));
        case 32: return win (2.0 * h (x));
        case 33: return 0.5 * (1.0 - 2.0 * std::abs (2.0 * h (x) - 0.5));
        case 34: return x < 0.5 ? 0.5 * (1.0 - 2.0 * std::abs (2.0 * x - 0.5)) : 1.0 - 2.0 * std::abs (2.0 * (x - 0.5) - 0.5);
        case 35: return 1.0 - 2.0 * std::abs (2.0 * h (x) - 0.5);
        default: return x;
    }
}

// A read position a rounding error outside the slice would end the note, so the table keeps to 0..1.
double expectedStored (int slot, int i) { return std::clamp (expectedPoint (slot, i), 0.0, 1.0); }

struct ShapeLibraryTest : public ::testing::Test
{
    juce::SharedResourcePointer<ShapeCurveLibrary> shapes;
};
} // namespace

TEST_F (ShapeLibraryTest, EverySlotFollowsItsCurveAtAndBetweenTablePoints)
{
    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        SCOPED_TRACE ("slot " + std::to_string (slot));
        // The cubic is solved in single precision by five Newton steps; the rest are exact.
        const auto tolerance = slot == 10 ? 2.0e-5 : 1.0e-12;

        for (int i = 0; i < 128; ++i)
            ASSERT_NEAR (shapes->evaluate (slot, i / 127.0), expectedStored (slot, i), tolerance) << "point " << i;

        for (double x : { 0.1, 0.2345, 0.4999, 0.5, 0.5001, 0.77, 0.999 })
            ASSERT_NEAR (shapes->evaluate (slot, x), tabulated ([slot] (int i) { return expectedStored (slot, i); }, x), tolerance)
                << "x " << x;
    }
}

TEST_F (ShapeLibraryTest, NamedValues)
{
    struct Case { const char* what; int slot; double x, expected, tolerance; };

    const Case cases[] = {
        { "triangle peak falls between points", 12, 0.5, 126.0 / 127.0, 1e-12 },
        { "triangle back at the start", 12, 1.0, 0.0, 1e-12 },
        { "half triangle", 11, 0.5, 63.0 / 127.0, 1e-12 },
        { "steep arc first point", 16, 0.0, 0.0, 1e-12 },
        { "steep arc last point", 16, 1.0, 0.0, 1e-12 },
        { "steep arc second point", 16, 1.0 / 127.0, 0.5 * std::pow (std::sin (pi / 127.0), 0.3546099290780142), 1e-12 },
        { "steep arc second to last point", 16, 126.0 / 127.0, 0.5 * std::pow (std::sin (pi / 127.0), 0.3546099290780142), 1e-12 },
        { "cubic middle", 10, 0.5, 0.5, 1e-4 },
        { "cubic first bump", 10, 0.25, 0.594, 2e-3 },
        { "cubic dip", 10, 0.75, 0.406, 2e-3 },
        { "straight line in a spare slot", 36, 0.3, 0.3, 1e-12 },
        { "straight line in the last slot", 99, 0.71, 0.71, 1e-12 },
        { "window starts at rest", 18, 0.0, 0.0, 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (shapes->evaluate (c.slot, c.x), c.expected, c.tolerance) << c.what;
}

TEST_F (ShapeLibraryTest, InputsOutsideTheUnitRangeReadTheEnds)
{
    for (int slot = 0; slot < ShapeCurveLibrary::numSlots; ++slot)
    {
        EXPECT_EQ (shapes->evaluate (slot, -0.5), shapes->evaluate (slot, 0.0)) << slot;
        EXPECT_EQ (shapes->evaluate (slot, 7.0), shapes->evaluate (slot, 1.0)) << slot;
        EXPECT_EQ (shapes->evaluate (slot, std::nan ("")), shapes->evaluate (slot, 0.0)) << slot;
    }
}

TEST_F (ShapeLibraryTest, MirroredQuadraticsInvertEachOther)
{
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
            ASSERT_TRUE (y >= 0.0 && y <= 1.0) << "slot " << slot << " at " << i / 4000.0 << " gives " << y;
        }
    }
}
