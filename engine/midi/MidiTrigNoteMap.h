#pragma once
#include "engine/QvConstants.h"
#include "engine/midi/MidiTrigResult.h"
#include "engine/midi/MidiTrigStepQueue.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <array>

/** MIDI step triggering: note 48 toggles (mode 0) or gates (mode 1) the sequence, notes 60..75
    fire single steps (mode 2). The processor switches it from the message thread. */
class MidiTrigNoteMap
{
public:
    static constexpr int maxQueuedSteps = 5;

    MidiTrigNoteMap();

    /** Message thread. Changing either also stops a running sequence. */
    void setEnabled (bool on) noexcept { enabled.exchange (on); running = false; }
    void setMode (int newMode) noexcept { mode.exchange (newMode); running = false; }

    /** Audio thread: scans one block's MIDI into the result and the step queue; false when disabled
        or the block has no MIDI. */
    bool scan (const juce::MidiBuffer& midi, MidiTrigResult& result, MidiTrigStepQueue& queue) noexcept;

    std::atomic<bool> enabled { false };
    std::atomic<int> mode { 0 };
    std::atomic<bool> running { false };
    int controlNote = 48;
    std::array<int, qv::numSteps> stepNotes {};
};
