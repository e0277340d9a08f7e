#pragma once
#include "patterns/QvTrenzo_DupPanel.h"
#include "patterns/QvTrenzo_RndPanel.h"
#include "patterns/QvTrenzo_RotPanel.h"
#include "patterns/QvTrenzo_SetallPanel.h"

/** The pattern tools side by side: randomise, set all, rotate and duplicate. Built afresh each
    time the tools open, reading the randomise and rotate choices from `stepctrl`. */
class QvTrenzo_RndSetallRotDup : public QvTrenzo_GuiBase
{
public:
    explicit QvTrenzo_RndSetallRotDup (juce::AudioProcessorValueTreeState& state);
    ~QvTrenzo_RndSetallRotDup() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    juce::Array<juce::Rectangle<int>> panelAreas;
    QvTrenzo_RndPanel rndPanel;
    QvTrenzo_SetallPanel setallPanel;
    QvTrenzo_RotPanel rotPanel;
    QvTrenzo_DupPanel dupPanel;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_RndSetallRotDup)
};
