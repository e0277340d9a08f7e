#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsState.h"
#include "laf/QvLayout.h"

QvSliceEditor::QvSliceEditor (int viewIndex, SlicePointsState& slicePoints, juce::Value samplePath,
                              std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector)
    : index (viewIndex),
      samplePathValue (samplePath),
      playPositions (std::move (voicePositions)),
      sliceOverlay (slicePoints, onsetDetector)
{
    juce::ignoreUnused (index);
    // The slice overlay over the play lines, so it takes the mouse.
    addAndMakeVisible (playPositions);
    addAndMakeVisible (sliceOverlay);
    addAndMakeVisible (autoSlicePanel);

    samplePathValue.addListener (this);
    loadFile (samplePathValue.toString());
    setOpaque (true);
}

QvSliceEditor::~QvSliceEditor()
{
    samplePathValue.removeListener (this);
}

void QvSliceEditor::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    using QvLayout::part;
    const auto w = getWidth(), h = getHeight();

    // The zoomed content at zoom 1 is the viewport less its horizontal scroll bar.
    const auto viewportY = part (0.015f, h);
    const auto viewportHeight = part (0.81f, h);
    const auto scrollBar = juce::jmin (part (0.08f, viewportHeight), viewportHeight);
    contentArea = { 1, viewportY, juce::jmax (0, w - 2), viewportHeight - scrollBar };

    // The flags stand in the band above the waveform; the play lines lie over the waveform only.
    const auto flagBand = part (0.165f, contentArea.getHeight());
    waveArea = contentArea.withTrimmedTop (flagBand);

    const auto stripTop = viewportY + viewportHeight + juce::jmax (part (0.03f, h), 2);
    const auto stripBottom = part (0.969f, h);
    stripPanelArea = { 1 + juce::jmax (part (0.03f, w), 1), stripTop, part (0.315f, w), juce::jmax (0, stripBottom - stripTop) };
}

void QvSliceEditor::resized()
{
    computeLayout();
    playPositions.setBounds (waveArea);
    sliceOverlay.setBounds (contentArea);
    autoSlicePanel.setBounds (stripPanelArea);
}

void QvSliceEditor::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    g.fillAll (colours[QvColourPalette::editorDark]);

    const auto wave = colours[QvColourPalette::scrollThumb];
    g.setColour (wave.darker (0.1f));
    g.fillRect (waveArea);

    g.setColour (wave.brighter (1.2f));
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.27f * (float) waveArea.getHeight()));
    const auto text = loadedPath.isEmpty() ? juce::String ("No File Loaded") : juce::File (loadedPath).getFileName();
    g.drawFittedText (text, waveArea, juce::Justification::centred, 1, 0.3f);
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
    autoSlicePanel.loadFromState (state);
}

void QvSliceEditor::reloadSliceMarkers()
{
    ++markerReloads;
    sliceOverlay.reload();
}
