#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** The sample view: waveform, slice markers, play positions and the automatic-slicing strip.
    For now a placeholder that keeps what the unit panel and the editor hand it and counts what
    they ask of it. */
class QvSliceEditor : public QvTrenzo_GuiBase
{
public:
    QvSliceEditor (int viewIndex, SlicePointsState& slicePoints, juce::Value samplePath,
                   std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector);
    ~QvSliceEditor() override;

    void paint (juce::Graphics& g) override;
    void valueChanged (juce::Value& value) override;

    /** Takes the file as the waveform's source when it exists; otherwise nothing. */
    void loadFile (const juce::String& path);
    /** Repaints the whole waveform area. */
    void repaintWaveform();
    /** The automatic-slicing strip re-reads its detector switch and sensitivity from uistate. */
    void loadAutoSliceFromState (juce::AudioProcessorValueTreeState& state);
    /** Deletes every slice marker and rebuilds them from the slice-point tree. */
    void reloadSliceMarkers();

    const juce::String& getLoadedPath() const noexcept { return loadedPath; }
    int getMarkerReloadCount() const noexcept { return markerReloads; }
    int getWaveformRepaintCount() const noexcept { return waveformRepaints; }
    int getMarkerCount() const noexcept { return markers; }
    bool isDetectorOn() const noexcept { return detectorOn; }
    double getDetectorSensitivity() const noexcept { return detectorSensitivity; }

private:
    const int index;
    SlicePointsState& slicePointsState;
    juce::Value samplePathValue;
    std::function<std::vector<float>()> getVoicePositions;
    OnsetDetector& detector;

    juce::String loadedPath;
    int markerReloads = 0, waveformRepaints = 0, markers = 0;
    bool detectorOn = false;
    double detectorSensitivity = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSliceEditor)
};
