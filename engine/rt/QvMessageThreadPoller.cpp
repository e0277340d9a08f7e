#include "engine/rt/QvMessageThreadPoller.h"

QvMessageThreadPoller::~QvMessageThreadPoller()
{
    stopTimer();
}

void QvMessageThreadPoller::add (std::function<void()> poll)
{
    polls.push_back (std::move (poll));
}

void QvMessageThreadPoller::start()
{
    startTimer (intervalMs);
}

void QvMessageThreadPoller::stop()
{
    stopTimer();
}

void QvMessageThreadPoller::timerCallback()
{
    for (auto& poll : polls)
        poll();
}

bool QvMessageThreadPoller::isThisTheMessageThread() noexcept
{
    // The message thread's ID is read without JUCE's lock, as JUCE's own assertions read it. It
    // changes only when a host moves JUCE's message loop onto a thread of its own (JUCE stops its
    // own loop first), never onto an audio thread, so an audio thread always reads "no".
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager != nullptr && manager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}
