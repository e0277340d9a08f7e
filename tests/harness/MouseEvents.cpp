#include "harness/MouseEvents.h"

namespace qvtest
{
juce::MouseEvent MouseEvents::make (juce::Component& target, juce::Point<float> position,
                                    juce::ModifierKeys modifiers, int numClicks)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, position, now, numClicks, false);
}

void MouseEvents::click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    target.mouseDown (make (target, position, modifiers));
    target.mouseUp (make (target, position, modifiers.withoutMouseButtons()));
}

void MouseEvents::rightClick (juce::Component& target)
{
    click (target, target.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
}
bool MouseEvents::moveOver (juce::Component& target)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return false;

    const auto position = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
    return true;
}
} // namespace qvtest
