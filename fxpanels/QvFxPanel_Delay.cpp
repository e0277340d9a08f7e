/*
 * Gives the parameter-tree panel its tag and IDs; the ID order is also the order of the properties
 * in a saved tree.
 */
#include "fxpanels/QvFxPanel_Delay.h"

QvFxPanel_Delay::QvFxPanel_Delay()
    : QvFxPanel_ParameterTree ("delay", { "fx_delay_onoff", "fx_delay_timel", "fx_delay_timer", "fx_delay_fb",
                                "fx_delay_hp", "fx_delay_lp", "fx_delay_gain", "fx_delay_timelsync",
                                "fx_delay_timersync", "fx_delay_fbx", "fx_delay_mix" })
{
}

QvFxPanel_Delay::~QvFxPanel_Delay() = default;
