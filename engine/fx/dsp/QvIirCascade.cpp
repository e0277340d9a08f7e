/*
 * Runs filters of one order in series over one or two channels, in a single pass over the samples.
 * process checks the stages' orders and picks one of four run variants by channel count and
 * bypass. run copies coefficients and states into locals, takes each sample through the stages in
 * order, and writes the states back so that the next block continues where this one ended. New
 * coefficients therefore take effect at the next call.
 */
#include "engine/fx/dsp/QvIirCascade.h"

#include "engine/fx/dsp/QvLanes.h"

namespace
{
// One stage on a sample, or on both channels' samples as lanes: the same expressions in the same
// order as juce::dsp::IIR::Filter.
template <int order, typename Sample>
inline Sample stageStep (Sample input, Sample* lv, const Sample* c) noexcept
{
    // c holds b0, b1, a1 here and b0, b1, b2, a1, a2 for second order, all already divided by a0.
    if constexpr (order == 1)
    {
        const auto output = input * c[0] + lv[0];
        lv[0] = (input * c[1]) - (output * c[2]);
        return output;
    }
    else
    {
        const auto output = (input * c[0]) + lv[0];
        // lv[1] is read here before the next line overwrites it; swapping the two would feed this
        // sample's value in one sample early.
        lv[0] = (input * c[1]) - (output * c[3]) + lv[1];
        lv[1] = (input * c[2]) - (output * c[4]);
        return output;
    }
}
} // namespace

template <int numStages, int order>
QvIirCascade<numStages, order>::QvIirCascade()
{
    // Both sets pass the input through unchanged. They also fix each stage's order, which later
    // assignments have to keep.
    for (auto& stage : stages)
        stage = order == 1 ? new Coefficients (1.0f, 0.0f, 1.0f, 0.0f)
                           : new Coefficients (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
}

template <int numStages, int order>
void QvIirCascade<numStages, order>::reset() noexcept
{
    for (auto& channel : states)
        for (auto& stage : channel)
            for (auto& value : stage)
                value = 0.0f;
}

template <int numStages, int order>
void QvIirCascade<numStages, order>::process (juce::dsp::AudioBlock<float>& block, bool bypassed) noexcept
{
    // run reads 2 x order + 1 values from each stage. A first-order set holds 3, so reading 5 for
    // a second-order cascade would pass its end; on a mismatch the block is left unprocessed.
    for (const auto& stage : stages)
        if (stage->getFilterOrder() != (size_t) order)
        {
            jassertfalse;
            return;
        }

    const auto numChannels = block.getNumChannels();

    // Channels beyond the second are left untouched, and a block without channels does nothing.
    if (numChannels >= 2)
        bypassed ? run<2, true> (block) : run<2, false> (block);
    else if (numChannels == 1)
        bypassed ? run<1, true> (block) : run<1, false> (block);
}

template <int numStages, int order>
template <int numChannels, bool bypassed>
void QvIirCascade<numStages, order>::run (juce::dsp::AudioBlock<float>& block) noexcept
{
    constexpr int numCoefficients = 2 * order + 1;
    float c[stageCount][(size_t) numCoefficients];

    for (int s = 0; s < numStages; ++s)
        for (int k = 0; k < numCoefficients; ++k)
            c[s][k] = stages[(size_t) s]->getRawCoefficients()[k];

    // Local states cannot alias the audio data, so the compiler may keep them in registers across
    // sample writes.
    float state[(size_t) numChannels][stageCount][stateCount];

    for (int ch = 0; ch < numChannels; ++ch)
        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
                state[ch][s][k] = states[ch][s][k];

    float* data[(size_t) numChannels];

    for (int ch = 0; ch < numChannels; ++ch)
        data[ch] = block.getChannelPointer ((size_t) ch);

    const auto numSamples = block.getNumSamples();

    // Two channels run as two lanes of one vector, with half the instructions.
    if constexpr (numChannels == 2)
    {
        QvLanes coefficient[stageCount][(size_t) numCoefficients], lanes[stageCount][stateCount];

        for (int s = 0; s < numStages; ++s)
        {
            for (int k = 0; k < numCoefficients; ++k)
                coefficient[s][k] = qvLanes (c[s][k], c[s][k]);

            for (int k = 0; k < order; ++k)
                lanes[s][k] = qvLanes (state[0][s][k], state[1][s][k]);
        }

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto x = qvLanes (data[0][i], data[1][i]);
            const auto dry = x;

            // Bypassed, every stage's state still runs on the unfiltered input.
            for (int s = 0; s < numStages; ++s)
            {
                const auto output = stageStep<order> (x, lanes[s], coefficient[s]);
                x = bypassed ? dry : output;
            }

            data[0][i] = x[0];
            data[1][i] = x[1];
        }

        // Lane 0 returns to the first channel and lane 1 to the second, so a later mono call
        // continues from the first channel's states.
        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
                for (int ch = 0; ch < 2; ++ch)
                    state[ch][s][k] = lanes[s][k][ch];
    }
    else
    {
        for (size_t i = 0; i < numSamples; ++i)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                auto x = data[ch][i];
                const auto dry = x;

                for (int s = 0; s < numStages; ++s)
                {
                    const auto output = stageStep<order> (x, state[ch][s], c[s]);
                    x = bypassed ? dry : output;
                }

                data[ch][i] = x;
            }
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
            {
                // Snapped once per call, outside the sample loop, as a snap per sample could
                // change the output bits.
                auto value = state[ch][s][k];
                juce::dsp::util::snapToZero (value);
                states[ch][s][k] = value;
            }
}

// The EQ's three bells and shelf, and the tone filters' high-pass and low-pass.
template class QvIirCascade<3, 2>;
// The template bodies are in this source file, so any other combination of stage count and order
// needs its own instantiation here to link.
template class QvIirCascade<2, 1>;
