#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** Mouse events made in code and handed straight to a component, without a display or a real
    mouse: the desktop's main mouse source carries them. */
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

    /** Moves the mouse over the middle of a component shown on the desktop, handed to its window
        as the window system hands a move; false when it is in no window. */
    static bool moveOver (juce::Component& target);
};
} // namespace qvtest
