#include "engine/QvTrenzo_MainOutProc.h"

#include "engine/fx/dsp/QvRampLength.h"
#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

namespace
{
// Gain and level glide over 10 ms; the single-precision 0.01 gives 440 samples at 44.1 kHz.
constexpr float gainRampSeconds = 0.01f;

bool restsAtUnity (const juce::dsp::Gain<float>& gain) noexcept
{
    return ! gain.isSmoothing() && gain.getGainLinear() == 1.0f;
}
} // namespace

//==================================================================================================
void QvTrenzo_MainOutProc::WidthStage::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    widthRamp.prepare (QvRampLength::switchSteps (spec.sampleRate));
}

void QvTrenzo_MainOutProc::WidthStage::reset() noexcept {}

void QvTrenzo_MainOutProc::WidthStage::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto w = widthRamp.getNextValue();
    c0 = 1.0f / juce::jmax (2.0f, w + 1.0f);
    c1 = c0 * w;

    auto block = context.getOutputBlock();

    if (block.getNumChannels() != 2 || w == 1.0f)
        return;

    auto* left = block.getChannelPointer (0);
    auto* right = block.getChannelPointer (1);

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        const auto mid = c0 * (left[i] + right[i]);
        const auto side = c1 * (right[i] - left[i]);
        left[i] = mid - side;
        right[i] = mid + side;
    }
}

//==================================================================================================
QvTrenzo_MainOutProc::QvTrenzo_MainOutProc()
    : QvCorvixProcBase ("Main Output")
{
    nodeBlockSize = 10;

    for (auto* gain : { &stages.get<gainIndex>(), &stages.get<levelIndex>() })
    {
        gain->setRampDurationSeconds (gainRampSeconds);
        gain->setGainLinear (1.0f);
    }

    stages.setBypassed<limiterIndex> (true);
}

float QvTrenzo_MainOutProc::levelDecibelsForControl (float x) noexcept
{
    return 60.0f * std::pow (x, 0.4f) - 60.0f;
}

void QvTrenzo_MainOutProc::nodeParameterChanged (int parameterIndex, float value)
{
    switch (parameterIndex)
    {
        case widthParameter:    stages.get<widthIndex>().widthRamp.setTargetValue (juce::jlimit (0.0f, 1.99f, value)); break;
        case gainParameter:     pendingGain.store (juce::Decibels::decibelsToGain (value)); break;
        case levelParameter:    pendingLevel.store (juce::Decibels::decibelsToGain (levelDecibelsForControl (value))); break;
        case limiterParameter:  limiterOn.store (value > 0.0f); break;
        default:                break;
    }
}

int QvTrenzo_MainOutProc::outputParameterOf (const juce::String& parameterId)
{
    for (int i = 0; i < numOutputParameters; ++i)
        if (parameterId == parameterIds[i])
            return i;

    return -1;
}

void QvTrenzo_MainOutProc::takeOverSettings() noexcept
{
    stages.get<widthIndex>().widthRamp.takeOverTarget();
    stages.get<gainIndex>().setGainLinear (pendingGain.load());
    stages.get<levelIndex>().setGainLinear (pendingLevel.load());
    stages.setBypassed<limiterIndex> (! limiterOn.load());

    // A gain resting at exactly 1 leaves every sample as it is; at the defaults both rest there,
    // and skipping them saves two passes over the block.
    stages.setBypassed<gainIndex> (restsAtUnity (stages.get<gainIndex>()));
    stages.setBypassed<levelIndex> (restsAtUnity (stages.get<levelIndex>()));
}

//==================================================================================================
void QvTrenzo_MainOutProc::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    nodeSampleRate = sampleRate;
    nodeNumChannels = 2;
    nodeBlockSize = maximumExpectedSamplesPerBlock;

    // The stages prepare with the newest targets, and the gain ramps land on them.
    takeOverSettings();
    stages.prepare ({ sampleRate, (juce::uint32) juce::jmax (1, nodeBlockSize), (juce::uint32) nodeNumChannels });

    setPlayConfigDetails (2, 2, sampleRate, maximumExpectedSamplesPerBlock);
    setLatencySamples (stages.get<limiterIndex>().getHoldSamples());

    reset();
}

void QvTrenzo_MainOutProc::reset()
{
    stages.reset();
}

void QvTrenzo_MainOutProc::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    takeOverSettings();

    juce::dsp::AudioBlock<float> block (buffer);

    processInPieces (block, QvLimiter::maxChannels, stages.get<limiterIndex>().getMaxBlockSize(),
                     [this] (juce::dsp::AudioBlock<float>& piece)
    {
        stages.process (juce::dsp::ProcessContextReplacing<float> (piece));
    });

    // One NaN or infinity on the instrument's output breaks every effect after it on the host's
    // bus, whatever made it. The block goes silent, and the look-ahead delay and envelope that may
    // hold more of it start afresh.
    silenced = ! blockIsFinite (block);

    if (silenced)
    {
        block.clear();
        stages.reset();
    }
}
