#pragma once
#include "grid/wave/AutoSliceCtrlPanel.h"
#include "grid/wave/zoomContainer.h"
#include "laf/QvCLAF_FlatButton.h"
#include "laf/QvCLAF_ParamNameLabel.h"
#include "laf/QvCLAF_ScaleButton.h"
#include "laf/QvCLAF_Scrollbar.h"
#include "laf/QvCLAF_ZoomFactorLabel.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <functional>
#include <vector>

class SlicePointsState;
class OnsetDetector;

/** The sample view: the loaded sample's waveform with the voices' play lines and the slice
    markers over it, zoomable from 1 to 50 times and scrolled by a bar below it; under that, the
    automatic-slicing strip, the zoom buttons, the zoom factor field and a hint. It follows the
    processor's sample path and draws only a file the sample loader would take. */
class QvSliceEditor : public QvTrenzo_GuiBase,
                      public juce::ScrollBar::Listener
{
public:
    static constexpr double minimumZoom = 1.0;
    static constexpr double maximumZoom = 50.0;
    static constexpr double zoomStep = 0.1;

    QvSliceEditor (SlicePointsState& slicePoints, juce::Value samplePath,
                   std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector);
    ~QvSliceEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void valueChanged (juce::Value& value) override;
    void scrollBarMoved (juce::ScrollBar* bar, double newRangeStart) override;

    /** Draws the file when the sample loader would take it; otherwise the view keeps what it shows. */
    void loadFile (const juce::String& path);
    /** Repaints the whole waveform area. */
    void repaintWaveform();
    /** The automatic-slicing strip re-reads its detector switch and sensitivity from uistate. */
    void loadAutoSliceFromState (juce::AudioProcessorValueTreeState& state);
    /** Deletes every slice marker and rebuilds them from the slice-point tree. */
    void reloadSliceMarkers();

    void zoomIn();
    void zoomOut();
    void resetZoom();
    /** Takes the zoom field's text as the factor, read as String::getDoubleValue reads it. */
    void setZoomFromText();

    /** "x " and the factor with up to six significant digits, no trailing zeros. */
    static juce::String zoomText (double factor);

    double getZoomFactor() const noexcept { return zoomFactor; }
    float getScrollCentre() const noexcept { return scrollCentre; }

    SlicePointsOverlay& getSliceOverlay() noexcept { return zoom.getSliceOverlay(); }
    PlaybackPosOverlay& getPlaybackOverlay() noexcept { return zoom.getPlayPositions(); }
    AudioThumbnailComponent& getThumbnailComponent() noexcept { return zoom.getThumbnail(); }
    AutoSliceCtrlPanel& getAutoSlicePanel() noexcept { return autoSlicePanel; }
    zoomContainer& getZoomContainer() noexcept { return zoom; }
    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::TextButton& getZoomInButton() noexcept { return zoomInButton; }
    juce::TextButton& getZoomOutButton() noexcept { return zoomOutButton; }
    juce::TextButton& getResetZoomButton() noexcept { return resetZoomButton; }
    juce::Label& getZoomLabel() noexcept { return zoomLabel; }
    juce::Label& getHintLabel() noexcept { return hintLabel; }

    /** The file the waveform shows (empty before the first accepted file). */
    const juce::String& getLoadedPath() const noexcept { return loadedPath; }
    int getMarkerReloadCount() const noexcept { return markerReloads; }
    int getWaveformRepaintCount() const noexcept { return waveformRepaints; }

private:
    void setZoom (double factor);

    QvCLAF_ScaleButton scaleLook;
    QvCLAF_FlatButton flatLook;
    QvCLAF_Scrollbar scrollbarLook;
    QvCLAF_ZoomFactorLabel zoomLabelLook;
    juce::SharedResourcePointer<QvCLAF_ParamNameLabel> hintLook;

    double zoomFactor = minimumZoom;
    float scrollBarThickness = 0.0f;
    float scrollCentre = 0.5f;
    juce::Value samplePath;

    juce::TextButton zoomInButton { "Up" }, zoomOutButton { "Down" }, resetZoomButton { "Reset Zoom" };
    juce::Label zoomLabel, hintLabel;

    // The thumbnail reads through these, so they are made before it and outlive it.
    juce::AudioFormatManager formatManager;
    juce::AudioThumbnailCache thumbnailCache { 5 };
    zoomContainer zoom;
    juce::Viewport viewport;
    AutoSliceCtrlPanel autoSlicePanel;

    juce::Rectangle<int> viewportArea, contentArea, autoSliceArea, zoomInArea, zoomLabelArea, zoomOutArea,
                         resetArea, hintArea;

    juce::String loadedPath;
    int markerReloads = 0, waveformRepaints = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvSliceEditor)
};
