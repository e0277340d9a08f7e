/*
 * Swaps the process-wide current modifiers for a copy with Shift added; release() puts the saved
 * ones back once, and the destructor relies on it.
 */
#include "harness/ScopedShiftHeld.h"

namespace qvtest
{
ScopedShiftHeld::ScopedShiftHeld()
    : previous (juce::ModifierKeys::currentModifiers)
{
    juce::ModifierKeys::currentModifiers = previous.withFlags (juce::ModifierKeys::shiftModifier);
}

ScopedShiftHeld::~ScopedShiftHeld()
{
    release();
}

void ScopedShiftHeld::release()
{
    if (! held)
        return;

    held = false;
    juce::ModifierKeys::currentModifiers = previous;
}
} // namespace qvtest
