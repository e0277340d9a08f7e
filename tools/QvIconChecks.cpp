/*
 * Tests a table of stored icons for faults and draws icons on one picture for the eye. The checks
 * compare the raw bytes of each entry and then decode it once, and the bounds, coverage and
 * sub-path tests all work on that decoded path. Faults are collected rather than stopping the run,
 * so one icon can add several lines. The sheet places stored and computed icons in one running
 * index, the stored ones first.
 */
#include "QvIconChecks.h"
#include <cstring>

namespace
{
int subPathCount (const juce::Path& path)
{
    int n = 0;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath)
            ++n;
    return n;
}
} // namespace

// Draws the path into a 200 by 200 mask and counts the pixels. Stretching the box to a square
// changes the shape but not the share covered. The box needs a width and height above zero, as
// both are divisors.
float QvIconChecks::coverage (const juce::Path& path, juce::Rectangle<float> box)
{
    constexpr int side = 200;
    juce::Image image (juce::Image::SingleChannel, side, side, true);
    {
        // The inner scope ends the drawing context before the pixels are read back.
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        // The move to the origin must come before the scaling. An 8 x 6 box is then scaled by 25
        // across and 33.3 down.
        g.fillPath (path, juce::AffineTransform::translation (-box.getX(), -box.getY())
                              .scaled ((float) side / box.getWidth(), (float) side / box.getHeight()));
    }
    int filled = 0;
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            filled += *pixels.getPixelPointer (x, y) >= 128 ? 1 : 0;
    return (float) filled / (float) (side * side);
}

juce::StringArray QvIconChecks::check (const QvStoredIcon* icons, int count)
{
    juce::StringArray faults;
    for (int i = 0; i < count; ++i)
    {
        const auto& icon = icons[i];
        const juce::String name (icon.name);

        // The size test comes first, since the last byte is read at size - 1. In JUCE's path
        // stream 'n' selects non-zero winding and 'e' ends the path.
        if (icon.size < 2 || icon.data[0] != 'n' || icon.data[icon.size - 1] != 'e')
            faults.add (name + ": not a non-zero-winding path stream");

        const auto path = icon.decode();
        const auto bounds = path.getBounds();
        // Rounding tolerance in proportion to the longer side: a box 920 wide allows 0.92 units.
        const auto slack = 1.0e-3f * juce::jmax (icon.box.getWidth(), icon.box.getHeight());
        if (path.isEmpty())
            faults.add (name + ": decodes to an empty path");
        else if (! icon.box.expanded (slack).contains (bounds))
            faults.add (name + ": leaves its box " + icon.box.toString() + " (" + bounds.toString() + ")");

        // Looking back at earlier icons reports a pair once, under the later name. Equal sizes are
        // required first, so memcmp stays inside both arrays.
        for (int j = 0; j < i; ++j)
            if (icons[j].size == icon.size && std::memcmp (icons[j].data, icon.data, (size_t) icon.size) == 0)
                faults.add (name + ": the same data as " + icons[j].name);

        // A word cut out of a shape is drawn too: it must fill its box as well.
        if (icon.origin != QvStoredIcon::Origin::numbers)
        {
            const auto share = coverage (path, icon.box);
            if (share < 0.05f || share > 0.95f)
                faults.add (name + ": fills " + juce::String (share * 100.0f, 1) + " % of its box");
        }

        if (icon.origin == QvStoredIcon::Origin::lettering && subPathCount (path) < 2)
            faults.add (name + ": lettering in a single sub-path");
    }
    return faults;
}

juce::Image QvIconChecks::contactSheet (const QvStoredIcon* icons, int storedCount, const std::vector<Computed>& computed)
{
    const auto count = storedCount + (int) computed.size();
    constexpr int cell = 64, label = 16, margin = 8, perRow = 8;
    const auto columns = juce::jlimit (1, perRow, count);
    // Rounds up, so 9 icons take 2 rows, and keeps one row for an empty sheet, which still needs
    // room for its message.
    const auto rows = juce::jmax (1, (count + perRow - 1) / perRow);
    const auto width = columns * (cell + 2 * margin), height = rows * (cell + label + 2 * margin);

    juce::Image sheet (juce::Image::RGB, width, height, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff202020));
    g.setFont (juce::Font ("Medium", 12.0f, juce::Font::plain));

    if (count == 0)
    {
        g.setColour (juce::Colours::white);
        g.drawText ("no icons", sheet.getBounds(), juce::Justification::centred);
    }

    for (int i = 0; i < count; ++i)
    {
        // With 80 x 96 pixel steps, icon 9 sits in column 1 of row 1, at (88, 104).
        const auto x = (i % perRow) * (cell + 2 * margin) + margin;
        const auto y = (i / perRow) * (cell + label + 2 * margin) + margin;
        g.setColour (juce::Colour (0xff404040));
        g.drawRect (x - 1, y - 1, cell + 2, cell + 2);
        g.setColour (juce::Colours::white);
        const auto area = juce::Rectangle<int> (x, y, cell, cell).toFloat();
        juce::String name;
        if (i < storedCount)
        {
            icons[i].fill (g, area);
            name = icons[i].name;
        }
        else
        {
            const auto& icon = computed[(size_t) (i - storedCount)];
            auto path = icon.path;
            path.applyTransform (path.getTransformToScaleToFit (area.reduced (2.0f), true, juce::Justification::centred));
            g.strokePath (path, juce::PathStrokeType (2.0f));
            name = icon.name;
        }
        g.drawFittedText (name, x - margin, y + cell + 2, cell + 2 * margin, label, juce::Justification::centred, 1);
    }
    return sheet;
}
