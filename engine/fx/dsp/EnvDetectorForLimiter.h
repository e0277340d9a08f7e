#pragma once

// One-pole coefficient holder of the limiter's envelope followers: the coefficient by which the
// gap between the envelope and its target shrinks per sample.
class EnvDetectorForLimiter
{
public:
    EnvDetectorForLimiter (float timeSeconds, float sampleRate) noexcept;
    virtual ~EnvDetectorForLimiter();

    virtual void setTime (float timeSeconds) noexcept;
    virtual float getTime() const noexcept;
    virtual void setSampleRate (float sampleRate) noexcept;
    virtual float getSampleRate() const noexcept;
    virtual void update() noexcept;      // exp(-1 / (time x rate)); 0.97 when that is not finite

    float getCoefficient() const noexcept { return coefficient; }

protected:
    float sampleRate = 44100.0f;
    float time = 0.0f;
    float coefficient = 0.0f;
};
