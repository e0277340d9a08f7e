#include "QvIconBook.h"
#include "QvPanelIcons.h"
#include "QvStepGridIcons.h"
#include "laf/QvTypefaces.h"

namespace
{
/** A rounded rectangle traced against JUCE's own direction, so that under the non-zero rule it
    cuts a hole in an outline drawn the usual way round. */
void addRoundedHole (juce::Path& path, juce::Rectangle<float> r, float corner)
{
    const auto x0 = r.getX(), y0 = r.getY(), x1 = r.getRight(), y1 = r.getBottom();
    path.startNewSubPath (x0 + corner, y0);
    path.quadraticTo (x0, y0, x0, y0 + corner);
    path.lineTo (x0, y1 - corner);
    path.quadraticTo (x0, y1, x0 + corner, y1);
    path.lineTo (x1 - corner, y1);
    path.quadraticTo (x1, y1, x1, y1 - corner);
    path.lineTo (x1, y0 + corner);
    path.quadraticTo (x1, y0, x1 - corner, y0);
    path.closeSubPath();
}

/** A padlock body (full width, rounded top corners, bevelled bottom ones) joined to a shackle
    arch 100 thick spanning x 150 to 550 with its top at y 0. The right leg always enters the
    body; the left one does too when `closed`, else it stops 100 above the body. */
juce::Path padlock (bool closed)
{
    const float top = closed ? 300.0f : 350.0f, bottom = top + 550.0f, width = 700.0f;
    const float round = 40.0f, bevel = 50.0f;
    const float cx = 350.0f, cy = 200.0f, outer = 200.0f, inner = 100.0f;
    const auto halfPi = juce::MathConstants<float>::halfPi;

    juce::Path path;
    path.startNewSubPath (0.0f, bottom - bevel);
    path.lineTo (0.0f, top + round);
    path.quadraticTo (0.0f, top, round, top);
    if (closed)
    {
        path.lineTo (cx - outer, top);
        path.lineTo (cx - outer, cy);
    }
    else
    {
        // Along the body's top to the right leg, up inside the arch, down to the free left leg.
        path.lineTo (cx + inner, top);
        path.lineTo (cx + inner, cy);
        path.addCentredArc (cx, cy, inner, inner, 0.0f, halfPi, -halfPi, false);
        path.lineTo (cx - inner, top - 100.0f);
        path.lineTo (cx - outer, top - 100.0f);
        path.lineTo (cx - outer, cy);
    }
    path.addCentredArc (cx, cy, outer, outer, 0.0f, -halfPi, halfPi, false);
    path.lineTo (cx + outer, top);
    path.lineTo (width - round, top);
    path.quadraticTo (width, top, width, top + round);
    path.lineTo (width, bottom - bevel);
    path.lineTo (width - bevel, bottom);
    path.lineTo (bevel, bottom);
    path.closeSubPath();

    if (closed)
    {
        // The opening under the arch, traced the other way round.
        path.startNewSubPath (cx + inner, top);
        path.lineTo (cx + inner, cy);
        path.addCentredArc (cx, cy, inner, inner, 0.0f, halfPi, -halfPi, false);
        path.lineTo (cx - inner, top);
        path.closeSubPath();
    }
    return path;
}

/** A folder silhouette in x 0..512, y 25.25..486.75: a tab at the top left over a body, both
    with rounded corners. */
juce::Path browserFolder()
{
    juce::Path path;
    path.addRoundedRectangle (0.0f, 25.25f, 216.0f, 120.0f, 32.0f);
    path.addRoundedRectangle (0.0f, 85.25f, 512.0f, 401.5f, 32.0f);
    return path;
}

/** A film strip 980 x 700: a frame with rounded corners, square sprocket notches down both
    edges, and the play triangle (380, 200), (630, 350), (380, 500) cut out of its middle. */
juce::Path filmStrip()
{
    juce::Path path;
    path.addRoundedRectangle (0.0f, 0.0f, 980.0f, 700.0f, 70.0f);
    for (const auto y : { 70.0f, 250.0f, 430.0f, 590.0f })
    {
        addRoundedHole (path, { 50.0f, y, 60.0f, 50.0f }, 6.0f);
        addRoundedHole (path, { 870.0f, y, 60.0f, 50.0f }, 6.0f);
    }
    // Traced against the frame's direction, so it is a hole under the non-zero rule.
    path.addPath (QvIconBook::polygon ({ { 380.0f, 200.0f }, { 380.0f, 500.0f }, { 630.0f, 350.0f } }));
    return path;
}

/** A floppy disk in 512 x 512: a rounded square with its top-right corner cut off, a shutter
    slot near the top holding its window, and an inner outline where the label sits. */
juce::Path floppyDisk()
{
    juce::Path path;
    const float r = 40.0f;
    path.startNewSubPath (r, 0.0f);
    path.lineTo (420.0f, 0.0f);
    path.lineTo (512.0f, 92.0f);
    path.lineTo (512.0f, 512.0f - r);
    path.quadraticTo (512.0f, 512.0f, 512.0f - r, 512.0f);
    path.lineTo (r, 512.0f);
    path.quadraticTo (0.0f, 512.0f, 0.0f, 512.0f - r);
    path.lineTo (0.0f, r);
    path.quadraticTo (0.0f, 0.0f, r, 0.0f);
    path.closeSubPath();

    addRoundedHole (path, { 112.0f, 36.0f, 256.0f, 128.0f }, 12.0f);
    path.addRectangle (296.0f, 60.0f, 48.0f, 80.0f);
    addRoundedHole (path, { 72.0f, 260.0f, 368.0f, 216.0f }, 16.0f);
    path.addRoundedRectangle (104.0f, 292.0f, 304.0f, 152.0f, 10.0f);
    return path;
}

/** A ring of outer radius 600 and inner radius 470 about (600, 600), holding a diagonal cross
    whose arms end inside the ring. */
juce::Path crossedRing()
{
    const float c = 600.0f, inner = 470.0f;
    juce::Path path;
    path.addEllipse (0.0f, 0.0f, 1200.0f, 1200.0f);
    // The opening, traced the other way round.
    path.addCentredArc (c, c, inner, inner, 0.0f, juce::MathConstants<float>::twoPi, 0.0f, true);
    path.closeSubPath();

    for (const auto angle : { 0.25f, -0.25f })
    {
        juce::Path arm;
        arm.addRectangle (c - 500.0f, c - 60.0f, 1000.0f, 120.0f);
        arm.applyTransform (juce::AffineTransform::rotation (angle * juce::MathConstants<float>::pi, c, c));
        path.addPath (arm);
    }
    return path;
}
} // namespace

std::vector<QvIconSource> QvIconBook::build()
{
    // Each look that draws a stored icon adds it here: numbers given for an icon are copied
    // exactly, shapes described in words are drawn within their stated box, and lettering comes
    // from lettering().
    std::vector<QvIconSource> icons;

    // The table menu's down arrow: a chevron given by its corner points.
    juce::Path arrow;
    arrow.startNewSubPath (9.7f, 11.1f);
    arrow.lineTo (0.0f, 1.4f);
    arrow.lineTo (1.4f, 0.0f);
    arrow.lineTo (9.7f, 8.3f);
    arrow.lineTo (18.0f, 0.0f);
    arrow.lineTo (19.4f, 1.4f);
    arrow.closeSubPath();
    icons.push_back ({ "tableMenuArrow", { 0.0f, 0.0f, 19.4f, 11.1f }, QvStoredIcon::Origin::numbers, arrow });
    QvPanelIcons::addTo (icons);

    const juce::Rectangle<float> square (0.0f, 0.0f, 512.0f, 512.0f);

    // The in-order switch: three bars rising left to right over a base bar.
    juce::Path bars;
    bars.addRectangle (juce::Rectangle<float>::leftTopRightBottom (0.0f, 279.3f, 139.6f, 418.9f));
    bars.addRectangle (juce::Rectangle<float>::leftTopRightBottom (186.2f, 139.6f, 325.8f, 418.9f));
    bars.addRectangle (juce::Rectangle<float>::leftTopRightBottom (372.4f, 0.0f, 512.0f, 418.9f));
    bars.addRectangle (juce::Rectangle<float>::leftTopRightBottom (0.0f, 465.5f, 512.0f, 512.0f));
    icons.push_back ({ "in-order", square, QvStoredIcon::Origin::numbers, bars });

    // The pattern tools' step buttons.
    icons.push_back ({ "chevron-left", square, QvStoredIcon::Origin::numbers,
                       QvIconBook::polygon ({ { 419.92f, 71.82f }, { 348.08f, 0.0f }, { 92.08f, 256.01f },
                                  { 348.08f, 512.0f }, { 419.92f, 440.18f }, { 235.74f, 256.01f } }) });
    icons.push_back ({ "chevron-right", square, QvStoredIcon::Origin::numbers,
                       QvIconBook::polygon ({ { 163.92f, 0.0f }, { 92.08f, 71.82f }, { 276.26f, 256.0f },
                                  { 92.08f, 440.18f }, { 163.92f, 512.0f }, { 419.92f, 256.0f } }) });

    // The tick box's mark.
    juce::Path tick;
    tick.startNewSubPath (469.4f, 35.5f);
    tick.cubicTo (334.1f, 110.7f, 197.1f, 324.5f, 197.1f, 324.5f);
    tick.lineTo (73.5f, 184.2f);
    tick.lineTo (0.0f, 254.3f);
    tick.lineTo (178.7f, 476.5f);
    tick.lineTo (243.9f, 474.0f);
    tick.cubicTo (327.4f, 223.4f, 512.0f, 55.5f, 512.0f, 55.5f);
    tick.closeSubPath();
    icons.push_back ({ "tick", square, QvStoredIcon::Origin::numbers, tick });

    // The MIDI switch: a rounded frame round four white keys parted by thin lines, with three
    // black keys hanging from the top. The drawing spans 512 x 414.2.
    juce::Path keyboard;
    {
        const juce::Rectangle<float> frame (0.0f, 0.0f, 512.0f, 414.2f);
        const auto inside = frame.reduced (32.0f);
        keyboard.addRoundedRectangle (frame, 48.0f);
        addRoundedHole (keyboard, inside, 16.0f);
        const auto keyWidth = inside.getWidth() / 4.0f;
        const auto blackHeight = 0.6f * inside.getHeight();
        for (int i = 1; i < 4; ++i)
        {
            const auto x = inside.getX() + (float) i * keyWidth;
            keyboard.addRectangle (x - 32.0f, inside.getY(), 64.0f, blackHeight);
            keyboard.addRectangle (x - 6.0f, inside.getY() + blackHeight, 12.0f, inside.getHeight() - blackHeight);
        }
    }
    icons.push_back ({ "keyboard", { 0.0f, 0.0f, 512.0f, 414.2f }, QvStoredIcon::Origin::authored, keyboard });

    // The lock toggles. Drawn 700 x 850 closed and 700 x 900 open, the open shackle standing higher.
    icons.push_back ({ "padlock-closed", { 0.0f, 0.0f, 700.0f, 850.0f }, QvStoredIcon::Origin::authored, padlock (true) });
    icons.push_back ({ "padlock-open", { 0.0f, 0.0f, 700.0f, 900.0f }, QvStoredIcon::Origin::authored, padlock (false) });

    // The power switches: a ring about (256, 268.6), radii about 243 and 160, open at the top
    // between x 148 and 364, round-ended; and a round-ended bar from (214, 0) to (298, 268.6).
    // The drawing spans 486.8 x 512 inside a 512 square.
    juce::Path power;
    {
        const float cx = 256.0f, cy = 268.6f, outer = 243.4f, inner = 160.0f;
        const auto mid = 0.5f * (outer + inner), half = 0.5f * (outer - inner);
        // The gap's round ends reach x 148 and 364.
        const auto gap = std::asin ((cx - 148.0f - half) / mid);
        juce::Path arc;
        arc.addCentredArc (cx, cy, mid, mid, 0.0f, gap, juce::MathConstants<float>::twoPi - gap, true);
        juce::PathStrokeType (2.0f * half, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
            .createStrokedPath (power, arc);
        power.addRoundedRectangle (214.0f, 0.0f, 84.0f, 268.6f, 42.0f);
    }
    icons.push_back ({ "power", square, QvStoredIcon::Origin::authored, power });

    // The sample browser's icons follow.
    icons.push_back ({ "folder", { 0.0f, 25.25f, 512.0f, 461.5f }, QvStoredIcon::Origin::authored, browserFolder() });
    icons.push_back ({ "up-arrow", { 0.0f, 0.0f, 6.0f, 6.0f }, QvStoredIcon::Origin::numbers,
                       QvIconBook::polygon ({ { 3.0f, 0.0f }, { 0.0f, 4.0f }, { 2.0f, 4.0f }, { 2.0f, 6.0f },
                                  { 4.0f, 6.0f }, { 4.0f, 4.0f }, { 6.0f, 4.0f } }) });
    juce::Path menuBars;
    for (const auto y : { 0.0f, 200.0f, 400.0f })
        menuBars.addRoundedRectangle (0.0f, y, 700.0f, 100.0f, 50.0f);
    icons.push_back ({ "menu-bars", { 0.0f, 0.0f, 700.0f, 500.0f }, QvStoredIcon::Origin::numbers, menuBars });
    icons.push_back ({ "film-preview", { 0.0f, 0.0f, 980.0f, 700.0f }, QvStoredIcon::Origin::authored, filmStrip() });
    icons.push_back ({ "floppy-load", square, QvStoredIcon::Origin::authored, floppyDisk() });
    icons.push_back ({ "stop-ring", { 0.0f, 0.0f, 1200.0f, 1200.0f }, QvStoredIcon::Origin::authored, crossedRing() });

    QvStepGridIcons::add (icons);
    return icons;
}

juce::Path QvIconBook::lettering (const juce::String& text, const juce::String& weight, juce::Rectangle<float> box)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (QvTypefaces::forName (weight)).withHeight (100.0f), text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    path.applyTransform (path.getTransformToScaleToFit (box, true, juce::Justification::centred));
    return path;
}

juce::MemoryBlock QvIconBook::encode (const juce::Path& path)
{
    juce::MemoryOutputStream stream;
    path.writePathToStream (stream);
    return stream.getMemoryBlock();
}

namespace
{
juce::String floatLiteral (float v)
{
    // Nine significant digits give back the same float.
    auto text = juce::String (v, 9);
    if (! text.containsChar ('.'))
        text << ".0";
    return text + "f";
}

const char* originName (QvStoredIcon::Origin origin)
{
    switch (origin)
    {
        case QvStoredIcon::Origin::numbers:   return "numbers";
        case QvStoredIcon::Origin::authored:  return "authored";
        case QvStoredIcon::Origin::lettering: return "lettering";
    }
    return "authored";
}
} // namespace

juce::String QvIconBook::writeSource (const std::vector<QvIconSource>& icons)
{
    juce::String out;
    out << "// Written by tools/qvtrenzo-icongen; do not edit. Each array is a juce::Path in stream form.\n"
        << "#include \"resources/QvIconData.h\"\n\n"
        << "#include <cstring>\n\n"
        << "namespace\n{\n";

    for (size_t i = 0; i < icons.size(); ++i)
    {
        const auto block = encode (icons[i].path);
        out << "// " << icons[i].name << "\n"
            << "const unsigned char icon" << (int) i << "[] = {";
        for (size_t b = 0; b < block.getSize(); ++b)
            out << (b % 24 == 0 ? "\n    " : " ") << (int) static_cast<const juce::uint8*> (block.getData())[b] << ",";
        out << "\n};\n\n";
    }

    if (icons.empty())
    {
        out << "const QvStoredIcon* const icons = nullptr;\n";
    }
    else
    {
        out << "const QvStoredIcon icons[] = {\n";
        for (size_t i = 0; i < icons.size(); ++i)
        {
            const auto& b = icons[i].box;
            out << "    { \"" << icons[i].name << "\", icon" << (int) i << ", (int) sizeof (icon" << (int) i << "), { "
                << floatLiteral (b.getX()) << ", " << floatLiteral (b.getY()) << ", " << floatLiteral (b.getWidth()) << ", "
                << floatLiteral (b.getHeight()) << " }, QvStoredIcon::Origin::" << originName (icons[i].origin) << " },\n";
        }
        out << "};\n";
    }

    out << "} // namespace\n\n"
        << "namespace QvIconData\n{\n"
        << "const QvStoredIcon* all() { return icons; }\n"
        << "int count() { return " << (int) icons.size() << "; }\n\n"
        << "const QvStoredIcon* find (const char* name)\n{\n"
        << "    for (int i = 0; i < count(); ++i)\n"
        << "        if (std::strcmp (all()[i].name, name) == 0)\n"
        << "            return all() + i;\n"
        << "    return nullptr;\n}\n"
        << "} // namespace QvIconData\n";
    return out;
}

juce::Path QvIconBook::polygon (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    path.startNewSubPath (*points.begin());
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        path.lineTo (*p);
    path.closeSubPath();
    return path;
}

juce::Path QvIconBook::circle (float cx, float cy, float r)
{
    juce::Path path;
    path.addEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    return path;
}
