#pragma once
#include <juce_core/juce_core.h>

/** The one rule for a stored number from outside (state, effect-chain presets): a missing,
    non-numeric or non-finite value takes its default; anything else is limited to its range.

    For the parameters of the table the range and default come from the table, and the value is
    limited by the parameter's kind:
    - a value (a knob) to its range;
    - a switch (0..1 in whole steps) to 1 when above 0, else 0;
    - a mode selector (`fx_lofi_mode`) to the index of a mode button, truncated to 0..last. */
class QvParamClamp
{
public:
    enum class Kind
    {
        value,
        onOff,
        modeIndex
    };

    /** `stored` is void when missing; text, numbers and booleans are read as numbers. */
    static double number (const juce::var& stored, double defaultValue, double low, double high);

    /** The kind of the table's parameter `index`. */
    static Kind kindOf (int index);

    /** The value of the table's parameter `index` that `stored` gives: the value of a knob, 0 or 1
        for a switch, the button index for a mode selector. An index outside the table gives 0. */
    static double forParameter (int index, const juce::var& stored);
    static double forParameter (const juce::String& parameterId, const juce::var& stored);

    /** The last button index of a mode selector (3 for the lo-fi mode's four buttons). */
    static int lastModeIndex (int index);
};
