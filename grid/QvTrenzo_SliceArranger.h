#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

class QvUnitPanelServices;

/** The slice arranger: a step-by-slice table in place of the grid. For now a placeholder that
    reads the sixteen slice steps and sends a selected cell to the unit panel's edit queue. */
class QvTrenzo_SliceArranger : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_SliceArranger (QvUnitPanelServices& unitPanel, juce::Value currentStep);
    ~QvTrenzo_SliceArranger() override;

    void paint (juce::Graphics& g) override;

    /** Reads grid_slicestep1 .. 16; a used-slice count of 0 counts as 32. */
    void reloadFromParameters (juce::AudioProcessorValueTreeState& state, int usedSliceCount);
    /** A cell chosen: step 0..15 plays slice item 0..35. */
    void selectCell (int step, int item);

    int getReloadCount() const noexcept { return reloads; }
    int getSliceCount() const noexcept { return sliceCount; }
    int getStepSlice (int step) const noexcept { return stepSlices[(size_t) step]; }
    bool wasVisibleAtLastReload() const noexcept { return visibleAtReload; }

private:
    QvUnitPanelServices& owner;
    juce::Value currentStepValue;
    std::array<int, 16> stepSlices {};
    int sliceCount = 32, reloads = 0;
    bool visibleAtReload = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_SliceArranger)
};
