#pragma once
#include <juce_core/juce_core.h>

#include <array>

namespace qvtest
{
/** A groove template as large as a file may be: one track at 960 ticks a quarter whose first bar
    holds several note-ons per step, followed by note-ons of one key without a single note-off up to
    the size asked for. The step offsets an import must find are kept beside it. */
class DenseGrooveMidi
{
public:
    struct Groove
    {
        juce::File file;
        std::array<double, 16> offsets {};   // in steps
        int numNoteOns = 0;
    };

    static Groove write (const juce::File& file, juce::int64 maximumBytes);
};
} // namespace qvtest
