/*
 * Hands a title, an accent slot and six captions to the inert panel, with the background fill off.
 */
#include "fxpanels/QvFxPanel_Convo.h"

QvFxPanel_Convo::QvFxPanel_Convo()
    : QvFxPanel_Inert ("CONVOLUTION", QvColourPalette::fxConvo, { "THRESH", "RATIO", "GAIN", "ATTACK", "RELEASE", "MIX" }, false)
{
}

QvFxPanel_Convo::~QvFxPanel_Convo() = default;
