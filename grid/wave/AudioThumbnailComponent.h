#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_utils/juce_audio_utils.h>

/** The loaded sample's waveform, one lane per channel, drawn from a thumbnail that the cache's
    thread reads; "No File Loaded" while it holds no file. */
class AudioThumbnailComponent : public QvTrenzo_GuiBase,
                                public juce::ChangeListener
{
public:
    static constexpr int samplesPerThumbnailSample = 512;
    /** Width of the column bands the wave is drawn in. */
    static constexpr int columnBand = 64;

    AudioThumbnailComponent (juce::AudioFormatManager& formatManager, juce::AudioThumbnailCache& cache);
    ~AudioThumbnailComponent() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    juce::AudioThumbnail& getThumbnail() noexcept { return thumbnail; }

private:
    juce::AudioThumbnail thumbnail;
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> boundsF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioThumbnailComponent)
};
