#include "engine/rt/QvMessageThreadPoller.h"

QvMessageThreadPoller::QvMessageThreadPoller (std::function<void()> callbackToRun, int intervalMs)
    : callback (std::move (callbackToRun))
{
    startTimer (intervalMs);
}

QvMessageThreadPoller::~QvMessageThreadPoller()
{
    stopTimer();
}

void QvMessageThreadPoller::timerCallback()
{
    callback();
}

bool QvMessageThreadPoller::isThisTheMessageThread() noexcept
{
    // The message thread's ID is read without JUCE's lock, as JUCE's own assertions read it. It
    // changes only when a host moves JUCE's message loop onto a thread of its own (JUCE stops its
    // own loop first), never onto an audio thread, so an audio thread always reads "no".
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}
