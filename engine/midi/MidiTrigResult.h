#pragma once

/** What one block's MIDI-trigger scan hands to the sequencer. */
struct MidiTrigResult
{
    int reserved = -1;
    int position = -1;   // sample of the last event that acted, -1 when none
    bool running = false;
    int mode = -1;       // -1 while MIDI triggering is off
};
