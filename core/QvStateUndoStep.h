#pragma once
#include <juce_data_structures/juce_data_structures.h>
#include <functional>

/** One undo step that swaps the instance's whole state: what a preset load, a paste or a reset of
    every parameter changed at once. Undo applies the state from before the step, redo the state
    it left. The step is recorded after the change was made, so its first perform does nothing. */
class QvStateUndoStep : public juce::UndoableAction
{
public:
    /** Everything one side of the step gives back: the state element as text and the current
        preset archive, which the element doesn't restore. */
    struct Snapshot
    {
        juce::String stateText;
        juce::String presetPath;
    };

    using Apply = std::function<void (const Snapshot&)>;

    QvStateUndoStep (Snapshot before, Snapshot after, Apply apply);

    bool perform() override;
    bool undo() override;
    /** Grows with the text held, so that the history drops old steps before they pile up. */
    int getSizeInUnits() override;

private:
    const Snapshot before, after;
    const Apply applySnapshot;
    bool recorded = false;
};
