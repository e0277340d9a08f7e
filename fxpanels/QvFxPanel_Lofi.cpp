/*
 * Gives the parameter-tree panel its tag and its IDs, in saved property order.
 */
#include "fxpanels/QvFxPanel_Lofi.h"

QvFxPanel_Lofi::QvFxPanel_Lofi()
    : QvFxPanel_ParameterTree ("lofi", { "fx_lofi_onoff", "fx_lofi_mode", "fx_lofi_bit", "fx_lofi_gain", "fx_lofi_hp",
                               "fx_lofi_lp", "fx_lofi_dw" })
{
}

QvFxPanel_Lofi::~QvFxPanel_Lofi() = default;
