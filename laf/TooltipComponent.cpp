/*
 * Polls the main mouse source on a timer and copies the tip of the component beneath it into the
 * label's text.
 */
#include "laf/TooltipComponent.h"

TooltipComponent::TooltipComponent()
    : juce::Label ("tooltip", {})
{
    // Without a pointer that can hover, no polling is started here.
    if (juce::Desktop::getInstance().getMainMouseSource().canHover())
        startTimer (pollIntervalMs);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    if (component == nullptr || component->isCurrentlyBlockedByAnotherModalComponent())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        return client->getTooltip();

    return {};
}

void TooltipComponent::timerCallback()
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // A touch or pen source counts as nothing under the mouse, which clears the text.
    auto* under = source.isMouse() ? source.getComponentUnderMouse() : nullptr;
    setText (getTipFor (under), juce::dontSendNotification);
}
