#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** How the editor's moving lights (the arranger's playing column, the chainer light) leave their
    place before they move on. */
namespace QvLightFade
{
/** Finishes the animator's moves, fades a lit light out where it stands and hides it, so the
    animator shows it again wherever it is moved next. The fading copy is a snapshot made for a
    display; a process without one (a render host, the tests) fades the light itself, which the next
    move takes over at once all the same. */
void fadeOutAndHide (juce::ComponentAnimator& animator, juce::Component& light);
} // namespace QvLightFade
