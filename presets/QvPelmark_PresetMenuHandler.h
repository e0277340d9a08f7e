#pragma once
#include "presets/QvPresetMenuHandler.h"
#include <array>

/** The groove page's presets (".qvpelmark"): the 16 step shifts as attributes `grv_adj1` to
    `grv_adj16` of a `groove` element. Each holds the step's offset from the grid, its knob value
    minus 0.5, so a step on the grid is stored as 0. The page shows the name of a preset saved under
    a new name (`presetSavedAs`) on its preset strip. */
class QvPelmark_PresetMenuHandler : public QvPresetMenuHandler
{
public:
    static constexpr int numSteps = 16;

    QvPelmark_PresetMenuHandler();
    ~QvPelmark_PresetMenuHandler() override;

    /** The loaded file as a tree (whatever its root's tag); the page sets its steps and name. */
    virtual void presetLoaded (const juce::ValueTree& tree) { juce::ignoreUnused (tree); }

    /** A step's knob value from a loaded tree: the stored offset plus 0.5, within the step's range
        (0.5..1 for step 1, 0..1 for the others); missing, non-numeric or non-finite gives 0.5. */
    static double stepValueFromTree (const juce::ValueTree& tree, int step);
    /** A step's knob value for an offset from the grid: offset + 0.5 within the step's range. */
    static double stepValueFromOffset (int step, double offset);

    /** The knob value of each step, 0..1 with 0.5 on the grid, kept by the page. */
    std::array<double, numSteps> stepValues;

protected:
    std::unique_ptr<juce::XmlElement> createPresetXml() override;
    void applyLoadedXml (const juce::XmlElement& root) override;

private:
    JUCE_DECLARE_NON_COPYABLE (QvPelmark_PresetMenuHandler)
};
