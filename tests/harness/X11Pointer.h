#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** The X server's own pointer, moved and clicked through the XTEST extension, so that a window gets
    the same events a user's mouse gives it; no event is made up inside the program.
    libX11 and libXtst are opened at run time; without them or without DISPLAY, isAvailable() is
    false and nothing happens. Positions are in screen pixels.

    The actions that name a window of this process wait, pumping the message loop, until JUCE has
    dispatched the event they make to that window or a component inside it, so that each move, press
    and release reaches the components on its own rather than in one batch with the next; they say
    whether it came (within a minute). A move to where the pointer already is makes no event: it
    dispatches what is pending and returns. */
class X11Pointer
{
public:
    X11Pointer();
    ~X11Pointer();

    X11Pointer (const X11Pointer&) = delete;
    X11Pointer& operator= (const X11Pointer&) = delete;

    bool isAvailable() const noexcept { return display != nullptr && fakeMotion != nullptr && fakeButton != nullptr; }

    bool moveTo (juce::Point<int> screenPosition, juce::Component& window);
    /** The left button pressed or let go where the pointer is: between the two, the server holds
        it down, as a user's drag does. */
    bool press (juce::Component& window);
    bool release (juce::Component& window);
    /** Moves there, then presses and lets go of the left button. */
    bool click (juce::Point<int> screenPosition, juce::Component& window);
    /** Turns the wheel where the pointer is, `notches` clicks: down (the view scrolls on) when
        positive, up when negative. */
    bool wheel (int notches, juce::Component& window);

    /** For windows this process's JUCE doesn't own (a loaded module's) or a place off every window:
        the server has taken the events when these return; whoever watches must wait for their effect. */
    void moveTo (juce::Point<int> screenPosition);
    void click (juce::Point<int> screenPosition);

private:
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);
    using Sync = int (*) (void*, int);

    bool leftButton (juce::Component& window, bool down);
    void fakeMove (juce::Point<int>);
    void fakeButtonEvent (unsigned int button, bool down);
    void sync();

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    FakeMotion fakeMotion = nullptr;
    FakeButton fakeButton = nullptr;
    Sync xSync = nullptr;
};
} // namespace qvtest
