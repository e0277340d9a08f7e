#include "engine/fx/dsp/QvIirCascade.h"

template <int numStages, int order>
QvIirCascade<numStages, order>::QvIirCascade()
{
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
    for (const auto& stage : stages)
        if (stage->getFilterOrder() != (size_t) order)
        {
            jassertfalse;
            return;
        }

    const auto numChannels = block.getNumChannels();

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

    float state[(size_t) numChannels][stageCount][stateCount];

    for (int ch = 0; ch < numChannels; ++ch)
        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
                state[ch][s][k] = states[ch][s][k];

    float* data[(size_t) numChannels];

    for (int ch = 0; ch < numChannels; ++ch)
        data[ch] = block.getChannelPointer ((size_t) ch);

    const auto numSamples = block.getNumSamples();

   #if defined (__GNUC__)
    // Two channels run as two lanes of one vector: every lane computes the scalar expressions
    // below, in the same order, with half the instructions. The other two lanes stay at 0.
    if constexpr (numChannels == 2)
    {
        using Lanes = float __attribute__ ((vector_size (16)));

        Lanes coefficient[stageCount][(size_t) numCoefficients], lanes[stageCount][stateCount];

        for (int s = 0; s < numStages; ++s)
        {
            for (int k = 0; k < numCoefficients; ++k)
                coefficient[s][k] = Lanes { c[s][k], c[s][k], 0.0f, 0.0f };

            for (int k = 0; k < order; ++k)
                lanes[s][k] = Lanes { state[0][s][k], state[1][s][k], 0.0f, 0.0f };
        }

        for (size_t i = 0; i < numSamples; ++i)
        {
            auto x = Lanes { data[0][i], data[1][i], 0.0f, 0.0f };
            const auto dry = x;

            for (int s = 0; s < numStages; ++s)
            {
                auto& lv = lanes[s];
                const auto* cs = coefficient[s];
                const auto input = x;

                if constexpr (order == 1)
                {
                    const auto output = input * cs[0] + lv[0];
                    lv[0] = (input * cs[1]) - (output * cs[2]);
                    x = output;
                }
                else
                {
                    const auto output = (input * cs[0]) + lv[0];
                    lv[0] = (input * cs[1]) - (output * cs[3]) + lv[1];
                    lv[1] = (input * cs[2]) - (output * cs[4]);
                    x = output;
                }

                if constexpr (bypassed)
                    x = dry;
            }

            data[0][i] = x[0];
            data[1][i] = x[1];
        }

        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
                for (int ch = 0; ch < 2; ++ch)
                    state[ch][s][k] = lanes[s][k][ch];
    }
    else
   #endif
    for (size_t i = 0; i < numSamples; ++i)
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto x = data[ch][i];
            const auto dry = x;

            for (int s = 0; s < numStages; ++s)
            {
                auto& lv = state[ch][s];
                const auto input = x;

                // The same expressions in the same order as juce::dsp::IIR::Filter.
                if constexpr (order == 1)
                {
                    const auto output = input * c[s][0] + lv[0];
                    lv[0] = (input * c[s][1]) - (output * c[s][2]);
                    x = output;
                }
                else
                {
                    const auto output = (input * c[s][0]) + lv[0];
                    lv[0] = (input * c[s][1]) - (output * c[s][3]) + lv[1];
                    lv[1] = (input * c[s][2]) - (output * c[s][4]);
                    x = output;
                }

                if constexpr (bypassed)
                    x = dry;
            }

            data[ch][i] = x;
        }
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int s = 0; s < numStages; ++s)
            for (int k = 0; k < order; ++k)
            {
                auto value = state[ch][s][k];
                juce::dsp::util::snapToZero (value);
                states[ch][s][k] = value;
            }
}

// The EQ's three bells and shelf, and the tone filters' high-pass and low-pass.
template class QvIirCascade<3, 2>;
template class QvIirCascade<2, 1>;
