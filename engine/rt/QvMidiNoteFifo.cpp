/*
 * Turns raw MIDI bytes into small note events on one thread and replays them in order into a
 * keyboard state on another. A push queues at most one event, or raises a flag when the queue is
 * full. A drain replays what is ready and then, if that flag was up, releases the keys.
 */
#include "engine/rt/QvMidiNoteFifo.h"

void QvMidiNoteFifo::push (const juce::uint8* data, int numBytes) noexcept
{
    if (data == nullptr || numBytes < 3)
        return;

    // A status byte of 0x93 gives type 0x90 and channel 4, as JUCE counts channels from 1.
    const auto type = data[0] & 0xf0;
    const auto channel = (data[0] & 0x0f) + 1;
    const auto isNote = type == 0x90 || type == 0x80;
    // A host's panic or transport stop must not leave keys shown down, whatever their channel.
    const auto releaseAll = type == 0xb0 && (data[1] == 123 || data[1] == 120);

    if (! isNote && ! releaseAll)
        return;

    // The event becomes readable when this scope object is destroyed on return, after the slot has
    // been filled in below.
    const auto scope = fifo.write (1);

    if (scope.blockSize1 <= 0)
    {
        overflowed.store (true, std::memory_order_release);
        return;
    }

    const auto velocity = (float) data[2] * (1.0f / 127.0f);
    // A note-on with velocity 0 is stored as a note-off, as MIDI defines it.
    events[(size_t) scope.startIndex1] = releaseAll ? NoteEvent { 0, releaseAllNotes, 0.0f, false }
                                                    : NoteEvent { channel, data[1] & 0x7f, velocity,
                                                                  type == 0x90 && data[2] > 0 };
}

void QvMidiNoteFifo::drainInto (juce::MidiKeyboardState& state)
{
    // Taken first: a drop after this point is released by the next drain.
    const auto dropped = overflowed.exchange (false, std::memory_order_acq_rel);

    const auto ready = fifo.getNumReady();
    const auto scope = fifo.read (ready);

    auto apply = [&] (int start, int count)
    {
        for (int i = start; i < start + count; ++i)
        {
            const auto& e = events[(size_t) i];
            if (e.note == releaseAllNotes)
                state.allNotesOff (0);
            else if (e.on)
                state.noteOn (e.channel, e.note, e.velocity);
            else
                state.noteOff (e.channel, e.note, e.velocity);
        }
    };

    apply (scope.startIndex1, scope.blockSize1);
    apply (scope.startIndex2, scope.blockSize2);

    // Comes after the replay, since the lost note-off may belong to a key pressed there; channel 0
    // stands for all channels.
    if (dropped)
        state.allNotesOff (0);
}
