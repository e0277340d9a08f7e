#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace qvtest
{
class ProcessorRig;
class WavFixtures;

/** Heap operations and mutex locks inside the audio callbacks that countCallbacks ran. */
struct CallbackCounts
{
    std::size_t heapOperations = 0, locks = 0;
};

/** Plays the same 80 blocks from the transport's start (quarter note 0), four at a time on a
    thread of their own as a host's audio thread, and counts what processBlock did in them; between
    every four the message thread dispatches what is queued and runs `between` (an editor being
    used, say). Run it twice first to warm up: voices left sounding before change the synthesiser's
    locks of the first pass, and later passes play alike. */
CallbackCounts countCallbacks (ProcessorRig& rig, const std::function<void()>& between);

/** The two warm-up passes, then the counts with nothing between: what the audio callbacks do on
    their own, for an editor in use to match. */
CallbackCounts countQuietCallbacks (ProcessorRig& rig);
/** The instrument playing as the counts above expect it: a one-second 220 Hz tone cut at `starts`,
    every step playing the first slice, the transport running for a first 4096 samples. False
    when the tone did not load. */
bool startSlicePlayback (ProcessorRig& rig, const WavFixtures& fixtures, const std::vector<double>& starts);
} // namespace qvtest
