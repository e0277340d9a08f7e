/*
 * Computes every shape from a formula in curve(), clamps it to 0..1 and stores it twice: in a JUCE
 * lookup table and in a plain array of the same points, one for each public evaluate() overload.
 * Slots must be filled in ascending order, because shapes 27 to 29 read the finished table of slot
 * 16.
 */
#include "engine/voice/ShapeCurveLibrary.h"

#include <cmath>

namespace
{
constexpr double pi = juce::MathConstants<double>::pi;

// For u from 0 to 2: climbs to 1 at u = 1, then falls back to 0.
double tri (double u) { return u <= 1.0 ? u : 2.0 - u; }
// Runs the first half twice: 0.25 and 0.75 both give 0.25, and x = 0.5 already restarts at 0.
double half (double x) { return x < 0.5 ? x : x - 0.5; }
// Here x = 0.5 still ends the first run, so the doubled argument reaches 1 there.
double halfInclusive (double x) { return x <= 0.5 ? x : x - 0.5; }
// The weights give 0.41 - 0.5 + 0.09 = 0 at both ends and 0.41 + 0.5 + 0.09 = 1 in the middle.
double win (double u) { return 0.41 - 0.5 * std::cos (2.0 * pi * u) + 0.09 * std::cos (4.0 * pi * u); }

// The ends of the arc are its table points 0 and 127; they are found again by rounding, since the
// table hands each point over as i / 127.
double steepArc (double x)
{
    const auto point = (int) std::lround (127.0 * x);
    // The small exponent lifts the arc to about 0.27 at point 1 already; halving that softens the
    // jump from 0.
    const auto edge = (point == 0 || point == 127) ? 0.0 : ((point == 1 || point == 126) ? 0.5 : 1.0);

    // sin(pi) may come out a hair below zero, and a negative base makes the power NaN.
    return edge * std::pow (juce::jmax (0.0, std::sin (pi * x)), 0.3546099290780142);
}

double quadratic (double x, double a, double b)
{
    auto ac = juce::jlimit (0.05, 0.95, a);
    const auto bc = juce::jlimit (0.05, 0.95, b);

    // At exactly 0.5 the divisor 1 - 2 * ac below would be zero.
    if (ac == 0.5)
        ac = 0.50001;

    // Solves x = (1 - 2 * ac) * t * t + 2 * ac * t for t; the next line then gives the height of
    // the quadratic Bezier with control point (ac, bc) at that t.
    const auto t = (std::sqrt ((1.0 - 2.0 * ac) * x + ac * ac) - ac) / (1.0 - 2.0 * ac);
    return t * t * (1.0 - 2.0 * bc) + 2.0 * bc * t;
}

double cubic (double xIn)
{
    const auto x = (float) xIn;
    // Polynomial coefficients of a cubic Bezier from (0, 0) to (1, 1) with control points (0.1,
    // 1.5) and (0.9, -0.5): a, b, c give x, and d, e, f give the height.
    constexpr float a = 1.0f - 3.0f * 0.9f + 3.0f * 0.1f, b = 3.0f * 0.9f - 6.0f * 0.1f, c = 3.0f * 0.1f;
    constexpr float d = 1.0f - 3.0f * -0.5f + 3.0f * 1.5f, e = 3.0f * -0.5f - 6.0f * 1.5f, f = 3.0f * 1.5f;
    auto t = x;

    // Newton steps towards the t whose x is the input. The clamp keeps t within 0..1, where the
    // divisor stays at about 0.3 or more.
    for (int i = 0; i < 5; ++i)
        t = juce::jlimit (0.0f, 1.0f, t - (a * t * t * t + b * t * t + c * t - x) / (3.0f * a * t * t + 2.0f * b * t + c));

    return (double) (d * t * t * t + e * t * t + f * t);
}
} // namespace

ShapeCurveLibrary::ShapeCurveLibrary()
{
    for (int slot = 0; slot < numSlots; ++slot)
    {
        // A read position a rounding error below 0 (or above 1) would end a note on the first or
        // last slice at once, so every curve stays within the slice.
        const auto function = [this, slot] (double x) { return juce::jlimit (0.0, 1.0, curve (slot, x)); };
        slots[(size_t) slot].initialise (function, 0.0, 1.0, (size_t) numPoints);

        // The same points the table object holds, from the same inputs.
        auto& slotPoints = points[(size_t) slot];

        for (int i = 0; i < numPoints; ++i)
            slotPoints[(size_t) i] = function (juce::jlimit (0.0, 1.0, juce::jmap ((double) i, 0.0, (double) (numPoints - 1), 0.0, 1.0)));

        // At x = 1 the interpolation starts at point 127 and also reads the one after it; the copy
        // keeps that read in bounds.
        slotPoints[(size_t) numPoints] = slotPoints[(size_t) numPoints - 1];
    }
}

double ShapeCurveLibrary::curve (int slot, double x) const
{
    // Goes through the table because steepArc() treats its ends by rounding to table points, which
    // suits only inputs of i / 127.
    const auto t16 = [this] (double u) { return slots[16].processSample (u); };

    switch (slot)
    {
        case 1:  return x < 0.5 ? 0.6 * x : 1.4 * x - 0.4;
        case 2:  return x < 0.5 ? 0.2 * x : 1.8 * x - 0.8;
        case 3:  return x < 0.5 ? 1.4 * x : 0.6 * x + 0.4;
        case 4:  return x < 0.5 ? 1.8 * x : 0.2 * x + 0.8;
        // Forward to 0.65, back to 0.35, then forward to 1; the pieces meet at both joins.
        case 5:  return x < 0.35 ? 1.85714 * x : (x < 0.65 ? 1.0 - x : 1.85714 * x - 0.85714);
        case 6:  return quadratic (x, 0.7, 0.3);
        case 7:  return quadratic (x, 0.3, 0.7);
        // The constant factor makes the halves meet: 0.5^2.5 * 0.5^-1.5 = 0.5.
        case 8:  return x < 0.5 ? std::pow (x, 2.5) * std::pow (0.5, -1.5) : 1.0 - std::pow (1.0 - x, 2.5) * std::pow (0.5, -1.5);
        case 9:  return x < 0.5 ? std::pow (x, 0.45) * std::pow (0.5, 0.55) : 1.0 - std::pow (1.0 - x, 0.45) * std::pow (0.5, 0.55);
        case 10: return cubic (x);
        case 11: return 0.5 * tri (2.0 * x);
        case 12: return tri (2.0 * x);
        case 13: return 0.5 * std::sin (pi * x);
        case 14: return std::sin (pi * x);
        case 15: return 0.5 * steepArc (x);
        case 16: return steepArc (x);
        case 17: return 0.5 * win (x);
        case 18: return win (x);
        case 19: return 0.5 * (1.0 - 2.0 * std::abs (x - 0.5));
        case 20: return 1.0 - 2.0 * std::abs (x - 0.5);
        case 21: return 0.5 * tri (4.0 * half (x));
        case 22: return x < 0.5 ? 0.5 * tri (4.0 * x) : tri (4.0 * (x - 0.5));
        case 23: return tri (4.0 * half (x));
        case 24: return 0.5 * std::sin (2.0 * pi * half (x));
        case 25: return x < 0.5 ? 0.5 * std::sin (2.0 * pi * x) : std::sin (2.0 * pi * (x - 0.5));
        case 26: return std::sin (2.0 * pi * half (x));
        case 27: return 0.5 * t16 (2.0 * halfInclusive (x));
        case 28: return x <= 0.5 ? 0.5 * t16 (2.0 * x) : t16 (2.0 * (x - 0.5));
        case 29: return t16 (2.0 * halfInclusive (x));
        case 30: return 0.5 * win (2.0 * half (x));
        case 31: return x < 0.5 ? 0.5 * win (2.0 * x) : win (2.0 * (x - 0.5));
        case 32: return win (2.0 * half (x));
        case 33: return 0.5 * (1.0 - 2.0 * std::abs (2.0 * half (x) - 0.5));
        case 34: return x < 0.5 ? 0.5 * (1.0 - 2.0 * std::abs (2.0 * x - 0.5)) : 1.0 - 2.0 * std::abs (2.0 * (x - 0.5) - 0.5);
        case 35: return 1.0 - 2.0 * std::abs (2.0 * half (x) - 0.5);
        // Slot 0 lands here too.
        default: return x;
    }
}
