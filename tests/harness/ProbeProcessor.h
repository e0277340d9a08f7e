#pragma once
#include "engine/QvInternalProcessor.h"
#include <vector>

namespace qvtest
{
/** A stand-in instrument that shows what a host handed it: each MIDI note-on writes its velocity
    (0..1) into every output channel at the event's sample, and each block's length and play-head
    position are recorded. Used to check the host simulation itself. */
class ProbeProcessor : public QvInternalProcessor
{
public:
    struct BlockRecord
    {
        int numSamples = 0;
        bool hasPosition = false;
        double ppq = 0.0;
        juce::int64 timeInSamples = 0;
        bool isPlaying = false;
    };

    ProbeProcessor();

    /** Makes processBlock allocate and free a little, as a faulty processor would. */
    void setAllocatesInProcess (bool shouldAllocate) noexcept { allocatesInProcess = shouldAllocate; }

    /** Blocks seen since prepareToPlay, up to a capacity reserved there. */
    const std::vector<BlockRecord>& getBlocks() const noexcept { return blocks; }
    int getNumPrepareCalls() const noexcept { return numPrepareCalls; }

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    const juce::String getName() const override { return "Probe"; }
    bool acceptsMidi() const override { return true; }

private:
    std::vector<BlockRecord> blocks;
    int numPrepareCalls = 0;
    bool allocatesInProcess = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProbeProcessor)
};
} // namespace qvtest
