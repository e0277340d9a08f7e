#pragma once
#include "ProcessorRig.h"
#include "WavFixtures.h"

namespace qvtest
{
/** A ProcessorRig ready for the sequencer: a one-second sine (48 000 samples at 48 kHz) loaded and
    handed to the voices with the transport stopped, then the transport playing from quarter note 0.
    The engine stays silent, and its sequencer still, until a sound exists. */
class SequencerRig : public ProcessorRig
{
public:
    explicit SequencerRig (double sampleRate = 48000.0, int maxBlockSize = 512, double bpm = 120.0);

private:
    WavFixtures fixtures;
};
} // namespace qvtest
