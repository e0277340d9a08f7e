/*
 * Lets a thread other than the message thread have a function run there; one atomic state, claimed
 * by compare-exchange, settles whether the callback or the timed-out caller wins, so the function
 * either finishes before the caller returns or never starts.
 */
#include "engine/rt/QvMessageThreadCall.h"
#include <atomic>

namespace
{
enum class CallState { queued, running, done, abandoned };

struct PostedCall : public juce::CallbackMessage
{
    explicit PostedCall (const std::function<void()>& w) : work (w) {}

    void messageCallback() override
    {
        auto expected = CallState::queued;

        if (! state.compare_exchange_strong (expected, CallState::running))
            return; // the caller gave up waiting and went on without us

        work();
        state = CallState::done;
        finished.signal();
    }

    // Only a reference to the caller's function, so it may be used only after queued has been
    // swapped for running, which keeps the caller waiting.
    const std::function<void()>& work;
    std::atomic<CallState> state { CallState::queued };
    juce::WaitableEvent finished;
};
} // namespace

bool QvMessageThreadCall::isOwnerThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread() || mm->currentThreadHasLockedMessageManager();
}

bool QvMessageThreadCall::runAndWait (const std::function<void()>& work, int waitMs)
{
    if (isOwnerThread())
    {
        work();
        return true;
    }

    // The message queue holds a reference of its own, so a callback that comes late still finds a
    // live state after the caller has left.
    const juce::ReferenceCountedObjectPtr<PostedCall> call (new PostedCall (work));

    if (! call->post())
        return false;

    if (call->finished.wait ((double) waitMs))
        return true;

    auto expected = CallState::queued;

    if (call->state.compare_exchange_strong (expected, CallState::abandoned))
        return false;

    // Already running on the message thread: it refers to our caller's data, so see it through.
    call->finished.wait (-1.0);
    return true;
}
