#pragma once
#include "laf/QvTrenzo_GuiBase.h"

/** The tabbed main panel. For now an empty grey panel; the tabs and their pages come with the
    main panel. */
class QvTrenzo_MainPanel : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_MainPanel();
    ~QvTrenzo_MainPanel() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_MainPanel)
};
