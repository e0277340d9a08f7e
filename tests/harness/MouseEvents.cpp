/*
 * Builds mouse events and calls the target's handlers directly and synchronously, so each handler
 * has returned before the next event is made. Delivery follows one pattern: join the held keys to
 * the buttons, set the global modifiers for the call, then invoke the handler with a freshly timed
 * event. Clicks and drags are composed from press, dragPath and release. Only moveOver goes
 * through a window's peer and leaves the choice of receiving component to JUCE.
 */
#include "harness/MouseEvents.h"

namespace qvtest
{
namespace
{
/** The keys held now (ScopedShiftHeld) joined to an event's buttons. */
juce::ModifierKeys withHeldKeys (juce::ModifierKeys buttons)
{
    // Buttons already in the global modifiers are stripped first, so only keys carry over: left
    // button with shift held gives left plus shift.
    return buttons.withFlags (juce::ModifierKeys::currentModifiers.withoutMouseButtons().getRawFlags());
}

/** currentModifiers as the event has them, for one call. */
class ModifiersDuringCall
{
public:
    // Must be a named local: an unnamed temporary would restore the old modifiers before the
    // handler ran.
    explicit ModifiersDuringCall (juce::ModifierKeys eventModifiers)
        : previous (juce::ModifierKeys::currentModifiers)
    {
        juce::ModifierKeys::currentModifiers = eventModifiers;
    }

    ~ModifiersDuringCall() { juce::ModifierKeys::currentModifiers = previous; }

private:
    juce::ModifierKeys previous;
};

juce::Time nextEventTime()
{
    // The slider drops a wheel event with the same time as the one before; give each its own.
    static juce::int64 last = 0;
    // Strictly increasing even if the clock stands still: with last at 1000 and the clock at 1000
    // the result is 1001, then 1002; once the clock reads 1010, it is 1010.
    last = juce::jmax (last + 1, juce::Time::currentTimeMillis());
    return juce::Time (last);
}
} // namespace

juce::MouseEvent MouseEvents::make (juce::Component& target, juce::Point<float> position,
                                    juce::ModifierKeys modifiers, int numClicks)
{
    const auto now = nextEventTime();
    // The mouse-down position and time are the event's own and the dragged flag is false, in drag
    // events too. A handler sees movement only by comparing positions between events, not through
    // the event's offset from its drag start.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, position, now, numClicks, false);
}

void MouseEvents::click (juce::Component& target, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    // The target must outlive its own mouseDown, since the release goes to the same reference.
    press (target, position, modifiers);
    release (target, position, modifiers);
}

void MouseEvents::rightClick (juce::Component& target)
{
    click (target, target.getLocalBounds().getCentre().toFloat(), juce::ModifierKeys::rightButtonModifier);
}

void MouseEvents::press (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    const auto mods = withHeldKeys (buttons);
    const ModifiersDuringCall during (mods);
    target.mouseDown (make (target, position, mods));
}

void MouseEvents::dragPath (juce::Component& target, const std::vector<juce::Point<float>>& path, juce::ModifierKeys buttons)
{
    const auto mods = withHeldKeys (buttons);
    const ModifiersDuringCall during (mods);
    for (auto point : path)
        target.mouseDrag (make (target, point, mods));
}

void MouseEvents::release (juce::Component& target, juce::Point<float> position, juce::ModifierKeys buttons)
{
    // JUCE's mouse-up event still names the button that went up; the current modifiers no longer do.
    const auto mods = withHeldKeys (buttons);
    const ModifiersDuringCall during (mods.withoutMouseButtons());
    target.mouseUp (make (target, position, mods));
}

void MouseEvents::drag (juce::Component& target, const std::vector<juce::Point<float>>& path, juce::ModifierKeys buttons)
{
    // An empty path has no front or back to press and release at, so nothing is delivered.
    if (path.empty())
        return;

    press (target, path.front(), buttons);
    // The first point is already the press. A path A, B, C gives down at A, drags at B and C, up
    // at C; a single point gives a press and release with no drag.
    dragPath (target, { path.begin() + 1, path.end() }, buttons);
    release (target, path.back(), buttons);
}

void MouseEvents::wheel (juce::Component& target, juce::Point<float> position, float deltaY)
{
    const auto mods = withHeldKeys ({});
    const ModifiersDuringCall during (mods);
    juce::MouseWheelDetails details;
    details.deltaX = 0.0f;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;
    target.mouseWheelMove (make (target, position, mods), details);
}

void MouseEvents::doubleClick (juce::Component& target, juce::Point<float> position)
{
    // JUCE's order: the first click, the second press and release, then the double click.
    click (target, position);
    const auto mods = withHeldKeys (juce::ModifierKeys::leftButtonModifier);
    {
        // The inner block puts the previous modifiers back before the release below sets its own,
        // which lack the button.
        const ModifiersDuringCall during (mods);
        target.mouseDown (make (target, position, mods, 2));
    }
    const ModifiersDuringCall during (mods.withoutMouseButtons());
    target.mouseUp (make (target, position, mods, 2));
    target.mouseDoubleClick (make (target, position, mods, 2));
}

void MouseEvents::enter (juce::Component& target)
{
    const auto mods = withHeldKeys ({});
    const ModifiersDuringCall during (mods);
    target.mouseEnter (make (target, target.getLocalBounds().getCentre().toFloat(), mods));
}

void MouseEvents::exit (juce::Component& target)
{
    const auto mods = withHeldKeys ({});
    const ModifiersDuringCall during (mods);
    // The position is still the target's centre, so a handler can't tell from it that the pointer
    // has left.
    target.mouseExit (make (target, target.getLocalBounds().getCentre().toFloat(), mods));
}

bool MouseEvents::moveOver (juce::Component& target)
{
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return false;

    // The peer expects coordinates relative to its own top-level component, so the target's centre
    // is converted from local ones.
    const auto position = peer->getComponent().getLocalPoint (&target, target.getLocalBounds().getCentre()).toFloat();
    // Empty modifiers make this a move with no button down. A true result means the window was
    // handed the move; a component lying over the target's centre would receive it instead.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys(),
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
    return true;
}
} // namespace qvtest
