/*
 * Carries note events from a writer to a keyboard state through a ring of slots; other messages
 * are ignored, and a note that finds no room is dropped.
 */
#include "core/QvMidiNoteFifo.h"

void QvMidiNoteFifo::push (const juce::MidiMessage& message) noexcept
{
    if (! message.isNoteOnOrOff())
        return;

    const auto scope = fifo.write (1);

    if (scope.blockSize1 > 0)
        events[(size_t) scope.startIndex1] = { message.getChannel(), message.getNoteNumber(),
                                               message.getFloatVelocity(), message.isNoteOn() };
}

void QvMidiNoteFifo::drainInto (juce::MidiKeyboardState& state)
{
    const auto ready = fifo.getNumReady();
    // A wrapped read comes in two blocks, older first: 5 events from slot 6 of 8 are 6, 7, then 0,
    // 1, 2.
    const auto scope = fifo.read (ready);

    auto apply = [&] (int start, int count)
    {
        for (int i = start; i < start + count; ++i)
        {
            const auto& e = events[(size_t) i];
            if (e.on)
                state.noteOn (e.channel, e.note, e.velocity);
            else
                state.noteOff (e.channel, e.note, e.velocity);
        }
    };

    apply (scope.startIndex1, scope.blockSize1);
    apply (scope.startIndex2, scope.blockSize2);
}
