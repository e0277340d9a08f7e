#include "fxpanels/QvFxPanel_Reverb.h"

QvFxPanel_Reverb::QvFxPanel_Reverb()
    : QvFxPanelBase ("reverb", { "fx_rev_onoff", "fx_rev_pre", "fx_rev_dec", "fx_rev_damp", "fx_rev_gain",
                                 "fx_rev_mix" })
{
}

QvFxPanel_Reverb::~QvFxPanel_Reverb() = default;
