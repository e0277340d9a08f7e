#pragma once
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

/** Carries note-on/off and all-notes-off events from the audio thread to the message thread without a lock, so the
    keyboard display's state is fed where locking is allowed. Events beyond its capacity are
    dropped: the display is informational. */
class QvMidiNoteFifo
{
public:
    /** Audio thread. */
    void push (const juce::MidiMessage& message) noexcept;
    /** Message thread: feeds the queued notes to the keyboard state. */
    void drainInto (juce::MidiKeyboardState& state);

private:
    struct NoteEvent { int channel, note; float velocity; bool on; };

    static constexpr int capacity = 1024;
    static constexpr int releaseAllNotes = -1;
    juce::AbstractFifo fifo { capacity };
    std::array<NoteEvent, capacity> events {};
};
