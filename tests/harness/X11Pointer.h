#pragma once
#include <juce_graphics/juce_graphics.h>

namespace qvtest
{
/** The X server's own pointer, moved and clicked through the XTEST extension, so that a module's
    window gets the same events a user's mouse gives it; no event is made up inside the module.
    libX11 and libXtst are opened at run time; without them or without DISPLAY, isAvailable() is
    false and nothing happens. Positions are in screen pixels. */
class X11Pointer
{
public:
    X11Pointer();
    ~X11Pointer();

    X11Pointer (const X11Pointer&) = delete;
    X11Pointer& operator= (const X11Pointer&) = delete;

    bool isAvailable() const noexcept { return display != nullptr && fakeMotion != nullptr && fakeButton != nullptr; }

    void moveTo (juce::Point<int> screenPosition);
    /** Moves there, then presses and lets go of the left button. */
    void click (juce::Point<int> screenPosition);
    /** The left button pressed or let go where the pointer is: between the two, the server holds
        it down, as a user's drag does. */
    void press();
    void release();
    /** Turns the wheel where the pointer is, `notches` clicks: down (the view scrolls on) when
        positive, up when negative. */
    void wheel (int notches);

private:
    using FakeMotion = int (*) (void*, int, int, int, unsigned long);
    using FakeButton = int (*) (void*, unsigned int, int, unsigned long);
    using Flush = int (*) (void*);

    void* x11 = nullptr;
    void* xtst = nullptr;
    void* display = nullptr;
    FakeMotion fakeMotion = nullptr;
    FakeButton fakeButton = nullptr;
    Flush flush = nullptr;
};
} // namespace qvtest
