#pragma once
#include "laf/QvTrenzo_GuiBase.h"

/** The footer under the main panel. For now an empty grey panel; its output, pattern and
    MIDI-trigger pages come with the footer. */
class QvTrenzo_FooterPanelMain : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_FooterPanelMain();
    ~QvTrenzo_FooterPanelMain() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_FooterPanelMain)
};
