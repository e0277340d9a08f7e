#pragma once
#include "grid/wave/AudioThumbnailComponent.h"
#include "grid/wave/PlaybackPosOverlay.h"
#include "grid/wave/SlicePointsOverlay.h"
#include "laf/QvColourPalette.h"
#include <functional>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** What the sample view zooms: the waveform, the voices' play lines over it, and the slice markers
    over both, their flags in a band above the waveform. All three are as wide as the zoomed
    content, so a fraction of the sample is the same fraction of each. */
class zoomContainer : public juce::Component
{
public:
    zoomContainer (juce::AudioFormatManager& formatManager, juce::AudioThumbnailCache& cache,
                   SlicePointsState& slicePoints, std::function<std::vector<float>()> voicePositions,
                   OnsetDetector& onsetDetector);
    ~zoomContainer() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    AudioThumbnailComponent& getThumbnail() noexcept { return thumbnail; }
    PlaybackPosOverlay& getPlayPositions() noexcept { return playPositions; }
    SlicePointsOverlay& getSliceOverlay() noexcept { return sliceOverlay; }

private:
    juce::SharedResourcePointer<QvColourPalette> palette;
    AudioThumbnailComponent thumbnail;
    PlaybackPosOverlay playPositions;
    SlicePointsOverlay sliceOverlay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (zoomContainer)
};
