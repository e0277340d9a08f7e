#include "QvStepGridIcons.h"
#include "QvIconBook.h"

namespace
{
using Origin = QvStoredIcon::Origin;

/** A disc with a round hole in its middle. */
juce::Path ring (float cx, float cy, float outer, float inner)
{
    auto path = QvIconBook::circle (cx, cy, outer);
    QvStepGridIcons::cut (path, QvIconBook::circle (cx, cy, inner));
    return path;
}

juce::Path stroked (const juce::Path& spine, float thickness,
                    juce::PathStrokeType::EndCapStyle ends = juce::PathStrokeType::rounded)
{
    juce::Path out;
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, ends).createStrokedPath (out, spine);
    return out;
}

/** Stretches the drawing onto (0, 0, w, h): the bounds the looks' fitting relies on. Curves are
    flattened first, since a path's bounds take in the control points of its curves, which lie
    outside the outline: the ink would fall short of the bounds, and of the area it is fitted to,
    the more so once the looks rotate it. */
juce::Path onto (const juce::Path& drawing, float w, float h)
{
    juce::Path path;
    // Within a tenth of a pixel at a 50-pixel icon.
    const auto tolerance = 0.002f * juce::jmax (drawing.getBounds().getWidth(), drawing.getBounds().getHeight());
    for (juce::PathFlatteningIterator it (drawing, {}, tolerance); it.next();)
    {
        if (it.subPathIndex == 0)
            path.startNewSubPath (it.x1, it.y1);
        path.lineTo (it.x2, it.y2);
        if (it.closesSubPath)
            path.closeSubPath();
    }
    path.applyTransform (path.getTransformToScaleToFit (0.0f, 0.0f, w, h, false));
    return path;
}

juce::Rectangle<float> box (float w, float h) { return { 0.0f, 0.0f, w, h }; }

// A cheese-like wedge under a curved crust, pointing down, with five holes.
juce::Path sliceWedge()
{
    juce::Path wedge;
    wedge.startNewSubPath (0.0f, 60.0f);
    wedge.quadraticTo (222.5f, -40.0f, 445.0f, 60.0f);
    wedge.lineTo (222.5f, 512.4f);
    wedge.closeSubPath();
    const struct { float x, y, r; } holes[] = { { 120.0f, 145.0f, 42.0f }, { 300.0f, 125.0f, 42.0f },
                                                { 210.0f, 240.0f, 42.0f }, { 305.0f, 255.0f, 26.0f },
                                                { 222.0f, 370.0f, 26.0f } };
    for (const auto& hole : holes)
        QvStepGridIcons::cut (wedge, QvIconBook::circle (hole.x, hole.y, hole.r));
    return onto (wedge, 445.0f, 512.4f);
}

// A capsule outline with its knob at the right: a switch that is on.
juce::Path onOffSwitch()
{
    const float w = 512.0f, h = 310.5f;
    juce::Path path;
    path.addRoundedRectangle (0.0f, 0.0f, w, h, h / 2.0f);
    juce::Path inside;
    inside.addRoundedRectangle (40.0f, 40.0f, w - 80.0f, h - 80.0f, (h - 80.0f) / 2.0f);
    QvStepGridIcons::cut (path, inside);
    QvStepGridIcons::join (path, QvIconBook::circle (w - h / 2.0f, h / 2.0f, 82.0f));
    return onto (path, w, h);
}

juce::Path stackedBars()
{
    juce::Path path;
    for (int i = 0; i < 3; ++i)
        path.addRoundedRectangle (0.0f, 440.0f * (float) i, 300.0f, 220.0f, 110.0f);
    return onto (path, 300.0f, 1100.0f);
}

juce::Path rewind()
{
    const float h = 339.7f;
    auto path = QvIconBook::polygon ({ { 0.0f, h / 2.0f }, { 262.0f, 0.0f }, { 262.0f, h } });
    QvStepGridIcons::join (path, QvIconBook::polygon ({ { 250.0f, h / 2.0f }, { 512.0f, 0.0f }, { 512.0f, h } }));
    return onto (path, 512.0f, h);
}

// Five staff lines and a treble clef drawn as one stroke with a ball at the end of its tail.
juce::Path clef()
{
    juce::Path staff;
    for (int i = 0; i < 5; ++i)
        staff.addRectangle (0.0f, 100.0f + 80.0f * (float) i - 9.0f, 492.5f, 18.0f);

    juce::Path line;
    line.startNewSubPath (205.0f, 462.0f);
    line.cubicTo (212.0f, 505.0f, 268.0f, 500.0f, 262.0f, 450.0f);
    line.lineTo (232.0f, 60.0f);
    line.cubicTo (228.0f, 10.0f, 296.0f, 8.0f, 294.0f, 62.0f);
    line.cubicTo (292.0f, 130.0f, 168.0f, 180.0f, 168.0f, 292.0f);
    line.cubicTo (170.0f, 385.0f, 326.0f, 385.0f, 322.0f, 300.0f);
    line.cubicTo (318.0f, 232.0f, 224.0f, 236.0f, 232.0f, 302.0f);
    QvStepGridIcons::join (staff, stroked (line, 30.0f));
    QvStepGridIcons::join (staff, QvIconBook::circle (208.0f, 462.0f, 26.0f));
    return onto (staff, 492.5f, 524.9f);
}

// A round badge on two ribbon tails, a percent sign cut out of the disc.
juce::Path percentBadge()
{
    auto path = QvIconBook::circle (790.0f, 790.0f, 790.0f);
    QvStepGridIcons::join (path, QvIconBook::polygon ({ { 330.0f, 1200.0f }, { 760.0f, 1400.0f }, { 560.0f, 2040.0f },
                                            { 430.0f, 1880.0f }, { 220.0f, 1930.0f } }));
    QvStepGridIcons::join (path, QvIconBook::polygon ({ { 1250.0f, 1200.0f }, { 1360.0f, 1930.0f }, { 1150.0f, 1890.0f },
                                            { 1020.0f, 2040.0f }, { 820.0f, 1400.0f } }));

    QvStepGridIcons::cut (path, ring (530.0f, 560.0f, 185.0f, 90.0f));
    QvStepGridIcons::cut (path, ring (1050.0f, 1020.0f, 185.0f, 90.0f));
    juce::Path slash;
    slash.startNewSubPath (1090.0f, 390.0f);
    slash.lineTo (490.0f, 1190.0f);
    QvStepGridIcons::cut (path, stroked (slash, 120.0f, juce::PathStrokeType::butt));
    return onto (path, 1580.0f, 2040.0f);
}

// A luggage tag, pointed at the left with an eyelet there, its word cut out of the body.
juce::Path tag (const juce::String& word)
{
    const float w = 512.0f, h = 410.7f;
    auto path = QvIconBook::polygon ({ { 0.0f, h / 2.0f }, { 140.0f, 0.0f }, { w, 0.0f }, { w, h }, { 140.0f, h } });
    QvStepGridIcons::cut (path, QvIconBook::circle (112.0f, h / 2.0f, 42.0f));
    QvStepGridIcons::cut (path, QvIconBook::lettering (word, "Black", { 180.0f, 120.0f, 300.0f, 170.0f }));
    return onto (path, w, h);
}

// A cone with its magnet block, and two sound waves in front of it.
juce::Path loudspeaker()
{
    const float h = 318.9f, cy = h / 2.0f;
    auto path = QvIconBook::polygon ({ { 0.0f, 105.0f }, { 90.0f, 105.0f }, { 220.0f, 0.0f }, { 220.0f, h }, { 90.0f, h - 105.0f },
                           { 0.0f, h - 105.0f } });
    const auto right = juce::MathConstants<float>::halfPi;
    for (const auto& wave : { std::pair<float, float> (140.0f, 0.75f), { 252.0f, 0.56f } })
    {
        juce::Path arc;
        arc.addCentredArc (220.0f, cy, wave.first, wave.first, 0.0f, right - wave.second, right + wave.second, true);
        QvStepGridIcons::join (path, stroked (arc, 40.0f));
    }
    return onto (path, 512.0f, h);
}

// A key with a round bow, lying from the top left down to the bottom right.
juce::Path key()
{
    auto path = ring (110.0f, 110.0f, 110.0f, 52.0f);
    juce::Path shaft;
    shaft.addRoundedRectangle (190.0f, 88.0f, 470.0f, 44.0f, 10.0f);
    QvStepGridIcons::join (path, shaft);
    juce::Path teeth;
    teeth.addRectangle (600.0f, 120.0f, 40.0f, 80.0f);
    teeth.addRectangle (520.0f, 120.0f, 34.0f, 56.0f);
    QvStepGridIcons::join (path, teeth);
    path.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi / 4.0f));
    return onto (path, 515.6f, 508.3f);
}

// A die face showing five.
juce::Path die()
{
    juce::Path path;
    path.addRoundedRectangle (0.0f, 0.0f, 440.0f, 440.0f, 70.0f);
    for (const auto& pip : { juce::Point<float> (110.0f, 110.0f), { 330.0f, 110.0f }, { 220.0f, 220.0f },
                             { 110.0f, 330.0f }, { 330.0f, 330.0f } })
        QvStepGridIcons::cut (path, QvIconBook::circle (pip.x, pip.y, 42.0f));
    return onto (path, 440.0f, 440.0f);
}

// Two round-ended arms, 136 thick, meeting in a rounded point at the middle of the right edge.
juce::Path chevronRight()
{
    const float w = 582.0f, h = 998.0f, half = 68.0f;
    juce::Path spine;
    spine.startNewSubPath (half, half);
    spine.lineTo (w - half, h / 2.0f);
    spine.lineTo (half, h - half);
    return onto (stroked (spine, 2.0f * half), w, h);
}
} // namespace

float QvStepGridIcons::signedArea (const juce::Path& path)
{
    double area = 0.0;
    for (juce::PathFlatteningIterator it (path, {}, 0.5f); it.next();)
        area += (double) it.x1 * it.y2 - (double) it.x2 * it.y1;
    return (float) (0.5 * area);
}

juce::Path QvStepGridIcons::reversed (const juce::Path& path)
{
    struct Segment
    {
        juce::Path::Iterator::PathElementType type;
        juce::Point<float> c1, c2, end;
    };

    juce::Path out;
    juce::Point<float> start;
    std::vector<Segment> segments;
    bool closed = false;

    const auto flush = [&]
    {
        if (segments.empty())
            return;
        out.startNewSubPath (segments.back().end);
        for (auto i = segments.size(); i-- > 0;)
        {
            const auto& s = segments[i];
            const auto to = i == 0 ? start : segments[i - 1].end;
            if (s.type == juce::Path::Iterator::quadraticTo)
                out.quadraticTo (s.c1, to);
            else if (s.type == juce::Path::Iterator::cubicTo)
                out.cubicTo (s.c2, s.c1, to);
            else
                out.lineTo (to);
        }
        if (closed)
            out.closeSubPath();
        segments.clear();
        closed = false;
    };

    for (juce::Path::Iterator it (path); it.next();)
    {
        using E = juce::Path::Iterator;
        switch (it.elementType)
        {
            case E::startNewSubPath:
                flush();
                start = { it.x1, it.y1 };
                break;
            case E::lineTo:
                segments.push_back ({ E::lineTo, {}, {}, { it.x1, it.y1 } });
                break;
            case E::quadraticTo:
                segments.push_back ({ E::quadraticTo, { it.x1, it.y1 }, {}, { it.x2, it.y2 } });
                break;
            case E::cubicTo:
                segments.push_back ({ E::cubicTo, { it.x1, it.y1 }, { it.x2, it.y2 }, { it.x3, it.y3 } });
                break;
            case E::closePath:
                closed = true;
                break;
        }
    }
    flush();
    return out;
}

void QvStepGridIcons::cut (juce::Path& base, const juce::Path& shape)
{
    const bool sameWay = (signedArea (base) > 0.0f) == (signedArea (shape) > 0.0f);
    base.addPath (sameWay ? reversed (shape) : shape);
}

void QvStepGridIcons::join (juce::Path& base, const juce::Path& shape)
{
    const bool sameWay = (signedArea (base) > 0.0f) == (signedArea (shape) > 0.0f);
    base.addPath (sameWay ? shape : reversed (shape));
}

void QvStepGridIcons::add (std::vector<QvIconSource>& icons)
{
    // The row icons keep the bounds the grid's looks were laid out for.
    icons.push_back ({ "row-slice", box (445.0f, 512.4f), Origin::authored, sliceWedge() });
    icons.push_back ({ "row-onoff", box (512.0f, 310.5f), Origin::authored, onOffSwitch() });
    icons.push_back ({ "row-div", box (300.0f, 1100.0f), Origin::authored, stackedBars() });
    icons.push_back ({ "row-shape", box (448.0f, 256.0f), Origin::numbers,
                       QvIconBook::polygon ({ { 288.0f, 0.0f }, { 349.8f, 61.8f }, { 256.3f, 160.0f }, { 149.3f, 53.3f },
                                  { 0.0f, 256.0f }, { 149.3f, 128.0f }, { 256.3f, 240.0f }, { 387.2f, 99.2f },
                                  { 448.0f, 160.0f }, { 448.0f, 0.0f } }) });
    icons.push_back ({ "row-rev", box (512.0f, 339.7f), Origin::authored, rewind() });
    icons.push_back ({ "row-pitch", box (492.5f, 524.9f), Origin::authored, clef() });
    icons.push_back ({ "row-prob", box (1580.0f, 2040.0f), Origin::authored, percentBadge() });
    icons.push_back ({ "row-atk", box (512.0f, 410.7f), Origin::lettering, tag ("OPEN") });
    icons.push_back ({ "row-gate", box (512.0f, 410.7f), Origin::lettering, tag ("CLOSE") });
    icons.push_back ({ "row-lev", box (512.0f, 318.9f), Origin::authored, loudspeaker() });
    icons.push_back ({ "row-lock", box (515.6f, 508.3f), Origin::authored, key() });
    icons.push_back ({ "row-dice", box (440.0f, 440.0f), Origin::authored, die() });

    // The sequence-direction buttons.
    const auto right = chevronRight();
    icons.push_back ({ "dir-right", box (582.0f, 998.0f), Origin::authored, right });
    auto left = right;
    left.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f).translated (582.0f, 0.0f));
    icons.push_back ({ "dir-left", box (582.0f, 998.0f), Origin::authored, left });
}
