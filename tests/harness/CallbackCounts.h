#pragma once
#include "ProcessorRig.h"

#include <cstddef>
#include <functional>

namespace qvtest
{
/** Heap operations and mutex locks inside the audio callbacks of the same 80 blocks from the
    transport's start, played four at a time on an audio thread of its own while the calling thread,
    the message thread, dispatches what is queued and does `between` after each four. */
struct CallbackCounts
{
    std::size_t heapOperations = 0, locks = 0;

    static CallbackCounts count (ProcessorRig& rig, const std::function<void()>& between);
};
} // namespace qvtest
