#pragma once
#include "patterns/QvTrenzo_RndPanel.h"
#include "patterns/QvTrenzo_RotPanel.h"

/** The pattern tools: random, set-all, rotate and duplicate side by side. For now the random and
    rotate tools are placeholders and set-all and duplicate are empty. */
class QvTrenzo_RndSetallRotDup : public QvTrenzo_GuiBase
{
public:
    QvTrenzo_RndSetallRotDup();
    ~QvTrenzo_RndSetallRotDup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    QvTrenzo_RndPanel rndPanel;
    QvTrenzo_RotPanel rotPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RndSetallRotDup)
};
