#include "laf/QvStoredIcon.h"

juce::Path QvStoredIcon::decode() const
{
    juce::Path path;
    juce::MemoryInputStream stream (data, (size_t) size, false);
    path.loadPathFromStream (stream);
    return path;
}

void QvStoredIcon::fill (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // JUCE fits a path into an empty area with the identity: it would draw at its design size.
    if (area.isEmpty())
        return;

    const auto path = decode();
    g.fillPath (path, path.getTransformToScaleToFit (area, true, juce::Justification::centred));
}
