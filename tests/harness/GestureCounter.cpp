/*
 * Counts parameter changes and gestures per index in three maps while registered as a listener on
 * the processor. Registration lasts from construction to destruction, so the processor must
 * outlive this object. An index gets an entry with its first event, which the increment takes from
 * 0 to 1.
 */
#include "harness/GestureCounter.h"

namespace qvtest
{
GestureCounter::GestureCounter (juce::AudioProcessor& processorToWatch)
    : processor (processorToWatch)
{
    processor.addListener (this);
}

GestureCounter::~GestureCounter()
{
    processor.removeListener (this);
}

int GestureCounter::find (const std::map<int, int>& counts, int index)
{
    // Uses find() because operator[] would insert a zero entry, and untouched parameters would
    // then show up in getAllBegins() and getAllEnds().
    const auto it = counts.find (index);
    return it == counts.end() ? 0 : it->second;
}

int GestureCounter::getBegins (int parameterIndex) const  { return find (begins, parameterIndex); }
int GestureCounter::getEnds (int parameterIndex) const    { return find (ends, parameterIndex); }
int GestureCounter::getChanges (int parameterIndex) const { return find (changes, parameterIndex); }

void GestureCounter::reset()
{
    begins.clear();
    ends.clear();
    changes.clear();
}

void GestureCounter::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float)
{
    ++changes[index];
}

void GestureCounter::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    ++begins[index];
}

void GestureCounter::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    ++ends[index];
}
} // namespace qvtest
