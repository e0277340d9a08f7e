/*
 * Stacks the step rows under the band of lights and passes binding and range changes on to them.
 * Most of the work runs over the list from getRows, whose order serves both attachAll and resized.
 * On a resize, computeLayout first works out the places from the bounds, then resized hands them
 * to the rows and the lights.
 */
#include "grid/QvTrenzo_GridSeqMain.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvTrenzo_GridSeqMain::QvTrenzo_GridSeqMain (juce::Value currentStep)
    : stepLights (currentStep)
{
    // Back to front: the lights behind every row, the rows as the grid stacks them.
    for (auto* child : std::initializer_list<juce::Component*> { &stepLights, &sliceRow, &divisionRow, &onOffRow,
                                                                 &reverseRow, &shapeRow, &pitchRow, &lockRow,
                                                                 &probabilityRow, &attackRow, &gateRow, &levelRow })
        addAndMakeVisible (child);

    // paint fills the whole area, so nothing behind the grid needs drawing.
    setOpaque (true);
}

QvTrenzo_GridSeqMain::~QvTrenzo_GridSeqMain() = default;

QvGridStepSlider& QvTrenzo_GridSeqMain::getBarRow (int kind) noexcept
{
    switch (kind)
    {
        case 0:  return attackRow;
        case 1:  return gateRow;
        case 2:  return levelRow;
        default: return probabilityRow;
    }
}

std::array<QvGridCompBase*, QvTrenzo_GridSeqMain::numRowPlaces> QvTrenzo_GridSeqMain::getRows() noexcept
{
    // The order must match RowPosition, because resized pairs row i with place i. It differs from
    // the stacking order in the constructor.
    return { &sliceRow, &onOffRow, &divisionRow, &shapeRow, &reverseRow, &pitchRow,
             &probabilityRow, &attackRow, &gateRow, &levelRow, &lockRow };
}

void QvTrenzo_GridSeqMain::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}

void QvTrenzo_GridSeqMain::attachAll (juce::AudioProcessorValueTreeState& state)
{
    for (auto* row : getRows())
        row->attach (state);

    attached = true;
}

void QvTrenzo_GridSeqMain::setActiveRange (int start, int size)
{
    // Kept without wrapping: start 12 and size 8 give the range 12 to 20, its end excluded.
    activeRange = { start, start + size };

    for (auto* row : getRows())
        row->setActiveRange (start, size);
}

std::array<bool, qv::numSteps> QvTrenzo_GridSeqMain::getLockFlags()
{
    std::array<bool, qv::numSteps> locks {};
    for (int i = 0; i < qv::numSteps; ++i)
        locks[(size_t) i] = lockRow.getButton (i).getToggleState();

    return locks;
}

void QvTrenzo_GridSeqMain::computeLayout()
{
    // The places depend on the bounds alone, so unchanged bounds keep the earlier result.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    const auto band = juce::jmax (0, part (0.04f, h));
    lightArea = { 0, 2, w, juce::jmax (0, part (0.99f, band)) };

    const auto top = 2 + band + juce::jmax (1, part (0.008f, h));
    const auto rowsHeight = juce::jmax (0, part (0.91f, h) - top);
    const auto unit = juce::jmin (rowsHeight, part (0.119f, rowsHeight));
    const auto half = juce::jmax (0, part (0.53f, unit));

    // In the order of RowPosition. The heights add up to about 9.43 units, and with a unit of
    // 0.119 that is about 1.12 times rowsHeight.
    const int heights[numRowPlaces] = { unit, half, unit, unit, half, juce::jmax (0, part (0.785f, unit)),
                                        unit, unit, unit, unit, juce::jmax (0, part (1.1f, half)) };
    auto y = top;
    for (int i = 0; i < numRowPlaces; ++i)
    {
        rowPlaces[(size_t) i] = { 0, y, w, heights[i] };
        y += heights[i];
    }

    // The stack runs past the rows' nominal bottom; the lock row is cut at the grid's.
    auto& lock = rowPlaces[lockPlace];
    if (lock.getBottom() > h)
    {
        // With h 500, a lock row from 478 to 508 is cut to 22 pixels; one that starts below 500
        // gets height 0.
        const auto lockTop = juce::jmin (lock.getY(), h);
        lock = { 0, lockTop, w, h - lockTop };
    }
}

void QvTrenzo_GridSeqMain::resized()
{
    computeLayout();

    // getRows lists the rows in the order of their places.
    const auto rows = getRows();
    for (int i = 0; i < numRowPlaces; ++i)
        rows[(size_t) i]->setBounds (rowPlaces[(size_t) i]);
    stepLights.setBounds (lightArea);
}
