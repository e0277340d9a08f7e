#include "MessagePump.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace juce
{
// Defined by JUCE's Linux message loop and declared in no public header; its own plug-in client
// declares it the same way. The public runDispatchLoopUntil() is compiled out unless modal loops
// are permitted.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace qvtest
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr auto idleSleep = std::chrono::milliseconds (1);

void checkMessageThread()
{
    // Dispatching from any other thread would run callbacks where the code under test doesn't expect them.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || ! manager->isThisTheMessageThread())
        throw std::logic_error ("MessagePump must run on the message thread after JUCE is initialised");
}
} // namespace

int MessagePump::dispatchPending (int maxRounds)
{
    checkMessageThread();

    int rounds = 0;

    while (rounds < maxRounds && juce::dispatchNextMessageOnSystemQueue (true))
        ++rounds;

    return rounds;
}

void MessagePump::pumpFor (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

void MessagePump::runFor (int milliseconds)
{
    checkMessageThread();

    const auto deadline = Clock::now() + std::chrono::milliseconds (milliseconds);

    // A message of its own just after the deadline: a quiet queue would otherwise keep the last
    // wait asleep for up to two seconds.
    juce::Timer::callAfterDelay (milliseconds + 2, [] {});

    while (Clock::now() < deadline)
        juce::dispatchNextMessageOnSystemQueue (false);
}

bool MessagePump::pumpPastTimers (int milliseconds)
{
    checkMessageThread();

    // JUCE's timer thread keeps its timers in the order they fall due and calls them in that order,
    // each countdown taken from the same last round: one started later with a longer interval is
    // called after every earlier one with a shorter interval.
    struct Marker : juce::Timer
    {
        void timerCallback() override
        {
            stopTimer();
            fired = true;
        }
        bool fired = false;
    } marker;

    marker.startTimer (milliseconds + 1);
    const auto fired = pumpUntil ([&marker] { return marker.fired; }, eventBoundMs);
    marker.stopTimer();
    dispatchPending();
    return fired;
}

bool MessagePump::pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    checkMessageThread();

    const auto deadline = Clock::now() + std::chrono::milliseconds (timeoutMilliseconds);

    for (;;)
    {
        if (condition())
            return true;

        if (Clock::now() >= deadline)
            return false;

        if (dispatchPending() == 0)
            std::this_thread::sleep_for (idleSleep);
    }
}
} // namespace qvtest

