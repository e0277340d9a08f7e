#pragma once
#include "grid/wave/AutoSliceCtrlPanel.h"
#include "grid/wave/PlaybackPosOverlay.h"
#include "grid/wave/SlicePointsOverlay.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** The sample view: the slice markers and the voices' play lines over the sample area, and the
    automatic-slicing strip below it, placed where they lie at zoom 1. The waveform drawing and the
    zoom controls are still to come: the sample area shows the loaded file's name. */
class QvSliceEditor : public QvTrenzo_GuiBase
{
public:
    QvSliceEditor (int viewIndex, SlicePointsState& slicePoints, juce::Value samplePath,
                   std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector);
    ~QvSliceEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void valueChanged (juce::Value& value) override;

    /** Takes the file as the waveform's source when it exists; otherwise nothing. */
    void loadFile (const juce::String& path);
    /** Repaints the whole waveform area. */
    void repaintWaveform();
    /** The automatic-slicing strip re-reads its detector switch and sensitivity from uistate. */
    void loadAutoSliceFromState (juce::AudioProcessorValueTreeState& state);
    /** Deletes every slice marker and rebuilds them from the slice-point tree. */
    void reloadSliceMarkers();

    SlicePointsOverlay& getSliceOverlay() noexcept { return sliceOverlay; }
    PlaybackPosOverlay& getPlaybackOverlay() noexcept { return playPositions; }
    AutoSliceCtrlPanel& getAutoSlicePanel() noexcept { return autoSlicePanel; }

    const juce::String& getLoadedPath() const noexcept { return loadedPath; }
    int getMarkerReloadCount() const noexcept { return markerReloads; }
    int getWaveformRepaintCount() const noexcept { return waveformRepaints; }

private:
    const int index;
    juce::Value samplePathValue;

    juce::Rectangle<int> contentArea, waveArea, stripPanelArea;
    PlaybackPosOverlay playPositions;
    SlicePointsOverlay sliceOverlay;
    AutoSliceCtrlPanel autoSlicePanel;

    juce::String loadedPath;
    int markerReloads = 0, waveformRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSliceEditor)
};
