#include "grid/wave/AudioThumbnailComponent.h"

AudioThumbnailComponent::AudioThumbnailComponent (juce::AudioFormatManager& formatManager, juce::AudioThumbnailCache& cache)
    : thumbnail (samplesPerThumbnailSample, formatManager, cache)
{
    thumbnail.addChangeListener (this);
    setOpaque (true);
}

AudioThumbnailComponent::~AudioThumbnailComponent()
{
    thumbnail.removeChangeListener (this);
}

void AudioThumbnailComponent::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &thumbnail)
        repaint();
}

void AudioThumbnailComponent::resized()
{
    bounds = getLocalBounds();
    boundsF = bounds.toFloat();
}

void AudioThumbnailComponent::paint (juce::Graphics& g)
{
    const auto wave = (*palette)[QvColourPalette::scrollThumb];
    g.fillAll (wave.darker (0.1f));

    const auto numChannels = thumbnail.getNumChannels();
    const auto h = bounds.getHeight();
    if (numChannels > 0)
    {
        // Whole-pixel lanes from the top; what an uneven split leaves at the bottom stays background.
        const auto lane = h / numChannels;
        g.setColour (wave.brighter (0.6f));

        // The thumbnail draws every column within the clip's bounding box, so the play lines'
        // narrow strips, far apart, would draw the whole wave each time; drawn column band by
        // band, only the bands the clip touches are drawn. Each column is drawn alike either way.
        const auto clip = g.getClipBounds().getIntersection (bounds);
        for (auto x = clip.getX() - clip.getX() % columnBand; x < clip.getRight(); x += columnBand)
        {
            const juce::Rectangle<int> band { x, 0, columnBand, h };
            if (! g.clipRegionIntersects (band))
                continue;

            const juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (band);
            for (int ch = 0; ch < numChannels; ++ch)
                thumbnail.drawChannel (g, { 0, ch * lane, bounds.getWidth(), lane }, 0.0, thumbnail.getTotalLength(), ch, 1.0f);
        }
        return;
    }

    g.setColour (wave.brighter (1.2f));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.27f * (float) h));
    g.drawFittedText ("No File Loaded", bounds, juce::Justification::centred, 1, 0.3f);
}
