#pragma once

/** What plays the sequencer's notes. A voice reads what the bank holds for its step when its note
    starts, so a block holding several step starts is written piece by piece, and the notes of each
    piece but the last are played before the next piece may change the bank. */
class SeqNotePlayer
{
public:
    virtual ~SeqNotePlayer() = default;

    /** Plays the notes written so far, up to sample `end` of the block. */
    virtual void playNotesBefore (int end) = 0;
};
