#include "editor/QvTrenzo_FooterPanelMain.h"

QvTrenzo_FooterPanelMain::QvTrenzo_FooterPanelMain() = default;
QvTrenzo_FooterPanelMain::~QvTrenzo_FooterPanelMain() = default;

void QvTrenzo_FooterPanelMain::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
