#include "engine/seq/SeqPatternRecord.h"

SeqPatternRecord::SeqPatternRecord()
{
    for (int step = 0; step < numSteps; ++step)
    {
        slice[(size_t) step] = 35;
        onOff[(size_t) step] = true;
        subDiv[(size_t) step] = 0;
        shape[(size_t) step] = 0;
        reverse[(size_t) step] = false;
        pitch[(size_t) step] = 48;
        probability[(size_t) step] = 1.0;
        attack[(size_t) step] = 0.0;
        gate[(size_t) step] = 1.0;
        level[(size_t) step] = 1.0;
    }
}

void SeqPatternRecord::copyValuesFrom (const SeqPatternRecord& other) noexcept
{
    seq_dir = other.seq_dir;
    seq_strt = other.seq_strt;
    seq_size = other.seq_size;
    seq_spd = other.seq_spd;
    slice = other.slice;
    onOff = other.onOff;
    subDiv = other.subDiv;
    shape = other.shape;
    reverse = other.reverse;
    pitch = other.pitch;
    probability = other.probability;
    attack = other.attack;
    gate = other.gate;
    level = other.level;
    groove_amt = other.groove_amt;
    acc_amt = other.acc_amt;
}
