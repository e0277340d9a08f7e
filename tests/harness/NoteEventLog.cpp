/*
 * Moves the notes of each MIDI block onto one sample clock for the whole run, then answers queries
 * by scanning the stored events. Events stay in the order they were appended, so "first" and "in
 * order" answers follow time only when blocks are appended in playing order. The queries return
 * copies, which a later append() or clear() leaves unchanged.
 */
#include "NoteEventLog.h"

namespace qvtest
{
void NoteEventLog::append (const juce::MidiBuffer& block, juce::int64 blockStart)
{
    for (const auto metadata : block)
    {
        const auto message = metadata.getMessage();

        // Passing true lets a note-on of velocity 0 through both tests. MIDI treats it as a
        // note-off, so it is stored with isOn false.
        if (message.isNoteOn (true) || message.isNoteOff (true))
            events.push_back ({ blockStart + metadata.samplePosition, message.getNoteNumber(),
                                (int) message.getVelocity(), message.isNoteOn (true) && message.getVelocity() > 0 });
    }
}

std::vector<NoteEventLog::Event> NoteEventLog::noteOns() const
{
    return noteOnsBetween (std::numeric_limits<juce::int64>::min(), std::numeric_limits<juce::int64>::max());
}

std::vector<NoteEventLog::Event> NoteEventLog::noteOffs() const
{
    std::vector<Event> result;

    for (const auto& e : events)
        if (! e.isOn)
            result.push_back (e);

    return result;
}

std::vector<NoteEventLog::Event> NoteEventLog::noteOnsBetween (juce::int64 from, juce::int64 to) const
{
    std::vector<Event> result;

    for (const auto& e : events)
        if (e.isOn && e.sample >= from && e.sample < to)
            result.push_back (e);

    return result;
}

std::vector<int> NoteEventLog::playedSteps() const
{
    std::vector<int> steps;

    for (const auto& e : events)
        if (e.isOn)
            steps.push_back (e.step());

    return steps;
}

juce::int64 NoteEventLog::noteOffAfter (int note, juce::int64 from) const
{
    for (const auto& e : events)
        if (! e.isOn && e.note == note && e.sample >= from)
            return e.sample;

    return -1;
}
} // namespace qvtest
