/*
 * Shows and edits the slice item of the steps as a matrix of cells. layout computes the cells and
 * paths from the size, and painting, hit testing and marker placement all read them. stepItems
 * holds what is shown: selectCell writes it and queues the edit, reloadFromParameters fills it
 * from the stored values, and both call resized to move the markers. The playing step arrives
 * separately through currentStep and moves the highlight.
 */
#include "grid/QvTrenzo_SliceArranger.h"
#include "core/QvEditorServices.h"
#include "core/QvUnitPanelServices.h"
#include "laf/QvLayout.h"
#include "laf/QvLightFade.h"
#include <cmath>

namespace
{
const juce::Colour arrangerMarkerColour { 0xffddc83a };
} // namespace

QvTrenzo_SliceArranger::QvTrenzo_SliceArranger (QvUnitPanelServices& owner, juce::Value currentStepValue)
    : unitPanel (owner)
{
    const auto& colours = *palette;
    // Sized once here because layout writes the cells in place without a bounds check. The 36
    // label cells come first, top to bottom, then 36 cells per step in item order, 612 in all.
    cells.resize (numCells);
    cellPath.preallocateSpace (500);
    // resized reads these items, so they need a value before the first reload.
    stepItems.fill (qv::restSlice);

    for (int k = 0; k < qv::numSlices; ++k)
        rowNames[(size_t) k] = "SLICE " + juce::String (k + 1).paddedLeft ('0', 2);
    rowNames[qv::randomSlice] = "RANDOM";
    rowNames[qv::sliceTable1] = "TABLE 1";
    rowNames[qv::sliceTable2] = "TABLE 2";
    rowNames[qv::restSlice] = "--------";

    highlight.setColour (juce::Label::backgroundColourId, colours[QvColourPalette::light]);
    highlight.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (highlight);

    // The markers let every press through, so a click on a marker edits like one beside it.
    for (auto& marker : markerButtons)
    {
        marker.setLookAndFeel (&markerLook.get());
        marker.setColour (juce::TextButton::buttonColourId, arrangerMarkerColour);
        marker.setInterceptsMouseClicks (false, false);
        addAndMakeVisible (marker);
    }

    inOrderButton.setLookAndFeel (&inOrderLook.get());
    inOrderButton.setTooltip ("In Order Button :  puts slice indexes in order");
    inOrderButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff028989));
    inOrderButton.setColour (juce::TextButton::buttonColourId, colours[QvColourPalette::controlBackground]);
    inOrderButton.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::light].darker (0.2f));
    inOrderButton.setColour (juce::TextButton::textColourOnId, arrangerMarkerColour);
    inOrderButton.onClick = [this] { putInOrder(); };
    addAndMakeVisible (inOrderButton);

    // referTo shares the caller's underlying value, so a change made there reaches valueChanged.
    currentStep.referTo (currentStepValue);
    currentStep.addListener (this);
    setOpaque (true);
}

QvTrenzo_SliceArranger::~QvTrenzo_SliceArranger()
{
    currentStep.removeListener (this);
    // False stops the highlight where it is instead of moving it to its target.
    animator.cancelAllAnimations (false);
    for (auto& marker : markerButtons)
        marker.setLookAndFeel (nullptr);
    inOrderButton.setLookAndFeel (nullptr);
}

//==============================================================================
void QvTrenzo_SliceArranger::layout()
{
    using QvLayout::part;
    area = getLocalBounds();
    const auto w = getWidth(), h = getHeight();

    const auto gw = juce::jmax (0, w - 2 * part (0.05f, w));
    const auto gh = juce::jmax (0, h - 2 * part (0.008f, h));
    const auto r = part (1.0f / 36.0f, gh);
    const auto labelWidth = part (0.1f, gw);
    const auto x0 = w / 2 - gw / 2;
    const auto y0 = h / 2 - (numItems / 2) * r;
    // Columns are whole pixels wide, so the right edge is summed from them and not taken from gw.
    // With gw 1000 and labels of 100, 16 columns of 56 cover 896 of the 900 pixels left.
    const auto c = part (0.0625f, gw - labelWidth);
    const auto gridRight = x0 + labelWidth + numSteps * c;
    gridTop = y0;
    gridBottom = y0 + numItems * r;

    // Label row j, counted from the top, shows item 35 - j.
    for (int j = 0; j < numItems; ++j)
    {
        cells.setUnchecked (j, { x0, y0 + j * r, labelWidth, r });
        // Indexed by item, not by label row: item 35 gets y0 and item 0 gets y0 + 35 * r.
        rowTops[(size_t) (numItems - 1 - j)] = y0 + j * r;
    }

    for (int s = 0; s < numSteps; ++s)
    {
        columnX[(size_t) s] = x0 + labelWidth + s * c;
        // Step 2 with item 5 lands at 36 + 72 + 5 = 113, the index getStepCell computes and
        // selectCellAt takes apart again.
        for (int k = 0; k < numItems; ++k)
            cells.setUnchecked (numItems + numItems * s + k, { columnX[(size_t) s], rowTops[(size_t) k], c, r });
    }

    // Starts at the first column; resized moves it to the lit one straight after layout.
    highlightArea = { columnX[0], gridTop, c, gridBottom - gridTop };
    const auto inOrderSize = part (0.045f, w);
    inOrderArea = { gridRight + juce::jmax (1, part (0.25f, inOrderSize)), part (0.84f, h), inOrderSize, inOrderSize };

    // Adding to a path appends, so without clearing, the outlines of the former size would stay.
    cellPath.clear();
    for (const auto& cell : cells)
        cellPath.addRectangle (cell);

    // Every other row shaded, from the top: the rows of items 35, 33, ..., 1.
    bandPath.clear();
    for (int j = 0; j < numItems; j += 2)
        bandPath.addRectangle (juce::Rectangle<int> (x0, y0 + j * r, gridRight - x0, r));

    // Columns in fours, and the slice rows in fours with the four special rows set apart on top.
    linePath.clear();
    for (int s = 0; s < numSteps; s += 4)
        linePath.addLineSegment ({ (float) columnX[(size_t) s], (float) gridTop, (float) columnX[(size_t) s], (float) gridBottom }, 1.0f);
    for (int j = 4; j < numItems; j += 4)
        linePath.addLineSegment ({ (float) x0, (float) (y0 + j * r), (float) gridRight, (float) (y0 + j * r) }, 1.0f);
}

void QvTrenzo_SliceArranger::resized()
{
    layout();

    for (int s = 0; s < numSteps; ++s)
    {
        const auto item = stepItems[(size_t) s];
        // A stored item outside the rows has no cell, so its marker gets empty bounds and
        // disappears.
        markerButtons[(size_t) s].setBounds (juce::isPositiveAndBelow (item, numItems) ? getStepCell (s, item)
                                                                                       : juce::Rectangle<int>());
    }

    inOrderButton.setBounds (inOrderArea);

    // A column already lit follows a new size at once rather than waiting for the next step.
    highlightArea.setX (columnX[(size_t) highlightedStep]);
    // Empty bounds mean that no step has been lit yet, and a resize must not light one. A running
    // animation is ended first, or it would carry the highlight on to its old target.
    if (! highlight.getBounds().isEmpty())
    {
        animator.cancelAllAnimations (true);
        highlight.setBounds (highlightArea);
    }
}

void QvTrenzo_SliceArranger::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    const auto background = colours[QvColourPalette::controlBackground];
    const auto light = colours[QvColourPalette::light];
    g.fillAll (background);

    g.setColour (background.darker (0.12f));
    g.fillPath (bandPath);
    g.setColour (light.withAlpha ((juce::uint8) 59));
    g.strokePath (cellPath, juce::PathStrokeType (1.0f));
    g.setColour (light.brighter (0.33f));
    g.strokePath (linePath, juce::PathStrokeType (0.2f));

    const auto rowHeight = cells.getReference (0).getHeight();
    g.setColour (light);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.8f * (float) rowHeight));
    // Labels are stored from the top, names by item, so item 0 is drawn in label cell 35 at the
    // bottom.
    for (int k = 0; k < numItems; ++k)
        g.drawFittedText (rowNames[(size_t) k], cells.getReference (numItems - 1 - k), juce::Justification::centred, 1, 0.3f);
}

//==============================================================================
void QvTrenzo_SliceArranger::mouseDown (const juce::MouseEvent& e)
{
    selectCellAt (e.getPosition());
}

void QvTrenzo_SliceArranger::mouseDrag (const juce::MouseEvent& e)
{
    // Above or below the matrix a drag keeps to the top or bottom row; beside it, it selects nothing.
    auto p = e.getPosition();
    if (p.y < gridTop)
        p.y = gridTop;
    // A rectangle excludes its bottom edge, so the last row ends one pixel above gridBottom. With
    // the bottom at 730, a drag to 900 is read as 729.
    if (p.y > gridBottom - 1)
        p.y = gridBottom - 1;

    selectCellAt (p);
}

void QvTrenzo_SliceArranger::selectCellAt (juce::Point<int> p)
{
    for (int index = 0; index < cells.size(); ++index)
    {
        if (! cells.getReference (index).contains (p))
            continue;

        // Indexes below 36 are row labels, which end the search without an edit. Index 113 gives
        // step 113 / 36 - 1 = 2 and item 113 % 36 = 5.
        if (index >= numItems)
            selectCell (index / numItems - 1, index % numItems);
        return;
    }
}

void QvTrenzo_SliceArranger::selectCell (int step, int item)
{
    if (! juce::isPositiveAndBelow (step, numSteps) || ! juce::isPositiveAndBelow (item, numItems))
        return;

    // Queued even when the step has the item already: a drag paints every cell it passes.
    stepItems[(size_t) step] = item;
    unitPanel.queueParameterEdit (step, item);
    // Called directly, with the size unchanged, to put the marker on its new cell. It also runs
    // layout again and ends a running highlight animation.
    resized();
}

void QvTrenzo_SliceArranger::reloadFromParameters (juce::AudioProcessorValueTreeState& state, int /*usedSlices*/)
{
    for (int s = 0; s < numSteps; ++s)
        if (auto* value = state.getRawParameterValue (qv::stepRowIdPrefixes[qv::sliceRow] + juce::String (s + 1)))
            stepItems[(size_t) s] = (int) value->load();

    resized();
}

void QvTrenzo_SliceArranger::putInOrder()
{
    // The new order is set before the refresh is asked for. Either call is skipped when no parent
    // offers the service.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->setSlicesInOrder();

    if (auto* unit = findParentComponentOfClass<QvUnitPanelServices>())
        unit->refreshArranger();
}

//==============================================================================
void QvTrenzo_SliceArranger::valueChanged (juce::Value&)
{
    // The unit panel disables the arranger whenever the grid shows.
    if (! isEnabled())
        return;

    const auto value = (double) currentStep.getValue();
    // Converting NaN or infinity to an int is undefined, so such values stop here.
    if (! std::isfinite (value))
        return;

    // -1 is a stopped transport: the column stays where it last was.
    const auto step = (int) value;
    if (step == -1 || step == highlightedStep)
        return;

    // The limit keeps the step a valid index into columnX: 20 lights column 15.
    highlightedStep = juce::jlimit (0, numSteps - 1, step);
    highlightArea.setX (columnX[(size_t) highlightedStep]);

    QvLightFade::fadeOutAndHide (animator, highlight);
    // Zero milliseconds make the column jump to the new step, not slide there, and 0.11 is the
    // opacity it ends with.
    animator.animateComponent (&highlight, highlightArea, 0.11f, 0, false, 0.0, 0.0);
}
