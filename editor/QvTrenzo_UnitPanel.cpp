/*
 * Builds, lays out and drives the sequencer page, where the step grid and the slice arranger take
 * turns in the middle. Calls from outside mostly pass straight to a child after a null check.
 * Arranger edits take a longer way: they are queued, and a one-shot timer hands them to the
 * editor, which is looked up among the parent components. The slice count is looked up the same
 * way, so both depend on the page sitting inside an editor. computeLayout() turns the bounds into
 * areas that resized() and paint() then use.
 */
#include "editor/QvTrenzo_UnitPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "patterns/QvTrenzo_RndSetallRotDup.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvTrenzo_UnitPanel::QvTrenzo_UnitPanel (juce::AudioProcessorValueTreeState& state,
                                        juce::Value currentStep,
                                        SlicePointsState& slicePoints,
                                        juce::Value samplePath,
                                        std::function<std::vector<float>()> voicePositions,
                                        OnsetDetector& onsetDetector)
    : valueTreeState (state)
{
    sampleView = std::make_unique<QvSliceEditor> (slicePoints, samplePath,
                                                  std::move (voicePositions), onsetDetector);
    addAndMakeVisible (*sampleView);
    sampleView->loadAutoSliceFromState (valueTreeState);

    grid = std::make_unique<QvTrenzo_GridSeqMain> (currentStep);
    addAndMakeVisible (*grid);
    addAndMakeVisible (strip);
    arranger = std::make_unique<QvTrenzo_SliceArranger> (*this, currentStep);
    addAndMakeVisible (*arranger);

    // The strip's button decides the starting view. The page has no parent yet during
    // construction, so this first refresh works with a slice count of 0; later refreshes can reach
    // the engine.
    arrangerShown = strip.getArrangerButton().getToggleState();
    if (grid != nullptr && arranger != nullptr)
    {
        if (arrangerShown)
            refreshArranger();

        arranger->setEnabled (arrangerShown);
        arranger->setVisible (arrangerShown);
        grid->setEnabled (! arrangerShown);
        grid->setVisible (! arrangerShown);
    }

    // paint() fills the whole bounds, which an opaque component has to do because JUCE then draws
    // nothing behind it.
    setOpaque (true);
    setPaintingIsUnclipped (true);
}

QvTrenzo_UnitPanel::~QvTrenzo_UnitPanel()
{
    // Edits still waiting are dropped here, not applied. The timer stops first, so that no
    // callback can meet a page whose children are going.
    stopTimer();
    editQueue.clear();
    arranger.reset();
    grid.reset();
    sampleView.reset();
}

//==============================================================================
void QvTrenzo_UnitPanel::computeLayout()
{
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();
    // With a height of 1000 the top area ends at about 270, the grid runs from about 276 to 989
    // before its cut, and the strip starts at about 941.
    const auto topBottom = part (0.27f, h);

    const auto topY = juce::jmin (part (0.012f, h), topBottom);
    topArea = { 0, topY, w, juce::jmax (0, topBottom - topY) };

    const auto margin = part (0.018f, h);
    const auto gap = juce::jmax (2, part (0.006f, h));
    const auto gridBottom = part (0.989f, h);
    const auto gridTop = juce::jmin (topBottom + gap, gridBottom);
    gridArea = { margin, gridTop, juce::jmax (0, w - 2 * margin), juce::jmax (0, gridBottom - gridTop) };

    // This cut places the strip: it begins at the grid's new bottom and runs to the bottom of the
    // page, so it is a little taller than the piece removed.
    gridArea.removeFromBottom (juce::jmin (part (0.068f, gridArea.getHeight()), gridArea.getHeight()));

    const auto stripY = gridArea.getBottom();
    stripArea = { 0, stripY, w, h - stripY };
    separator = { (float) stripArea.getX(), (float) stripArea.getY(), (float) stripArea.getRight(), (float) stripArea.getY() };
    separatorPath.clear();
    separatorPath.startNewSubPath (separator.getStart());
    separatorPath.lineTo (separator.getEnd());

    // The arranger has neither the grid's side margins nor its gap on top. Its bottom is read
    // before the strip is trimmed below, so it reaches right down to the separator.
    arrangerArea = { 0, topBottom, w, stripArea.getY() - topBottom };

    stripArea.removeFromTop (juce::jmin (1, stripArea.getHeight()));
    gridArea.removeFromBottom (juce::jmin (2, gridArea.getHeight()));
}

void QvTrenzo_UnitPanel::resized()
{
    computeLayout();

    if (sampleView != nullptr)
        sampleView->setBounds (topArea.reduced (part (0.007f, topArea.getWidth()), 0));
    if (grid != nullptr)
        grid->setBounds (gridArea);
    if (arranger != nullptr)
        arranger->setBounds (arrangerArea);
    strip.setBounds (stripArea);
}

void QvTrenzo_UnitPanel::paint (juce::Graphics& g)
{
    // Painting is unclipped, so fillAll would spill over the tab bar: fill only our own rectangle.
    const auto& colours = *palette;
    g.setColour (colours[QvColourPalette::light]);
    g.fillRect (getLocalBounds());

    const auto shade = colours[QvColourPalette::editorDark].darker (0.1f);
    g.setColour (shade);
    g.fillRect (topArea);
    // The stroke is centred on the strip's untrimmed top edge and reaches 0.75 px to either side.
    // The row taken off the strip in computeLayout() keeps the strip from covering the lower half.
    g.strokePath (separatorPath, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

//==============================================================================
void QvTrenzo_UnitPanel::attachAll (juce::AudioProcessorValueTreeState& state)
{
    // The arranger isn't attached here; it reads the parameters when refreshArranger() reloads it.
    if (sampleView != nullptr)
        sampleView->loadAutoSliceFromState (state);
    if (grid != nullptr)
        grid->attachAll (state);
    strip.attach (state);
}

void QvTrenzo_UnitPanel::showArranger (bool show)
{
    // The flag has to be set before the refresh, because refreshArranger() does nothing while it
    // is false. The arranger is filled before it becomes visible, so old contents don't show
    // first.
    arrangerShown = show;
    if (grid == nullptr || arranger == nullptr)
        return;

    if (show)
        refreshArranger();

    arranger->setEnabled (show);
    arranger->setVisible (show);
    grid->setEnabled (! show);
    grid->setVisible (! show);
}

int QvTrenzo_UnitPanel::usedSliceCount()
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            if (auto* engine = processor->getEngine())
                return engine->getUsedSliceCount();

    return 0;
}

void QvTrenzo_UnitPanel::refreshArranger()
{
    // A hidden arranger is left as it is; showArranger (true) reloads it when it is needed again.
    if (arrangerShown && arranger != nullptr)
        arranger->reloadFromParameters (valueTreeState, usedSliceCount());
}

void QvTrenzo_UnitPanel::queueParameterEdit (int index, int plainValue)
{
    // Each call restarts the 1 ms timer, so edits made in quick succession are applied by one
    // callback.
    editQueue.emplace_back (index, plainValue);
    startTimer (1);
}

void QvTrenzo_UnitPanel::timerCallback()
{
    stopTimer();

    // Without an editor the queue is kept, and its edits wait until the next queued one starts the
    // timer again.
    auto* editor = findParentComponentOfClass<QvEditorServices>();
    if (editor == nullptr)
        return;

    // Oldest first, never merged: two picks of one step are applied in turn.
    while (! editQueue.empty())
    {
        // The pair is copied and removed before it is applied, so an edit queued during the call
        // lands at the back and is still handled by this loop.
        const auto [index, value] = editQueue.front();
        editQueue.pop_front();
        editor->setParameterByIndex (index, value);
    }
}

void QvTrenzo_UnitPanel::openPatternTools()
{
    auto tools = std::make_unique<QvTrenzo_RndSetallRotDup> (valueTreeState);

    const auto w = getWidth(), h = getHeight();
    tools->setSize (w - 2 * part (0.05f, w), h - 2 * part (0.3f, h));

    // The box points at the right-hand fifth of the strip. With a parent given, JUCE takes this
    // rectangle in the parent's coordinates, not the screen's.
    const juce::Rectangle<int> pointAt (stripArea.getX() + part (0.8f, stripArea.getWidth()), stripArea.getY(),
                                        stripArea.getWidth() - part (0.8f, stripArea.getWidth()), stripArea.getHeight());
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (tools), pointAt, this);
    box.setAlpha (0.8f);
}

void QvTrenzo_UnitPanel::setActiveRange (int start, int size)
{
    if (grid != nullptr)
        grid->setActiveRange (start, size);
}

void QvTrenzo_UnitPanel::reloadSliceMarkers()
{
    if (sampleView != nullptr)
        sampleView->reloadSliceMarkers();
}

void QvTrenzo_UnitPanel::shiftSliceIndices (bool added, int fromIndex)
{
    if (grid != nullptr)
        grid->getSliceRow().shiftSliceIndices (added, fromIndex);
}

//==============================================================================
void QvTrenzo_UnitPanel::repaintWaveform()
{
    if (sampleView != nullptr)
        sampleView->repaintWaveform();
}

void QvTrenzo_UnitPanel::loadFile (const juce::String& path)
{
    if (sampleView != nullptr)
        sampleView->loadFile (path);
}

void QvTrenzo_UnitPanel::refreshMonoButton (juce::AudioProcessorValueTreeState& state)
{
    strip.refreshMonoButton (state);
}
