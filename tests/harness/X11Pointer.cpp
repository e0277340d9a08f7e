#include "X11Pointer.h"

#include "MessagePump.h"

#if defined(__linux__)
 #include <cstdlib>
 #include <dlfcn.h>
#endif

namespace qvtest
{
namespace
{
/** Counts the mouse events JUCE dispatches to a window and the components inside it while it lives. */
class DispatchedPointerEvents : private juce::MouseListener
{
public:
    explicit DispatchedPointerEvents (juce::Component& w) : window (&w) { w.addMouseListener (this, true); }

    ~DispatchedPointerEvents() override
    {
        if (window != nullptr)
            window->removeMouseListener (this);
    }

    /** Pumps until the condition holds; false when it never did or the window went first. */
    bool waitFor (const std::function<bool()>& condition)
    {
        return MessagePump::pumpUntil ([&] { return condition() || window == nullptr; }, MessagePump::eventBoundMs) && condition();
    }

    int moves = 0, downs = 0, ups = 0, wheels = 0;
    juce::Point<int> lastPosition;

private:
    void moved (const juce::MouseEvent& e)
    {
        ++moves;
        lastPosition = e.getScreenPosition();
    }

    // A window mapped under the pointer gets an enter at the pointer's place rather than a move.
    void mouseEnter (const juce::MouseEvent& e) override { moved (e); }
    void mouseMove (const juce::MouseEvent& e) override { moved (e); }
    void mouseDrag (const juce::MouseEvent& e) override { moved (e); }
    void mouseDown (const juce::MouseEvent&) override { ++downs; }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheels; }

    juce::Component::SafePointer<juce::Component> window;
};
} // namespace

bool X11Pointer::moveTo (juce::Point<int> p, juce::Component& window)
{
    if (! isAvailable())
        return false;

    DispatchedPointerEvents events (window);
    if (juce::Desktop::getMousePosition() == p)
    {
        // The server makes no event for a move that goes nowhere; what it sent before is taken.
        MessagePump::dispatchPending();
        return true;
    }

    fakeMove (p);
    return events.waitFor ([&] { return events.moves > 0 && events.lastPosition == p; });
}

bool X11Pointer::press (juce::Component& window)   { return leftButton (window, true); }
bool X11Pointer::release (juce::Component& window) { return leftButton (window, false); }

bool X11Pointer::leftButton (juce::Component& window, bool down)
{
    if (! isAvailable())
        return false;

    DispatchedPointerEvents events (window);
    fakeButtonEvent (1, down);
    return events.waitFor ([&] { return (down ? events.downs : events.ups) > 0; });
}

bool X11Pointer::click (juce::Point<int> p, juce::Component& window)
{
    juce::Component::SafePointer<juce::Component> alive (&window);
    // The release may close the window (a popup's choice), so it is not touched after.
    return moveTo (p, window) && press (window) && alive != nullptr && release (*alive);
}

bool X11Pointer::wheel (int notches, juce::Component& window)
{
    if (! isAvailable())
        return false;

    DispatchedPointerEvents events (window);
    // X reports each wheel click as a press and release of button 4 (up) or 5 (down).
    const auto button = notches < 0 ? 4u : 5u;
    for (int i = 0; i < std::abs (notches); ++i)
    {
        fakeButtonEvent (button, true);
        fakeButtonEvent (button, false);
    }
    return events.waitFor ([&] { return events.wheels >= std::abs (notches); });
}

void X11Pointer::moveTo (juce::Point<int> p)
{
    if (isAvailable())
        fakeMove (p);
}

void X11Pointer::click (juce::Point<int> p)
{
    if (! isAvailable())
        return;
    fakeMove (p);
    fakeButtonEvent (1, true);
    fakeButtonEvent (1, false);
}

#if defined(__linux__)
X11Pointer::X11Pointer()
{
    const auto* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == 0)
        return;

    x11 = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    xtst = dlopen ("libXtst.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr || xtst == nullptr)
        return;

    using OpenDisplay = void* (*) (const char*);
    auto open = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    xSync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));
    fakeMotion = reinterpret_cast<FakeMotion> (dlsym (xtst, "XTestFakeMotionEvent"));
    fakeButton = reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent"));
    if (open != nullptr && xSync != nullptr)
        display = open (nullptr);
}

X11Pointer::~X11Pointer()
{
    using CloseDisplay = int (*) (void*);
    if (display != nullptr)
        if (auto close = reinterpret_cast<CloseDisplay> (dlsym (x11, "XCloseDisplay")))
            close (display);
    if (xtst != nullptr)
        dlclose (xtst);
    if (x11 != nullptr)
        dlclose (x11);
}

void X11Pointer::fakeMove (juce::Point<int> p)
{
    // Screen -1: the screen the pointer is on.
    fakeMotion (display, -1, p.x, p.y, 0);
    sync();
}

void X11Pointer::fakeButtonEvent (unsigned int button, bool down)
{
    fakeButton (display, button, down ? 1 : 0, 0);
    sync();
}

void X11Pointer::sync()
{
    // A round trip: the server has made the event before the caller starts waiting for it.
    xSync (display, 0);
}
#else
X11Pointer::X11Pointer() = default;
X11Pointer::~X11Pointer() = default;
void X11Pointer::fakeMove (juce::Point<int>) {}
void X11Pointer::fakeButtonEvent (unsigned int, bool) {}
void X11Pointer::sync() {}
#endif
} // namespace qvtest
