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
    const auto bytes = before.stateText.getNumBytesAsUTF8() + after.stateText.getNumBytesAsUTF8();
    return 10 + (int) (bytes / 1024);
}
