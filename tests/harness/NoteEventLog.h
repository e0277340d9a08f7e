#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <vector>

namespace qvtest
{
/** The slice notes a sequencer wrote, block after block, with positions counted from the start of
    the run rather than of each block. */
class NoteEventLog
{
public:
    struct Event
    {
        juce::int64 sample;
        int note;
        int velocity;
        bool isOn;

        int step() const noexcept { return note & 15; }
    };

    /** Appends the note-ons and note-offs of one block that began at blockStart. */
    void append (const juce::MidiBuffer& block, juce::int64 blockStart);
    void clear() noexcept { events.clear(); }

    const std::vector<Event>& all() const noexcept { return events; }
    std::vector<Event> noteOns() const;
    std::vector<Event> noteOffs() const;

    /** Note-ons in [from, to). */
    std::vector<Event> noteOnsBetween (juce::int64 from, juce::int64 to) const;

    /** The played step (note & 15) of every note-on, in order. */
    std::vector<int> playedSteps() const;

    /** Sample of the first note-off of `note` at or after `from`; -1 when there is none. */
    juce::int64 noteOffAfter (int note, juce::int64 from) const;

private:
    std::vector<Event> events;
};
} // namespace qvtest
