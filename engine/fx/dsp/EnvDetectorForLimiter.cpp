/*
 * Turns a time and a sample rate into a per-sample decay coefficient, recomputed whenever either
 * one is set.
 */
#include "engine/fx/dsp/EnvDetectorForLimiter.h"

#include <cmath>

EnvDetectorForLimiter::EnvDetectorForLimiter (float timeSeconds, float rate) noexcept
    : sampleRate (rate > 0.0f ? rate : 44100.0f),
      time (timeSeconds)
{
    // During construction this is always the one-pole form, also for derived followers.
    EnvDetectorForLimiter::update();
}

EnvDetectorForLimiter::~EnvDetectorForLimiter() = default;

void EnvDetectorForLimiter::setTime (float timeSeconds) noexcept
{
    time = timeSeconds;
    update();
}

float EnvDetectorForLimiter::getTime() const noexcept { return time; }

void EnvDetectorForLimiter::setSampleRate (float rate) noexcept
{
    sampleRate = rate;
    update();
}

float EnvDetectorForLimiter::getSampleRate() const noexcept { return sampleRate; }

void EnvDetectorForLimiter::update() noexcept
{
    // 0.01 s at 44100 Hz gives exp(-1 / 441), about 0.9977. A time of 0 gives exp(-infinity) = 0,
    // which is finite, so 0.97 is not used.
    const auto value = std::exp (-1.0 / ((double) time * (double) sampleRate));
    coefficient = std::isfinite (value) ? (float) value : 0.97f;
}
