/*
 * Reads a block's notes in time order and turns them into a running state, a start position and
 * queued steps. Later events overwrite the position, so the last one that acted decides it.
 */
#include "engine/midi/MidiTrigNoteMap.h"

MidiTrigNoteMap::MidiTrigNoteMap()
{
    // The notes must stay consecutive: scan tests only the first and last and takes the step from
    // the distance, so note 63 is step 3.
    for (int i = 0; i < (int) stepNotes.size(); ++i)
        stepNotes[(size_t) i] = 60 + i;
}

bool MidiTrigNoteMap::scan (const juce::MidiBuffer& midi, MidiTrigResult& result, MidiTrigStepQueue& queue) noexcept
{
    const auto isEnabled = enabled.load();
    const auto currentMode = mode.load();

    // Set before the early return, so mode and running are valid even for a block without MIDI.
    result.mode = isEnabled ? currentMode : -1;
    result.running = isEnabled && running.load();

    if (! isEnabled || midi.isEmpty())
        return false;

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes < 3)
            continue;

        // Masking off the low four bits drops the channel, so notes on every channel count.
        const auto status = data[0] & 0xf0;
        const int note = data[1];
        const int t = metadata.samplePosition;
        const auto noteOn = status == 0x90 && data[2] > 0;
        const auto noteOff = status == 0x80 || (status == 0x90 && data[2] == 0);

        if (noteOn)
        {
            if (note == controlNote && (currentMode == 0 || currentMode == 1))
            {
                running = currentMode == 0 ? ! running.load() : true;
                result.running = running;
                // Placed 10 samples early but not before the block: 64 gives 54, and 4 gives 0.
                result.position = juce::jmax (t - 10, 0);
            }
            else if (currentMode == 2 && note >= stepNotes.front() && note <= stepNotes.back())
            {
                result.running = true;
                result.position = juce::jmax (t - 1, 0);

                // A full queue drops the step, but the position and running state above still
                // report it.
                if (queue.size() < maxQueuedSteps)
                    queue.push (juce::jlimit (0, qv::numSteps - 1, note - stepNotes.front()));

                // A single step runs for this block's result only; the next scan starts out
                // stopped.
                running = false;
            }
        }
        else if (noteOff && note == controlNote && currentMode == 1)
        {
            running = false;
            result.running = false;
            result.position = t;
        }
    }

    return true;
}
