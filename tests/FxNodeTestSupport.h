#pragma once
// Small helpers shared by the comb, delay, reverb and effect-chain tests: nodes set up as the
// effect engine sets them up, and the measurements their impulse responses need.
#include "engine/fx/FloatParameter.h"
#include "engine/fx/QvCorvixProcBase.h"
#include "harness/BlockRunner.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace qvfxtest
{
using Settings = std::vector<std::pair<juce::String, float>>;

inline FloatParameter* findParameter (QvCorvixProcBase& node, const juce::String& id)
{
    for (auto* parameter : node.getParameters())
        if (auto* floatParameter = dynamic_cast<FloatParameter*> (parameter))
            if (floatParameter->getNodeParameterId() == id)
                return floatParameter;

    return nullptr;
}

// The effect engine's road: the processor's 0-to-1 value, taken as a normalised value and snapped.
inline void setControl (QvCorvixProcBase& node, const juce::String& id, float value)
{
    if (auto* parameter = findParameter (node, id))
        parameter->setValueNotifyingHost (value);
    else
        ADD_FAILURE() << "no node parameter " << id;
}

// Every control at its default (the processor's default pass), then the settings, then prepared.
template <typename NodeType>
std::unique_ptr<NodeType> prepareNode (std::unique_ptr<NodeType> node, double rate, int blockSize, const Settings& settings = {})
{
    for (auto* parameter : node->getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    for (const auto& [id, value] : settings)
        setControl (*node, id, value);

    node->setPlayConfigDetails (2, 2, rate, blockSize);
    node->prepareToPlay (rate, blockSize);
    return node;
}

template <typename NodeType>
std::unique_ptr<NodeType> makeNode (double rate, int blockSize, const Settings& settings = {})
{
    return prepareNode (std::make_unique<NodeType>(), rate, blockSize, settings);
}

inline void run (QvCorvixProcBase& node, juce::AudioBuffer<float>& buffer, int blockSize, int start = 0, int length = -1)
{
    juce::MidiBuffer midi;
    qvtest::BlockRunner::run (buffer, start, length < 0 ? buffer.getNumSamples() - start : length, blockSize,
                              [&] (juce::dsp::AudioBlock<float>& block) { node.processAudioBlock (block, midi); });
}

// Silence through the node, so that ramps and glides started by preparing have settled.
inline void settle (QvCorvixProcBase& node, int numSamples, int blockSize)
{
    juce::AudioBuffer<float> silence (2, numSamples);
    silence.clear();
    run (node, silence, blockSize);
}

// Single-sample impulses on the given channels at `at`.
inline juce::AudioBuffer<float> impulse (int numSamples, int at, float left, float right)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    buffer.setSample (0, at, left);
    buffer.setSample (1, at, right);
    return buffer;
}

inline double sumOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double sum = 0.0;
    for (int i = start; i < end; ++i)
        sum += buffer.getSample (channel, i);
    return sum;
}

inline double energyOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double sum = 0.0;
    for (int i = start; i < end; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
    return sum;
}

// Where an echo of a single impulse sits, in samples, weighting each sample by its value: a
// fractional delay splits the impulse over two neighbours in proportion.
inline double centroidOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double weighted = 0.0, total = 0.0;
    for (int i = start; i < end; ++i)
    {
        weighted += (double) i * buffer.getSample (channel, i);
        total += buffer.getSample (channel, i);
    }
    return total != 0.0 ? weighted / total : -1.0;
}

// Every channel of `actual` equals `expected` to the bit over samples start..end (end -1: all).
inline ::testing::AssertionResult sameSamples (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected,
                                               int start = 0, int end = -1)
{
    if (end < 0)
        end = actual.getNumSamples();

    for (int channel = 0; channel < actual.getNumChannels(); ++channel)
        for (int i = start; i < end; ++i)
            if (actual.getSample (channel, i) != expected.getSample (channel, i))
                return ::testing::AssertionFailure() << "channel " << channel << ", sample " << i << ": "
                                                     << actual.getSample (channel, i) << " instead of "
                                                     << expected.getSample (channel, i);

    return ::testing::AssertionSuccess();
}

inline int firstAbove (const juce::AudioBuffer<float>& buffer, int channel, int start, float threshold)
{
    for (int i = start; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > threshold)
            return i;
    return -1;
}
} // namespace qvfxtest
