#include "harness/ImageProbes.h"

#include <cstdlib>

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

int opaquePixelsNear (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area, int tolerance)
{
    int n = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            const auto distance = std::abs (p.getRed() - colour.getRed()) + std::abs (p.getGreen() - colour.getGreen())
                                + std::abs (p.getBlue() - colour.getBlue());
            n += p.getAlpha() > 0xc0 && distance < tolerance ? 1 : 0;
        }

    return n;
}
} // namespace qvtest
