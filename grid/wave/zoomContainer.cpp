/*
 * Lays the waveform, the play lines and the slice markers over one another and gives them equal
 * widths at each layout, so their fractions of the sample line up.
 */
#include "grid/wave/zoomContainer.h"
#include "laf/QvLayout.h"

zoomContainer::zoomContainer (juce::AudioFormatManager& formatManager, juce::AudioThumbnailCache& cache,
                              SlicePointsState& slicePoints, std::function<std::vector<float>()> voicePositions,
                              OnsetDetector& onsetDetector)
    : thumbnail (formatManager, cache),
      playPositions (std::move (voicePositions)),
      sliceOverlay (slicePoints, onsetDetector)
{
    // In this order, so the slice overlay lies on top and takes the mouse.
    addAndMakeVisible (thumbnail);
    addAndMakeVisible (playPositions);
    addAndMakeVisible (sliceOverlay);
    // Opaque means JUCE skips painting whatever lies behind, so paint must keep filling the whole
    // area.
    setOpaque (true);
}

zoomContainer::~zoomContainer() = default;

void zoomContainer::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorDark]);
}

void zoomContainer::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto flagBand = QvLayout::part (0.165f, h);
    const juce::Rectangle<int> wave { 0, flagBand, w, juce::jmax (h - flagBand, 0) };
    thumbnail.setBounds (wave);
    playPositions.setBounds (wave);
    // Full height, unlike the two layers below it, so presses in the flag band reach the markers
    // too.
    sliceOverlay.setBounds (0, 0, w, h);
}
