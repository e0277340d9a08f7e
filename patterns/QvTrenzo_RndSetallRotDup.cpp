#include "patterns/QvTrenzo_RndSetallRotDup.h"

QvTrenzo_RndSetallRotDup::QvTrenzo_RndSetallRotDup()
{
    addAndMakeVisible (rndPanel);
    addAndMakeVisible (rotPanel);
}

QvTrenzo_RndSetallRotDup::~QvTrenzo_RndSetallRotDup() = default;

void QvTrenzo_RndSetallRotDup::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}

void QvTrenzo_RndSetallRotDup::resized()
{
    const auto quarter = getWidth() / 4;
    rndPanel.setBounds (0, 0, quarter, getHeight());
    rotPanel.setBounds (2 * quarter, 0, quarter, getHeight());
}
