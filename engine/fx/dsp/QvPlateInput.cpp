/*
 * Runs the mono input in place through the pre-delay, the low-pass and then the diffusers in
 * series, after prepare has sized them for the rate. preDelayRingClear records whether the
 * pre-delay ring may hold old samples, so a block without pre-delay need not clear it again.
 */
#include "engine/fx/dsp/QvPlateInput.h"

#include "engine/fx/dsp/expSkew20.h"

void QvPlateInput::prepare (double newSampleRate)
{
    bandwidthFilter.prepare (newSampleRate);
    sampleRate = (float) newSampleRate;

    preDelayLine.prepare (newSampleRate);
    preDelayRingClear = true;
    preDelayRamp.prepare (0);

    for (size_t i = 0; i < diffusers.size(); ++i)
    {
        diffusers[i].g = diffuserCoefficients[i];
        // The length is passed in seconds, so dividing by the rate here cancels the rate: 142
        // samples stay 142.
        diffusers[i].prepare (newSampleRate, diffuserLengths[i] / newSampleRate);
    }
}

void QvPlateInput::clear() noexcept
{
    preDelayLine.clear();
    preDelayRingClear = true;
    bandwidthFilter.reset();

    for (auto& diffuser : diffusers)
        diffuser.clear();
}

void QvPlateInput::process (float* samples, int numSamples) noexcept
{
    preDelayRamp.takeOverTarget();
    const auto p = preDelayRamp.getNextValue();
    // Truncated to whole samples, so anything under one sample counts as no pre-delay.
    preDelayLine.setDelay ((int) (expSkew20 (p) * 0.5f * sampleRate));

    if (preDelayLine.getDelay() == 0)
    {
        // Without a pre-delay the ring is bypassed; it is emptied once, when the delay goes to 0,
        // so that a later pre-delay starts from silence.
        if (! preDelayRingClear)
        {
            preDelayLine.clear();
            preDelayRingClear = true;
        }
    }
    else
    {
        preDelayRingClear = false;
        preDelayLine.process (samples, numSamples);
    }

    float* channels[] = { samples };
    // Wraps the caller's samples without copying, so the filter writes straight into them.
    juce::dsp::AudioBlock<float> mono (channels, 1, (size_t) numSamples);
    bandwidthFilter.processLowPass (mono);

    for (auto& diffuser : diffusers)
        diffuser.process (samples, numSamples);
}
