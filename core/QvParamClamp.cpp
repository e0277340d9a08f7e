/*
 * Turns a stored value of unknown type into a number a parameter can take. readNumber reports
 * anything unusable as NaN, and the callers turn that into the default before limiting the rest,
 * so a bad value is never mistaken for 0. Ranges and defaults come from one parameter table, built
 * on first use and shared by every call.
 */
#include "core/QvParamClamp.h"

#include "core/QvParamTable.h"
#include <cmath>

namespace
{
const QvParamTable& table()
{
    static const QvParamTable instance;
    return instance;
}

/** The number a stored value holds, or NaN when it holds none. */
double readNumber (const juce::var& stored)
{
    if (stored.isVoid() || stored.isUndefined() || stored.isObject() || stored.isArray() || stored.isBinaryData()
        || stored.isMethod())
        return std::nan ("");

    if (stored.isDouble() || stored.isInt() || stored.isInt64() || stored.isBool())
        return (double) stored;

    const auto text = stored.toString().trim();
    // getDoubleValue gives 0 for text such as "off", so a zero result is believed only when the
    // text has a 0 digit in it.
    const auto value = text.getDoubleValue();

    // Text that isn't a number would read as 0; a foreign value must not pass for a real one.
    if (value == 0.0 && ! text.containsAnyOf ("0"))
        return std::nan ("");

    return value;
}

int indexOfValue (const juce::NormalisableRange<float>& range, double value)
{
    // Counts whole intervals from the range's start; a range without an interval has no steps to
    // count and gives 0.
    return range.interval > 0.0f ? juce::roundToInt ((value - range.start) / range.interval) : 0;
}
} // namespace

double QvParamClamp::number (const juce::var& stored, double defaultValue, double low, double high)
{
    const auto value = readNumber (stored);
    return std::isfinite (value) ? juce::jlimit (low, high, value) : defaultValue;
}

QvParamClamp::Kind QvParamClamp::kindOf (int index)
{
    if (! juce::isPositiveAndBelow (index, QvParamTable::numParameters))
        return Kind::value;

    // Tested by ID before the range is looked at, since the range alone can't tell a selector from
    // a knob.
    if (table().getId (index) == "fx_lofi_mode")
        return Kind::modeIndex;

    const auto range = table().getRange (index);
    return range.start == 0.0f && range.end == 1.0f && range.interval == 1.0f ? Kind::onOff : Kind::value;
}

int QvParamClamp::lastModeIndex (int index)
{
    if (! juce::isPositiveAndBelow (index, QvParamTable::numParameters))
        return 0;

    const auto range = table().getRange (index);
    return indexOfValue (range, range.end);
}

double QvParamClamp::forParameter (int index, const juce::var& stored)
{
    if (! juce::isPositiveAndBelow (index, QvParamTable::numParameters))
        return 0.0;

    const auto range = table().getRange (index);
    const auto defaultValue = (double) table().getDefault (index);

    switch (kindOf (index))
    {
        case Kind::onOff:
            // Anything above 0 switches on: 0.3 gives 1, while -2 is limited to 0 and gives 0.
            return number (stored, defaultValue, range.start, range.end) > 0.0 ? 1.0 : 0.0;

        case Kind::modeIndex:
        {
            const auto last = lastModeIndex (index);
            const auto value = readNumber (stored);
            // The default is a parameter value and must be converted to a button index; a stored
            // number is taken as an index already. With last = 3, a stored 2.7 gives 2 and 9 gives
            // 3.
            if (! std::isfinite (value))
                return (double) juce::jlimit (0, last, indexOfValue (range, defaultValue));
            // Limited before the cast, so that no stored size can overflow it.
            return (double) (int) juce::jlimit (0.0, (double) last, value);
        }

        case Kind::value:
        default:
            return number (stored, defaultValue, range.start, range.end);
    }
}

double QvParamClamp::forParameter (const juce::String& parameterId, const juce::var& stored)
{
    return forParameter (table().indexOf (parameterId), stored);
}
