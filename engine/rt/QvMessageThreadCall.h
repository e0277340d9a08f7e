#pragma once
#include <juce_events/juce_events.h>
#include <functional>

/** The message thread owns the state tree, its undo manager and every timer. A host may call in
    from a thread of its own (VST3 hosts on Linux restore and save state that way), so such entry
    points hand their work to the message thread and wait for it here.

    The wait is bounded: a host whose own message thread waits on the calling thread would
    otherwise deadlock. */
class QvMessageThreadCall
{
public:
    /** True when the calling thread may touch message-thread state directly: it is the message
        thread, it holds the message-manager lock, or there is no message manager at all. */
    static bool isOwnerThread();

    /** Runs `work` on the message thread (or at once, on the owner thread) and waits for it.
        Returns false when the message thread did not take it up within `waitMs`; `work` then has
        not run and never will, so it may refer to the caller's locals. */
    static bool runAndWait (const std::function<void()>& work, int waitMs);
};
