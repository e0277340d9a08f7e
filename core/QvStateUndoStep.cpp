#include "core/QvStateUndoStep.h"

QvStateUndoStep::QvStateUndoStep (Snapshot stateBefore, Snapshot stateAfter, Apply apply)
    : before (std::move (stateBefore)), after (std::move (stateAfter)), applySnapshot (std::move (apply))
{
}

bool QvStateUndoStep::perform()
{
    // The first perform is the recording of a change already made.
    if (std::exchange (recorded, true))
        applySnapshot (after);
    return true;
}

bool QvStateUndoStep::undo()
{
    applySnapshot (before);
    return true;
}

int QvStateUndoStep::getSizeInUnits()
{
    // Some 3000 units for two states of about 90 KB each: past ten of them the history's default
    // budget of 30000 keeps no more than its 30 newest steps, about 6 MB at most.
    const auto bytes = before.stateText.getNumBytesAsUTF8() + after.stateText.getNumBytesAsUTF8();
    return 10 + (int) (bytes / 64);
}
