#pragma once
#include "laf/QvTrenzo_GuiBase.h"

/** The preset bar at the top of the editor. For now an empty panel on the editor's background;
    the preset name, its menu, save, undo and the plug-in menu come with the preset bar. */
class QvPluginMenuPanel : public QvTrenzo_GuiBase
{
public:
    QvPluginMenuPanel();
    ~QvPluginMenuPanel() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvPluginMenuPanel)
};
