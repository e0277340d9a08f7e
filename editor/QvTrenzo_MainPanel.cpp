#include "editor/QvTrenzo_MainPanel.h"

QvTrenzo_MainPanel::QvTrenzo_MainPanel() = default;
QvTrenzo_MainPanel::~QvTrenzo_MainPanel() = default;

void QvTrenzo_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
