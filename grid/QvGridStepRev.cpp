/*
 * Configures a toggle row that paints its buttons; on and off share the text colour, and the off
 * background is a brightened form of the on background.
 */
#include "grid/QvGridStepRev.h"

QvGridStepRev::QvGridStepRev()
    : QvGridToggleRow ("rev", "grid_revstep", 4, true,
                       "Step Reverse :toggles the reverse playback switch of this step. Press&hold Shift key > changes all step values")
{
    const auto& colours = *palette;
    const auto background = colours[QvColourPalette::controlBackground];
    const auto text = colours[QvColourPalette::light];
    styleButtons (look.get(), { background, background.brighter (1.05f), text, text });
}

QvGridStepRev::~QvGridStepRev()
{
    releaseButtonLooks();
}
