/*
 * Hosts the four tool panels in a row and gives them their bounds; only the randomise and rotate
 * panels are loaded from the state, during construction.
 */
#include "patterns/QvTrenzo_RndSetallRotDup.h"

#include "laf/QvLayout.h"

using QvLayout::part;

QvTrenzo_RndSetallRotDup::QvTrenzo_RndSetallRotDup (juce::AudioProcessorValueTreeState& state)
{
    addAndMakeVisible (rndPanel);
    rndPanel.loadFromState (state);
    addAndMakeVisible (setallPanel);
    addAndMakeVisible (rotPanel);
    rotPanel.loadFromState (state);
    addAndMakeVisible (dupPanel);
}

QvTrenzo_RndSetallRotDup::~QvTrenzo_RndSetallRotDup() = default;

void QvTrenzo_RndSetallRotDup::computeLayout()
{
    storeLayoutBounds();
    panelAreas.clearQuick();

    // The row is centred in the width less 4: a width of 1004 gives d = 1000, panels of 230, gaps
    // of 20 and a first x of (1000 - 60 - 920) / 2 = 10.
    const auto d = getWidth() - 4;
    const auto panelWidth = part (0.23f, d), gap = part (0.02f, d);
    auto x = (d - 3 * gap - 4 * panelWidth) / 2;

    for (int k = 0; k < 4; ++k)
    {
        panelAreas.add ({ x, 2, panelWidth, juce::jmax (0, getHeight() - 4) });
        x += panelWidth + gap;
    }
}

void QvTrenzo_RndSetallRotDup::resized()
{
    computeLayout();
    // Same order as panelAreas, left to right.
    const std::array<juce::Component*, 4> panels { &rndPanel, &setallPanel, &rotPanel, &dupPanel };
    for (int k = 0; k < 4; ++k)
        panels[(size_t) k]->setBounds (panelAreas[k]);
}

void QvTrenzo_RndSetallRotDup::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::controlBackground].darker (0.5f));
}
