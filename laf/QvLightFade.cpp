/*
 * Ends all of the animator's moves, fades a visible light to zero opacity in 10 ms and leaves it
 * hidden.
 */
#include "laf/QvLightFade.h"

namespace QvLightFade
{
void fadeOutAndHide (juce::ComponentAnimator& animator, juce::Component& light)
{
    // Passing true puts moving components at their destinations, so the bounds read below are
    // final.
    animator.cancelAllAnimations (true);
    if (light.isVisible())
    {
        const auto hasDisplay = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
        animator.animateComponent (&light, light.getBounds(), 0.0f, 10, hasDisplay, 1.0, 1.0);
    }
    light.setVisible (false);
}
} // namespace QvLightFade
