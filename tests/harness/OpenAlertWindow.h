#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** The alert window JUCE shows modally now (a box or a question of the dialog seam), or null. */
juce::AlertWindow* openAlertWindow();
} // namespace qvtest
