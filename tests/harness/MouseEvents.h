#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

namespace qvtest
{
/** Mouse events made in code and handed straight to a component's handlers, without a display or
    a real mouse: the desktop's main mouse source carries them. Nothing goes on the desktop.

    The functions that deliver an event also set juce::ModifierKeys::currentModifiers to the
    event's buttons and keys for the length of the call, as JUCE does while it dispatches one, so
    code that reads the current modifiers (rather than the event's) sees the same; keys held
    through ScopedShiftHeld are added to every event. */
class MouseEvents
{
public:
    /** An event at `position` (the target's coordinates) with the given buttons and keys. */
    static juce::MouseEvent make (juce::Component& target, juce::Point<float> position,
                                  juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                  int numClicks = 1);

    /** Down then up at the same point: a click, as the component sees one. */
    static void click (juce::Component& target, juce::Point<float> position,
                       juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier);

    /** A click in the middle of the target with the right button. */
    static void rightClick (juce::Component& target);

    /** A button pressed at `position`: mouseDown. */
    static void press (juce::Component& target, juce::Point<float> position,
                       juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** mouseDrag at each point in turn, with the button still held. */
    static void dragPath (juce::Component& target, const std::vector<juce::Point<float>>& path,
                          juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** The button let go at `position`: mouseUp (the event carries the released button, as JUCE's do). */
    static void release (juce::Component& target, juce::Point<float> position,
                         juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** Press, drag along the path, release at its last point. */
    static void drag (juce::Component& target, const std::vector<juce::Point<float>>& path,
                      juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** A wheel move of `deltaY` (a notch is about 0.1) over `position`; every call is a new event. */
    static void wheel (juce::Component& target, juce::Point<float> position, float deltaY);

    /** A click, then the second press and release followed by the double click, as JUCE delivers them. */
    static void doubleClick (juce::Component& target, juce::Point<float> position);

    /** The pointer entering (then leaving, for exit) the target without a button: mouseEnter / mouseExit. */
    static void enter (juce::Component& target);
    static void exit (juce::Component& target);

    /** Moves the mouse over the middle of a component shown on the desktop, handed to its window
        as the window system hands a move; false when it is in no window. */
    static bool moveOver (juce::Component& target);
};
} // namespace qvtest
