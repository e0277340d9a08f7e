#pragma once

/** What plays the sequencer's notes. A voice reads what the bank holds for its step when its note
    starts, so the notes written so far are played before each event of the sequence that may
    change the bank. */
class SeqNotePlayer
{
public:
    virtual ~SeqNotePlayer() = default;

    /** Plays the notes written so far, up to sample `end` of the block. */
    virtual void playNotesBefore (int end) = 0;
};
