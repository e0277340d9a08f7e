/*
 * Configures a toggle row without a die (target -1) whose buttons take the mouse themselves. The
 * look is a member here and goes before the base destructor runs, so this destructor detaches it
 * first.
 */
#include "grid/QvGridStepLock.h"

QvGridStepLock::QvGridStepLock()
    : QvGridToggleRow ("lock", "grid_lockstep", -1, false,
                       "Step Lock: sets the lock on/off of this step. if lock is active, it will ignore randomize/setall/dup. Press&hold Shift key > changes all step values")
{
    const auto& colours = *palette;
    styleButtons (look.get(), { colours[QvColourPalette::light], colours[QvColourPalette::controlBackground],
                                colours[QvColourPalette::pitchTrack], colours[QvColourPalette::controlBackground] });
}

QvGridStepLock::~QvGridStepLock()
{
    releaseButtonLooks();
}
