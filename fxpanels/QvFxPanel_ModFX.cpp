#include "fxpanels/QvFxPanel_ModFX.h"

QvFxPanel_ModFX::QvFxPanel_ModFX()
    : QvFxPanelBase ("comb", { "fx_comb_onoff", "fx_comb_rate", "fx_comb_dep", "fx_comb_del", "fx_comb_fb",
                               "fx_comb_wave", "fx_comb_wid", "fx_comb_fbp", "fx_comb_dw" })
{
}

QvFxPanel_ModFX::~QvFxPanel_ModFX() = default;
