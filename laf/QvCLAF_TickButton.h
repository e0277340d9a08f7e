#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the footers' and tool panels' tick boxes: a rounded box with a tick and a medium
    text beside it. The host-sync box has a smaller box and text to fit its longer name. */
class QvCLAF_TickButton : public QvCLAF_Base
{
public:
    QvCLAF_TickButton();
    ~QvCLAF_TickButton() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down) override;
    void changeToggleButtonWidthToFitText (juce::ToggleButton& button) override;
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TickButton)
};
