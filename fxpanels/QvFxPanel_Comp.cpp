#include "fxpanels/QvFxPanel_Comp.h"

QvFxPanel_Comp::QvFxPanel_Comp()
    : QvFxPanelBase ("comp", { "fx_comp_onoff", "fx_comp_thresh", "fx_comp_ratio", "fx_comp_gain",
                               "fx_comp_atk", "fx_comp_rel", "fx_comp_dw" })
{
}

QvFxPanel_Comp::~QvFxPanel_Comp() = default;
