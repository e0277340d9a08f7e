/*
 * Builds 100 paths that picture step shapes, with larger values higher in the box. Some are
 * written out as points and quadratic curves; the others share one routine that samples a function
 * 100 times and maps it to the whole width or to one half. The index formulas in build decide
 * which icon a number shows, so reordering its table of kinds renumbers the icons.
 */
#include "QvShapeIcons.h"

#include <cmath>

namespace
{
constexpr float piF = juce::MathConstants<float>::pi;

/** Samples a curve kind into one sub-path starting on the bottom edge. */
template <typename Value>
void addCurve (juce::Path& path, juce::Rectangle<float> box, int segment, bool halfHeight, bool stepped, Value value)
{
    const auto x0 = segment == 0 || segment == 1 ? box.getX() : box.getX() + 0.5f * box.getWidth();
    path.startNewSubPath (x0, box.getY() + box.getHeight());

    float t = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        // Stepping adds 0.01 before the first value, so t runs from 0.01 to about 1 and the curve
        // reaches the right end. The other way runs from 0 to 0.99 and stops 1 % short of it.
        if (stepped)
            t += 0.01f;
        else
            t = (float) i * 0.01f;

        auto v = value (i, t);
        if (halfHeight)
            v *= 0.5f;

        // A t of 0.5 lands at 0.5, 0.25 or 0.75 of the width for segments 0, 1 and 2. The value is
        // subtracted from 1 below because y grows downwards.
        const auto share = segment == 0 ? t : segment == 1 ? 0.5f * t : 0.5f * t + 0.5f;
        path.lineTo (box.getX() + share * box.getWidth(), box.getY() + (1.0f - v) * box.getHeight());
    }
}

void addTopMarker (juce::Path& path, juce::Rectangle<float> box)
{
    // Holds the bounds at the top edge so that a half-height icon keeps its proportions when fitted.
    path.addRectangle (box.getX() + 0.5f * box.getWidth(), box.getY(), 0.0f, 0.0f);
}

// Coordinates are percentages of the box with y counted from the top, so (0, 100) is the bottom
// left corner.
juce::Point<float> at (juce::Rectangle<float> box, float x, float y)
{
    return { box.getX() + x * box.getWidth() / 100.0f, box.getY() + y * box.getHeight() / 100.0f };
}
} // namespace

QvShapeIcons::QvShapeIcons()
{
    build();
}

void QvShapeIcons::addSineCurve (juce::Path& p, juce::Rectangle<float> b, int segment, bool half)
{
    addCurve (p, b, segment, half, true, [] (int, float t) { return std::sin (piF * t); });
}

void QvShapeIcons::addTriangleCurve (juce::Path& p, juce::Rectangle<float> b, int segment, bool half)
{
    addCurve (p, b, segment, half, true, [] (int, float t) {
        // Rises to 1 at t = 0.5 and falls again: t = 0.75 gives u = 1.5 and a value of 0.5.
        const auto u = 2.0f * t;
        return u <= 1.0f ? u : 2.0f - u;
    });
}

void QvShapeIcons::addPowerSineCurve (juce::Path& p, juce::Rectangle<float> b, int segment, bool half)
{
    addCurve (p, b, segment, half, false, [] (int i, float t) {
        // The root rises very steeply at the ends: t = 0.01 already gives about 0.30, which is
        // halved to soften the jump. The last sample is forced to 0 because t ends at 0.99, where
        // the curve would still be at 0.30.
        const auto k = (i == 1 || i == 98) ? 0.5f : i == 99 ? 0.0f : 1.0f;
        return k * std::pow (std::sin (piF * t), 1.0f / 2.9f);
    });
}

void QvShapeIcons::addBlackmanCurve (juce::Path& p, juce::Rectangle<float> b, int segment, bool half)
{
    addCurve (p, b, segment, half, false, [] (int, float t) {
        // The three terms cancel at t = 0 (0.425 - 0.5 + 0.075) and add up to 1 at t = 0.5.
        return 0.425f - 0.5f * std::cos (2.0f * piF * t) + 0.075f * std::cos (4.0f * piF * t);
    });
}

void QvShapeIcons::addHannPoissonCurve (juce::Path& p, juce::Rectangle<float> b, int segment, bool half)
{
    addCurve (p, b, segment, half, false, [] (int i, float) {
        const auto n = 99.0f;
        // Uses i / 99 in place of t, so that the last sample returns to zero. The exponential
        // narrows the hump: it is close to 1 in the middle and about 0.08 at both ends.
        return 0.5f * (1.0f - std::cos (2.0f * piF * (float) i / n)) * std::exp (-2.5f * std::abs (n - 2.0f * (float) i) / n);
    });
}

void QvShapeIcons::build()
{
    box = { 0.0f, 0.0f, 100.0f, 100.0f };
    // The paths must start empty, since the calls below append to them and a second build would
    // otherwise draw every curve twice.
    paths.clear();
    paths.shrink_to_fit();
    paths.resize (100);

    const auto b = box;
    auto polyline = [b] (juce::Path& p, std::initializer_list<juce::Point<float>> points) {
        bool first = true;
        for (auto pt : points)
        {
            const auto q = at (b, pt.x, pt.y);
            if (first)
                p.startNewSubPath (q);
            else
                p.lineTo (q);
            first = false;
        }
    };

    polyline (paths[0], { { 0, 100 }, { 100, 0 } });
    polyline (paths[1], { { 0, 100 }, { 50, 70 }, { 100, 0 } });
    polyline (paths[2], { { 0, 100 }, { 50, 90 }, { 100, 0 } });
    polyline (paths[3], { { 0, 100 }, { 50, 30 }, { 100, 0 } });
    polyline (paths[4], { { 0, 100 }, { 50, 10 }, { 100, 0 } });
    polyline (paths[5], { { 0, 100 }, { 35, 35 }, { 65, 65 }, { 100, 0 } });

    paths[6].startNewSubPath (at (b, 0, 100));
    paths[6].quadraticTo (at (b, 100, 100), at (b, 100, 0));
    paths[7].startNewSubPath (at (b, 0, 100));
    paths[7].quadraticTo (at (b, 0, 0), at (b, 100, 0));

    // The S-curves: single precision below the middle, double above.
    const float j = std::pow (0.5f, -2.3f);
    // The factors make both halves of each S-curve meet at 0.5 in the middle: j * 0.5^3.3 and l *
    // 0.5^0.38 both come to 0.5^1.
    const float l = std::pow (0.5f, 0.62f);
    addCurve (paths[8], b, 0, false, true, [j] (int, float t) {
        return t < 0.5f ? j * std::pow (t, 3.3f) : (float) (1.0 - (double) j * std::pow (1.0 - (double) t, 3.3));
    });
    addCurve (paths[9], b, 0, false, true, [l] (int, float t) {
        return t < 0.5f ? l * std::pow (t, 0.38f) : (float) (1.0 - (double) l * std::pow (1.0 - (double) t, 0.38));
    });

    paths[10].startNewSubPath (at (b, 0, 100));
    // The control points mirror each other about (50, 50), so the two curves join there without a
    // kink.
    paths[10].quadraticTo (at (b, 20, 10), at (b, 50, 50));
    paths[10].quadraticTo (at (b, 80, 90), at (b, 100, 0));

    using Builder = void (*) (juce::Path&, juce::Rectangle<float>, int, bool);
    // Kind k fills 11 + 2k and 12 + 2k with single humps and 21 + 3k to 23 + 3k with double ones.
    // For k = 4 these end at 20 and 35, so the ranges meet without overlapping.
    const Builder wholeKinds[] = { addTriangleCurve, addSineCurve, addPowerSineCurve, addBlackmanCurve, addHannPoissonCurve };
    for (int k = 0; k < 5; ++k)
    {
        auto& half = paths[(size_t) (11 + 2 * k)];
        wholeKinds[k] (half, b, 0, true);
        addTopMarker (half, b);
        wholeKinds[k] (paths[(size_t) (12 + 2 * k)], b, 0, false);

        // Two humps: both half height, half then full, both full.
        auto& lowLow = paths[(size_t) (21 + 3 * k)];
        wholeKinds[k] (lowLow, b, 1, true);
        wholeKinds[k] (lowLow, b, 2, true);
        addTopMarker (lowLow, b);
        // This pair needs no top marker, because its right hump has the full height.
        wholeKinds[k] (paths[(size_t) (22 + 3 * k)], b, 1, true);
        wholeKinds[k] (paths[(size_t) (22 + 3 * k)], b, 2, false);
        wholeKinds[k] (paths[(size_t) (23 + 3 * k)], b, 1, false);
        wholeKinds[k] (paths[(size_t) (23 + 3 * k)], b, 2, false);
    }

    // Each diagonal is added as a closed outline 1 unit thick, unlike the open curves above.
    for (size_t i = 36; i < paths.size(); ++i)
    {
        paths[i].addLineSegment ({ at (b, 0, 0), at (b, 100, 100) }, 1.0f);
        paths[i].addLineSegment ({ at (b, 100, 0), at (b, 0, 100) }, 1.0f);
    }
}
