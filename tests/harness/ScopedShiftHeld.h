#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** Holds Shift down for its lifetime: the current modifiers carry it, and every event made by
    MouseEvents adds it. Without a window (no peer) JUCE's real-time modifier query answers with
    the current modifiers, so code reading either sees Shift. The modifiers from before come back
    when it goes. */
class ScopedShiftHeld
{
public:
    ScopedShiftHeld();
    ~ScopedShiftHeld();

    /** Lets Shift go before the holder ends. */
    void release();

    ScopedShiftHeld (const ScopedShiftHeld&) = delete;
    ScopedShiftHeld& operator= (const ScopedShiftHeld&) = delete;

private:
    juce::ModifierKeys previous;
    bool held = true;
};
} // namespace qvtest
