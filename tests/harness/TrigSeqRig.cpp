/*
 * Drives one sequencer block by block and gathers its notes on a single timeline. Each render
 * passes the block's input to the sequencer, which fills a shared note buffer, and the log files
 * those notes at the running position before it moves on. Slice points and parameters stay set
 * between blocks.
 */
#include "TrigSeqRig.h"
#include "SliceFixtures.h"

namespace qvtest
{
TrigSeqRig::TrigSeqRig (double sampleRate, int maxBlockSize, float bpm)
    : sequencer (chainerPosition, bank, slicePoints, currentPattern, shapeTable1, shapeTable2)
{
    sequencer.prepare ({ sampleRate, (juce::uint32) maxBlockSize, 2 });
    sequencer.setTempo (bpm);
    notes.ensureSize (4096);
}

void TrigSeqRig::setSlicePoints (const std::vector<double>& starts, double end)
{
    SliceFixtures::write (slicePoints.tree, starts, end);
}

void TrigSeqRig::setFamily (const juce::String& prefix, int count, float value)
{
    for (int k = 1; k <= count; ++k)
        set (prefix + juce::String (k), value);
}

int TrigSeqRig::render (int numSamples, const BlockInput& input)
{
    notes.clear();
    // The same input, trigger, queue and resync offset included, is passed for each block of a
    // longer run.
    const auto result = sequencer.renderSteps (notes, input.trigger, input.queue, input.playing, input.sampleLength,
                                               input.releaseSamples, input.resyncOffset, input.hold, input.midiPattern,
                                               input.midiPatternSample, numSamples);
    // Logged before the position advances, so a note at offset 10 of a second 512-sample block
    // lands at 522.
    log.append (notes, position);
    position += numSamples;
    return result;
}

void TrigSeqRig::renderFor (juce::int64 numSamples, int blockSize, const BlockInput& input)
{
    for (juce::int64 done = 0; done < numSamples;)
    {
        // The last block takes the remainder: 1000 samples in blocks of 512 render as 512 and 488.
        // A block size of 0 would never end the loop.
        const auto n = (int) juce::jmin ((juce::int64) blockSize, numSamples - done);
        render (n, input);
        done += n;
    }
}
} // namespace qvtest
