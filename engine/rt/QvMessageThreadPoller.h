#pragma once
#include <juce_events/juce_events.h>
#include <functional>

/** Runs a callback on the message thread at a fixed interval. The audio thread may neither start
    timers nor write juce::Values, so it raises atomic flags and this picks them up. */
class QvMessageThreadPoller : private juce::Timer
{
public:
    QvMessageThreadPoller (std::function<void()> callbackToRun, int intervalMs);
    ~QvMessageThreadPoller() override;

    /** True on JUCE's message thread. Unlike juce::MessageManager::existsAndIsCurrentThread(), which
        locks, this may be asked on the audio thread: code reached from any thread uses it to act at
        once on the message thread and to leave a flag for the poll elsewhere. */
    static bool isThisTheMessageThread() noexcept;

private:
    void timerCallback() override;

    std::function<void()> callback;
};
