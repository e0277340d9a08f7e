#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsState.h"

QvSliceEditor::QvSliceEditor (int viewIndex, SlicePointsState& slicePoints, juce::Value samplePath,
                              std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector)
    : index (viewIndex),
      slicePointsState (slicePoints),
      samplePathValue (samplePath),
      getVoicePositions (std::move (voicePositions)),
      detector (onsetDetector)
{
    juce::ignoreUnused (index, detector);
    samplePathValue.addListener (this);
    loadFile (samplePathValue.toString());
}

QvSliceEditor::~QvSliceEditor()
{
    samplePathValue.removeListener (this);
}

void QvSliceEditor::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorDark]);
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.5f));
    g.setFont ((float) getHeight() * 0.1f);
    const auto text = loadedPath.isEmpty() ? juce::String ("SAMPLE VIEW")
                                           : juce::File (loadedPath).getFileName();
    g.drawFittedText (text, getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvSliceEditor::valueChanged (juce::Value& value)
{
    const auto path = value.toString();
    if (juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        loadFile (path);
}

void QvSliceEditor::loadFile (const juce::String& path)
{
    if (! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
        return;

    loadedPath = path;
    repaint();
}

void QvSliceEditor::repaintWaveform()
{
    ++waveformRepaints;
    repaint();
}

void QvSliceEditor::loadAutoSliceFromState (juce::AudioProcessorValueTreeState& state)
{
    const auto uistate = state.state.getChildWithName ("uistate");
    detectorOn = (double) uistate.getProperty ("detector_onoff", 0.0) > 0.0;
    detectorSensitivity = (double) uistate.getProperty ("detector_sens", 0.0);
}

void QvSliceEditor::reloadSliceMarkers()
{
    // One marker per defined slice point plus the end marker.
    markers = 1;
    for (int n = 1; n <= SlicePointsState::numSlicePoints; ++n)
        if ((double) slicePointsState.tree.getProperty (SlicePointsState::sliceId (n), -1.0) >= 0.0)
            ++markers;

    ++markerReloads;
    resized();
    repaint();
}
