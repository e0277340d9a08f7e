#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A label that shows the tooltip of whatever the mouse is over, polled on a timer; empty over
    anything without a tooltip or blocked by a modal window. The owner sets its look and colours. */
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    static constexpr int pollIntervalMs = 123;

    TooltipComponent();
    ~TooltipComponent() override;

    /** The text shown for a component: its tooltip, or empty for none. */
    virtual juce::String getTipFor (juce::Component* component);

    /** One poll of the mouse, as the timer runs it. */
    void timerCallback() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
