/*
 * Reads pixels of rendered images so that a test can ask what was drawn and where. One function
 * compares two images whole; the others scan a rectangle of one image row by row for visible
 * pixels, for a given colour or for the dominant colour. They keep no state between calls.
 */
#include "harness/ImageProbes.h"

#include <cstdlib>
#include <map>

namespace qvtest
{
bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

bool anyInk (const juce::Image& image, juce::Rectangle<int> area)
{
    // Pixels of the area that lie outside the image read as transparent, so they never count as
    // ink.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                return true;
    return false;
}

int opaquePixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance)
{
    int n = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            const auto distance = std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                                + std::abs (p.getBlue() - colour.getBlue());
            // Both limits are strict: with tolerance 30, channel differences of 10, 10 and 9 count
            // but 10, 10 and 10 don't, and tolerance 0 counts nothing.
            n += p.getAlpha() > 0xc0 && distance < tolerance ? 1 : 0;
        }

    return n;
}
juce::Colour mostCommonColour (const juce::Image& image, juce::Rectangle<int> area)
{
    // BitmapData does no clipping of its own, so the area must be cut to the image before the
    // loops index into it.
    area = area.getIntersection (image.getBounds());
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::map<juce::uint32, int> counts;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[data.getPixelColour (x, y).getARGB()];

    if (counts.empty())
        return {};

    auto mostCommon = counts.begin();
    // The map is ordered by ARGB value and only a strictly larger count replaces the leader, so a
    // tie goes to the lowest value.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it->second > mostCommon->second)
            mostCommon = it;

    return juce::Colour (mostCommon->first);
}
} // namespace qvtest
