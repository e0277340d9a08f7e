#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the effect-order toolbar: its background, its item buttons as glass lozenges, and
    its item labels with an arrow at each end to show they can be dragged. */
class QvCLAF_ToolbarButton : public QvCLAF_Base
{
public:
    QvCLAF_ToolbarButton();
    ~QvCLAF_ToolbarButton() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void paintToolbarBackground (juce::Graphics& g, int width, int height, juce::Toolbar& toolbar) override;
    void paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height, const juce::String& text,
                                  juce::ToolbarItemComponent& component) override;

    juce::Path arrowPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_ToolbarButton)
};
