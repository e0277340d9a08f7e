#include "fxpanels/QvFxPanel_EQ.h"

QvFxPanel_EQ::QvFxPanel_EQ()
    : QvFxPanelBase ("eq", { "fx_eq_onoff", "fx_eq_logain", "fx_eq_midgain", "fx_eq_higain", "fx_eq_lofreq",
                             "fx_eq_midfreq", "fx_eq_hifreq" })
{
}

QvFxPanel_EQ::~QvFxPanel_EQ() = default;
