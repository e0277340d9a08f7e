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

private:
    void timerCallback() override;

    std::function<void()> callback;
};
