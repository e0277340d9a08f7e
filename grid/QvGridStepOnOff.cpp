/*
 * Configures a toggle row that paints its buttons, which therefore ignore the mouse; both states
 * share one text colour and differ only in background.
 */
#include "grid/QvGridStepOnOff.h"

QvGridStepOnOff::QvGridStepOnOff()
    : QvGridToggleRow ("onoff", "grid_onoffstep", 1, true,
                       "Step On/Off: sets the on/off state of this step. Press&hold Shift key > changes all step values")
{
    const auto background = (*palette)[QvColourPalette::controlBackground];
    styleButtons (look.get(), { background, background.brighter (1.1f), juce::Colour (0xff707070), juce::Colour (0xff707070) });
}

QvGridStepOnOff::~QvGridStepOnOff()
{
    releaseButtonLooks();
}
