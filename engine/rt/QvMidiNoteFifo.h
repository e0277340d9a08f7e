#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>
#include <atomic>

/** Carries note-on/off and all-notes-off events from the audio thread to the message thread without a lock, so the
    keyboard display's state is fed where locking is allowed. Events beyond its capacity are
    dropped: the display is informational. A drop is remembered, and the next drain releases every
    key, so a lost note-off can't leave a key shown down (a key still held shows again with its
    next note-on). */
class QvMidiNoteFifo
{
public:
    /** Audio thread: one MIDI event's bytes; anything but notes and releases is ignored. Reads the
        bytes in place, so no event (a long system-exclusive one included) is copied. */
    void push (const juce::uint8* data, int numBytes) noexcept;
    void push (const juce::MidiMessage& message) noexcept { push (message.getRawData(), message.getRawDataSize()); }

    /** Message thread: feeds the queued notes to the keyboard state. */
    void drainInto (juce::MidiKeyboardState& state);

    static constexpr int capacity = 1024;

private:
    struct NoteEvent { int channel, note; float velocity; bool on; };

    static constexpr int releaseAllNotes = -1;
    juce::AbstractFifo fifo { capacity };
    std::array<NoteEvent, capacity> events {};
    std::atomic<bool> overflowed { false };
};
