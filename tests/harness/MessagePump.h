#pragma once
#include <juce_events/juce_events.h>
#include <functional>

namespace qvtest
{
/** Runs the JUCE message loop for a while on the calling thread, which must be the message thread.
    The one place the tests, the benchmark and the render host reach JUCE's message queue from.

    Modal loops are compiled out, so MessageManager::runDispatchLoopUntil is unavailable; this drains
    the Linux system queue directly. Timers fire from JUCE's timer thread posting messages, so the
    pump keeps polling with short sleeps until its deadline rather than stopping at the first empty
    queue. */
class MessagePump
{
public:
    /** How long a test waits for an event it expects: far beyond what any machine, however loaded,
        takes to deliver it, so that only a lost event ends the wait. */
    static constexpr int eventBoundMs = 60000;

    /** Dispatches messages and timer callbacks for the given time. */
    static void pumpFor (int milliseconds);

    /** Dispatches until the condition holds or the timeout passes; returns the condition's last value.
        The condition is checked first, so one already true returns at once. */
    static bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds);

    /** Dispatches until every timer started before the call with an interval of at most
        `milliseconds` has had its turn, and what those turns posted has been dispatched: a one-shot
        of the pump's own, started now with a longer interval, comes after them in JUCE's timer
        queue however late the machine runs. For a test that shows something does not happen: the
        turn that would have brought it has passed. False when the pump's own timer never came. */
    static bool pumpPastTimers (int milliseconds);

    /** Runs the loop for the given time as a host's message loop does: asleep until the next
        message rather than polling, so that the thread's CPU time is what the callbacks cost. */
    static void runFor (int milliseconds);

    /** Dispatches what is queued right now in at most maxRounds rounds (a round may run several
        queued messages), so that a callback that keeps reposting itself can't hang the caller;
        returns how many rounds did anything. */
    static int dispatchPending (int maxRounds = 10000);
};
} // namespace qvtest
