/*
 * Drives a rig through a fixed stretch of audio callbacks and reads the host's heap and lock
 * counts afterwards. Playback is started first, then two passes whose results are dropped settle
 * the voices, and a third gives the baseline. Each pass sets the play head back to the start and
 * resets the allocation counts, so passes can be compared.
 */
#include "harness/CallbackCounts.h"

#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <thread>

namespace qvtest
{
CallbackCounts countCallbacks (ProcessorRig& rig, const std::function<void()>& between)
{
    auto& host = rig.host();
    rig.playHead().setPositionPpq (0.0);
    host.resetAllocationCounts();
    host.setCountAllocations (true);

    for (int round = 0; round < 20; ++round)
    {
        std::thread audio ([&host]
        {
            juce::AudioBuffer<float> buffer (2, host.getMaxBlockSize());
            juce::MidiBuffer midi;
            for (int b = 0; b < 4; ++b)
                host.processOneBlock (buffer, midi);
        });
        // Joining first means the callbacks never overlap the message dispatch or `between`, which
        // keeps the order of work the same in each pass.
        audio.join();
        MessagePump::dispatchPending();
        between();
    }

    host.setCountAllocations (false);
    return { host.getAllocationCount() + host.getDeallocationCount(), host.getLockCount() };
}

CallbackCounts countQuietCallbacks (ProcessorRig& rig)
{
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        countCallbacks (rig, [] {});

    return countCallbacks (rig, [] {});
}
bool startSlicePlayback (ProcessorRig& rig, const WavFixtures& fixtures, const std::vector<double>& starts)
{
    if (! rig.load (fixtures.writeSine ("playing", 220.0, 1.0, 48000.0, 1, 0.9f)))
        return false;

    rig.setSlices (starts);
    rig.playSliceOnEveryStep (0);
    rig.playHead().setPlaying (true);
    rig.host().render (4096);
    return true;
}
} // namespace qvtest
