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
