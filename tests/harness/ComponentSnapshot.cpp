/*
 * Paints a component once, at construction, and answers questions about that picture, so later
 * changes to the component are not seen. Regions come in component units, and toImage turns them
 * into pixels. The fill, transparency and drawing probes all rest on countDiffering.
 */
#include "harness/ComponentSnapshot.h"
#include "harness/ImageProbes.h"

namespace qvtest
{
ComponentSnapshot::ComponentSnapshot (juce::Component& component, float snapshotScale)
    : image (component.createComponentSnapshot (component.getLocalBounds(), true, snapshotScale)),
      scale (snapshotScale)
{
}

juce::Rectangle<int> ComponentSnapshot::toImage (juce::Rectangle<int> region) const
{
    // Rounds outward, so partly covered pixels are included: at scale 1.5, x from 1 to 4 becomes
    // 1.5 to 6 and takes in pixels 1 to 5. Clipping keeps the pixel loops inside the image.
    return (region.toFloat() * scale).getSmallestIntegerContainer().getIntersection (image.getBounds());
}

juce::Colour ComponentSnapshot::at (int x, int y) const
{
    return image.getPixelAt (juce::roundToInt ((float) x * scale), juce::roundToInt ((float) y * scale));
}

int ComponentSnapshot::countDiffering (juce::Rectangle<int> region, juce::Colour colour, int tolerance) const
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    const auto area = toImage (region);
    int differing = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            if (std::abs (c.getRed() - colour.getRed()) > tolerance
                || std::abs (c.getGreen() - colour.getGreen()) > tolerance
                || std::abs (c.getBlue() - colour.getBlue()) > tolerance
                || std::abs (c.getAlpha() - colour.getAlpha()) > tolerance)
                ++differing;
        }

    return differing;
}

bool ComponentSnapshot::hasDrawingIn (juce::Rectangle<int> region, int minPixels) const
{
    const auto area = toImage (region);

    if (area.isEmpty())
        return false;

    // The wide tolerance of 24 keeps slight shading of the background from counting as drawing.
    return countDiffering (region, mostCommonColour (image, area), 24) >= minPixels;
}

bool ComponentSnapshot::isTransparent (juce::Rectangle<int> region) const
{
    return isFilledWith (region, juce::Colours::transparentBlack, 0);
}

bool ComponentSnapshot::writePng (const juce::File& file) const
{
    // FileOutputStream appends to an existing file, so an old picture has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}

bool ComponentSnapshot::keep (const juce::String& name) const
{
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots");
    return folder.createDirectory() && writePng (folder.getChildFile (name + ".png"));
}
} // namespace qvtest
