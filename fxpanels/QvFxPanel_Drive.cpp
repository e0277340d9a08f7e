#include "fxpanels/QvFxPanel_Drive.h"

QvFxPanel_Drive::QvFxPanel_Drive()
    : QvFxPanelBase ("drive", { "fx_drive_onoff", "fx_drive_drive", "fx_drive_dw", "fx_drive_hp", "fx_drive_lp" })
{
}

QvFxPanel_Drive::~QvFxPanel_Drive() = default;
