#include "X11Pointer.h"

#if defined(__linux__)
 #include <cstdlib>
 #include <dlfcn.h>
#endif

namespace qvtest
{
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
    flush = reinterpret_cast<Flush> (dlsym (x11, "XFlush"));
    fakeMotion = reinterpret_cast<FakeMotion> (dlsym (xtst, "XTestFakeMotionEvent"));
    fakeButton = reinterpret_cast<FakeButton> (dlsym (xtst, "XTestFakeButtonEvent"));
    if (open != nullptr && flush != nullptr)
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

void X11Pointer::moveTo (juce::Point<int> p)
{
    if (! isAvailable())
        return;
    // Screen -1: the screen the pointer is on.
    fakeMotion (display, -1, p.x, p.y, 0);
    flush (display);
}

void X11Pointer::click (juce::Point<int> p)
{
    moveTo (p);
    press();
    release();
}

void X11Pointer::press()
{
    if (! isAvailable())
        return;
    fakeButton (display, 1, 1, 0);
    flush (display);
}

void X11Pointer::release()
{
    if (! isAvailable())
        return;
    fakeButton (display, 1, 0, 0);
    flush (display);
}

void X11Pointer::wheel (int notches)
{
    if (! isAvailable())
        return;
    // X reports each wheel click as a press and release of button 4 (up) or 5 (down).
    const auto button = notches < 0 ? 4u : 5u;
    for (int i = 0; i < std::abs (notches); ++i)
    {
        fakeButton (display, button, 1, 0);
        fakeButton (display, button, 0, 0);
    }
    flush (display);
}
#else
X11Pointer::X11Pointer() = default;
X11Pointer::~X11Pointer() = default;
void X11Pointer::moveTo (juce::Point<int>) {}
void X11Pointer::click (juce::Point<int>) {}
void X11Pointer::press() {}
void X11Pointer::release() {}
void X11Pointer::wheel (int) {}
#endif
} // namespace qvtest
