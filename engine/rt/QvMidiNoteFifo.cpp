#include "engine/rt/QvMidiNoteFifo.h"

void QvMidiNoteFifo::push (const juce::MidiMessage& message) noexcept
{
    const auto releaseAll = message.isAllNotesOff() || message.isAllSoundOff();

    if (! releaseAll && ! message.isNoteOnOrOff())
        return;

    const auto scope = fifo.write (1);

    if (scope.blockSize1 <= 0)
        return;

    // A host's panic or transport stop must not leave keys shown down, whatever their channel.
    events[(size_t) scope.startIndex1] = releaseAll ? NoteEvent { 0, releaseAllNotes, 0.0f, false }
                                                    : NoteEvent { message.getChannel(), message.getNoteNumber(),
                                                                  message.getFloatVelocity(), message.isNoteOn() };
}

void QvMidiNoteFifo::drainInto (juce::MidiKeyboardState& state)
{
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
}
