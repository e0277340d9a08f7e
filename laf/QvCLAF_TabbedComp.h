#pragma once
#include "laf/QvCLAF_Base.h"

/** The look of the main panel's tab bar: tabs that touch without overlapping, the front tab flat
    in its colour and the others shaded darker downwards, text in the colours the bar or this look
    carries, and a thin shadow with an outline line along the bar's foot. One shared object per
    process (juce::SharedResourcePointer). */
class QvCLAF_TabbedComp : public QvCLAF_Base
{
public:
    QvCLAF_TabbedComp();
    ~QvCLAF_TabbedComp() override;

    int getTabButtonSpaceAroundImage() override;
    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton& button, int tabDepth) override;
    void drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabButtonText (juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver, bool isMouseDown) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;

private:
    juce::Colour textColourFor (juce::TabBarButton& button, bool isMouseOver, bool isMouseDown, bool alphaOnReplacement);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TabbedComp)
};
