#pragma once

namespace qvtest
{
/** Interns the window-manager atoms that JUCE looks up but never creates itself, and keeps a
    connection to the X server open while it lives so that they stay.

    JUCE only looks those atoms up ("if exists"), expecting a window manager to have made them. A
    bare Xvfb has none, so the first window JUCE opens sets a property named by atom 0 and X ends
    the program. Does nothing without DISPLAY or outside Linux; libX11 is opened at run time, as
    JUCE does. */
class X11AtomPreloader
{
public:
    X11AtomPreloader();
    ~X11AtomPreloader();

    X11AtomPreloader (const X11AtomPreloader&) = delete;
    X11AtomPreloader& operator= (const X11AtomPreloader&) = delete;

private:
    void* library = nullptr;
    void* display = nullptr;
};
} // namespace qvtest
