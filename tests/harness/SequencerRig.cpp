/*
 * The transport starts only after the sine has loaded; a failed load throws, so a constructed rig
 * has its sound.
 */
#include "SequencerRig.h"

#include <stdexcept>

namespace qvtest
{
SequencerRig::SequencerRig (double sampleRate, int maxBlockSize, double bpm)
    : ProcessorRig (sampleRate, maxBlockSize, bpm)
{
    if (! load (fixtures.writeSine ("slices", 220.0, 1.0, sampleRate)))
        throw std::runtime_error ("the engine built no sound");

    playHead().setPlaying (true);
}
} // namespace qvtest
