#include "fxpanels/QvFxPanel_Gate.h"

QvFxPanel_Gate::QvFxPanel_Gate()
    : QvFxPanelBase ({}, {})
{
}

QvFxPanel_Gate::~QvFxPanel_Gate() = default;
