#pragma once
#include "engine/QvConstants.h"
#include "laf/QvCLAF_ArrangerButton.h"
#include "laf/QvCLAF_InOrderButton.h"
#include "laf/QvColourPalette.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

class QvUnitPanelServices;

/** The slice arranger, shown in place of the step grid: one column per step, one row per slice
    item (SLICE 01 at the bottom up to RANDOM, TABLE 1, TABLE 2 and "--------" at the top). A click
    or a drag gives the steps under the pointer the row's item through the unit panel's edit queue;
    a marker shows each step's item and a translucent column follows the playing step. "In Order"
    numbers the steps through the slices in use. */
class QvTrenzo_SliceArranger : public juce::Component,
                               public juce::Value::Listener
{
public:
    static constexpr int numItems = qv::numSliceChoices;
    static constexpr int numSteps = qv::numSteps;
    static constexpr int numCells = numItems + numSteps * numItems;

    QvTrenzo_SliceArranger (QvUnitPanelServices& unitPanel, juce::Value currentStep);
    ~QvTrenzo_SliceArranger() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value& value) override;

    /** Shows the stored slice items of the sixteen steps. The used-slice count limits nothing. */
    void reloadFromParameters (juce::AudioProcessorValueTreeState& state, int usedSlices);
    /** The hit test and edit of a press or drag at `p`: a step cell gives its step its item. */
    void selectCellAt (juce::Point<int> p);
    /** Step 0..15 takes item 0..35: queued on the unit panel, its marker moved at once. */
    void selectCell (int step, int item);

    const juce::Rectangle<int>& getCell (int index) const noexcept { return cells.getReference (index); }
    const juce::Rectangle<int>& getStepCell (int step, int item) const noexcept { return getCell (numItems + numItems * step + item); }
    juce::Rectangle<int> getInOrderArea() const noexcept { return inOrderArea; }
    juce::Rectangle<int> getHighlightArea() const noexcept { return highlightArea; }
    int getGridTop() const noexcept { return gridTop; }
    int getGridBottom() const noexcept { return gridBottom; }
    int getHighlightedStep() const noexcept { return highlightedStep; }
    /** True while the column's light is on its way to the step last shown. */
    bool isMoving() const { return animator.isAnimating(); }
    juce::Label& getHighlight() noexcept { return highlight; }
    juce::TextButton& getMarker (int step) noexcept { return markerButtons[(size_t) step]; }
    juce::TextButton& getInOrderButton() noexcept { return inOrderButton; }
    const juce::String& getRowName (int item) const noexcept { return rowNames[(size_t) item]; }

    int getStepSlice (int step) const noexcept { return stepItems[(size_t) step]; }

private:
    void layout();
    void putInOrder();

    juce::SharedResourcePointer<QvCLAF_ArrangerButton> markerLook;
    juce::SharedResourcePointer<QvColourPalette> palette;
    juce::SharedResourcePointer<QvCLAF_InOrderButton> inOrderLook;

    juce::Rectangle<int> area;
    juce::Array<juce::Rectangle<int>> cells;
    juce::Rectangle<int> highlightArea, inOrderArea;
    int gridTop = 0, gridBottom = 0;
    juce::Path cellPath, bandPath, linePath;
    std::array<juce::TextButton, numSteps> markerButtons;
    std::array<int, numSteps> stepItems;
    juce::TextButton inOrderButton;
    std::array<int, numItems> rowTops {};
    std::array<juce::String, numItems> rowNames;
    juce::Value currentStep;
    juce::Label highlight;
    int highlightedStep = 0;
    juce::ComponentAnimator animator;
    std::array<int, numSteps> columnX {};
    QvUnitPanelServices& unitPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_SliceArranger)
};
