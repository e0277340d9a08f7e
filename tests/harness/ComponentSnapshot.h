#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** A component painted into an image without a display, with probes that look at regions of it:
    a flat fill, drawing of any kind (text, lines), or a colour at a point. No golden images:
    text rendering differs between machines, so tests ask whether something was drawn where it
    belongs, not what each pixel is. */
class ComponentSnapshot
{
public:
    /** Paints the component and its children at the given scale (1 = one pixel per unit). */
    explicit ComponentSnapshot (juce::Component& component, float scale = 1.0f);

    const juce::Image& getImage() const noexcept { return image; }

    /** The pixel at a point in the component's own coordinates. */
    juce::Colour at (int x, int y) const;

    /** How many pixels of the region (component coordinates) differ from `colour` by more than
        `tolerance` in any channel. */
    int countDiffering (juce::Rectangle<int> region, juce::Colour colour, int tolerance = 3) const;

    /** True when every pixel of the region is `colour` within the tolerance. */
    bool isFilledWith (juce::Rectangle<int> region, juce::Colour colour, int tolerance = 3) const
    {
        return countDiffering (region, colour, tolerance) == 0;
    }

    /** True when the region holds drawing on its fill: enough pixels away from its most common colour. */
    bool hasDrawingIn (juce::Rectangle<int> region, int minPixels = 4) const;

    /** True when every pixel of the region is fully transparent. */
    bool isTransparent (juce::Rectangle<int> region) const;

    bool writePng (const juce::File& file) const;

    /** Writes the picture as `name`.png into snapshots/ of the working folder (the build tree's
        tests/ under ctest), for a look by eye; false when it could not be written. */
    bool keep (const juce::String& name) const;

private:
    juce::Rectangle<int> toImage (juce::Rectangle<int> region) const;

    juce::Image image;
    float scale;
};
} // namespace qvtest
