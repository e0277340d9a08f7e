#include "fxpanels/QvFxPanel_Convo.h"

QvFxPanel_Convo::QvFxPanel_Convo()
    : QvFxPanelBase ({}, {})
{
}

QvFxPanel_Convo::~QvFxPanel_Convo() = default;
