/*
 * Hands a title, an accent slot and six captions to the inert panel.
 */
#include "fxpanels/QvFxPanel_Gate.h"

QvFxPanel_Gate::QvFxPanel_Gate()
    : QvFxPanel_Inert ("NOISE  GATE", QvColourPalette::fxGate, { "THRESH", "LP", "SMOOTH", "ATTACK", "HOLD", "RELEASE" }, true)
{
}

QvFxPanel_Gate::~QvFxPanel_Gate() = default;
