#include "editor/QvPluginMenuPanel.h"

QvPluginMenuPanel::QvPluginMenuPanel() = default;
QvPluginMenuPanel::~QvPluginMenuPanel() = default;

void QvPluginMenuPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorBackground]);
}
