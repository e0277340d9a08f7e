#pragma once
#include <juce_events/juce_events.h>
#include <functional>
#include <vector>

/** The one place where an instance's hand-overs from other threads reach the message thread. The
    audio thread may neither start timers nor write juce::Values, so it leaves values and flags in
    the real-time kit's slots, and every part that publishes them registers a poll here. One poller
    per processor instance keeps the order of the polls fixed and the latency one interval. */
class QvMessageThreadPoller : private juce::Timer
{
public:
    static constexpr int intervalMs = 5;

    QvMessageThreadPoller() = default;
    ~QvMessageThreadPoller() override;

    /** Polls run in the order they were added. Add them before start(), or on the message thread. */
    void add (std::function<void()> poll);

    /** Message thread: timers belong to it. */
    void start();

    /** Before the parts whose polls were added are destroyed. */
    void stop();

    /** True on JUCE's message thread. Unlike juce::MessageManager::existsAndIsCurrentThread(), which
        locks, this may be asked on the audio thread: code reached from any thread uses it to act at
        once on the message thread and to leave a flag for the poll elsewhere. */
    static bool isThisTheMessageThread() noexcept;

private:
    void timerCallback() override;

    std::vector<std::function<void()>> polls;
};
