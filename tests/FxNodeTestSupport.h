#pragma once
// Small helpers shared by the effect tests: nodes set up as the effect engine sets them up, what
// the shared test bodies know of each node, and the measurements their impulse responses need.
#include "engine/fx/FloatParameter.h"
#include "engine/fx/QvCorvixProcBase.h"
#include "harness/BlockRunner.h"
#include "harness/SignalMeasure.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace qvfxtest
{
using Settings = std::vector<std::pair<juce::String, float>>;
using qvtest::SignalMeasure;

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
inline void prepare (QvCorvixProcBase& node, double rate, int blockSize, const Settings& settings = {})
{
    for (auto* parameter : node.getParameters())
        parameter->setValueNotifyingHost (parameter->getDefaultValue());

    for (const auto& [id, value] : settings)
        setControl (node, id, value);

    node.setPlayConfigDetails (2, 2, rate, blockSize);
    node.prepareToPlay (rate, blockSize);
}

template <typename NodeType>
std::unique_ptr<NodeType> prepareNode (std::unique_ptr<NodeType> node, double rate, int blockSize, const Settings& settings = {})
{
    prepare (*node, rate, blockSize, settings);
    return node;
}

template <typename NodeType>
std::unique_ptr<NodeType> makeNode (double rate, int blockSize, const Settings& settings = {})
{
    return prepareNode (std::make_unique<NodeType>(), rate, blockSize, settings);
}

// What the shared test bodies need to know of a node, found by the node's name.
struct NodeProfile
{
    const char* name;
    Settings active;                  // settings that make the node audibly work
    Settings jumps;                   // each jumps from its active value to this one on its own
    const char* dryWetId = nullptr;   // its dry/wet control, where it has one
    bool hasTails = false;            // comb, delay, reverb: a restart clears their tails
    bool resetKeepsState = false;     // drive: switching off and on keeps its filter states
    float clickFactor = 3.0f;
};

inline const std::vector<NodeProfile>& nodeProfiles()
{
    static const std::vector<NodeProfile> profiles {
        { "3 Band EQ",
          { { "fx_eq_logain", 0.8f }, { "fx_eq_midgain", 0.3f }, { "fx_eq_higain", 0.7f } },
          { { "fx_eq_logain", 0.0f }, { "fx_eq_midgain", 1.0f }, { "fx_eq_higain", 0.0f },
            { "fx_eq_lofreq", 1.0f }, { "fx_eq_midfreq", 0.0f }, { "fx_eq_hifreq", 1.0f } },
          nullptr, false, false,
          // New coefficients once per block kick the filter's output by that block's share of the
          // change: up to 3.4 times the signal's slope for the shelf's full swing, where a change
          // made at once steps by twenty times that.
          4.0f },
        { "Compressor",
          { { "fx_comp_thresh", 0.5f }, { "fx_comp_ratio", 0.6f }, { "fx_comp_gain", 0.3f } },
          { { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 1.0f }, { "fx_comp_gain", 1.0f },
            { "fx_comp_atk", 0.0f }, { "fx_comp_rel", 0.0f }, { "fx_comp_dw", 0.0f } },
          "fx_comp_dw" },
        { "Lofi",
          { { "fx_lofi_mode", 0.3333f }, { "fx_lofi_bit", 0.5f } },
          { { "fx_lofi_mode", 0.9999f }, { "fx_lofi_bit", 0.0f }, { "fx_lofi_gain", 1.0f },
            { "fx_lofi_hp", 1.0f }, { "fx_lofi_lp", 0.0f }, { "fx_lofi_dw", 0.0f } },
          "fx_lofi_dw" },
        { "Drive",
          { { "fx_drive_drive", 0.5f }, { "fx_drive_hp", 0.2f }, { "fx_drive_lp", 0.8f } },
          { { "fx_drive_drive", 1.0f }, { "fx_drive_dw", 0.0f }, { "fx_drive_hp", 1.0f }, { "fx_drive_lp", 0.0f } },
          "fx_drive_dw", false, true },
        // Time changes glide and bend the pitch; a moderate change keeps that within the factor.
        // The comb's wave switch and the reverb's pre-delay apply at once by design and stay out.
        { "Comb",
          { { "fx_comb_dw", 0.5f }, { "fx_comb_fb", 0.5f }, { "fx_comb_wid", 1.0f } },
          { { "fx_comb_rate", 1.0f }, { "fx_comb_dep", 1.0f }, { "fx_comb_wid", 0.0f }, { "fx_comb_del", 0.0f },
            { "fx_comb_fb", 1.0f }, { "fx_comb_fbp", 1.0f }, { "fx_comb_dw", 0.0f } },
          "fx_comb_dw", true },
        { "Delay",
          { { "fx_delay_mix", 0.5f }, { "fx_delay_fb", 0.5f }, { "fx_delay_timel", 0.2f }, { "fx_delay_timer", 0.25f } },
          { { "fx_delay_timel", 0.3f }, { "fx_delay_timelsync", 1.0f }, { "fx_delay_fb", 1.0f }, { "fx_delay_fbx", 1.0f },
            { "fx_delay_hp", 1.0f }, { "fx_delay_lp", 0.0f }, { "fx_delay_gain", 1.0f }, { "fx_delay_mix", 0.0f } },
          "fx_delay_mix", true },
        { "Reverb",
          { { "fx_rev_mix", 0.5f }, { "fx_rev_dec", 0.7f } },
          { { "fx_rev_dec", 1.0f }, { "fx_rev_damp", 1.0f }, { "fx_rev_gain", 1.0f }, { "fx_rev_mix", 0.0f } },
          "fx_rev_mix", true },
    };

    return profiles;
}

inline const NodeProfile* findProfile (const juce::String& nodeName)
{
    for (const auto& profile : nodeProfiles())
        if (nodeName == profile.name)
            return &profile;

    return nullptr;
}

// nullptr, with a failure, for a node no profile describes.
inline const NodeProfile* profileFor (const juce::String& nodeName)
{
    const auto* profile = findProfile (nodeName);

    if (profile == nullptr)
        ADD_FAILURE() << "no test profile for the node " << nodeName;

    return profile;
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

} // namespace qvfxtest
