#include "engine/QvTrenzo_MainOutProc.h"
#include "engine/fx/FloatParameter.h"
#include "engine/fx/QvFxNode_3BandEQ.h"
#include "engine/fx/QvFxNode_Comp.h"
#include "engine/fx/QvFxNode_Delay.h"
#include "engine/fx/QvFxNode_Drive.h"
#include "engine/fx/QvFxNode_Lofi.h"
#include "engine/fx/QvFxNode_ModFX.h"
#include "engine/fx/QvFxNode_Reverb.h"
#include "engine/fx/dsp/QvHighLowFilters.h"
#include "engine/fx/dsp/expSkew20.h"
#include "engine/fx/qvFxMainEngine.h"
#include "harness/AllocationCounter.h"
#include "harness/BlockRunner.h"
#include "harness/WavFixtures.h"
#include "FxNodeTestSupport.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
using qvtest::BlockRunner;
using qvtest::WavFixtures;
using NodeFactory = std::function<std::unique_ptr<QvCorvixProcBase>()>;
using qvfxtest::Settings;

template <typename NodeType>
NodeFactory factoryOf()
{
    return [] { return std::make_unique<NodeType>(); };
}

using qvfxtest::findParameter;
using qvfxtest::run;
using qvfxtest::setControl;

// A node as the chain holds it: every control at its default (the processor's default pass), then
// the given settings, then prepared.
std::unique_ptr<QvCorvixProcBase> makeNode (const NodeFactory& factory, double rate, int blockSize,
                                            const Settings& settings = {})
{
    return qvfxtest::prepareNode (factory(), rate, blockSize, settings);
}

float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    return buffer.getRMSLevel (channel, start, length);
}

float toDb (float gain) { return juce::Decibels::gainToDecibels (gain, -200.0f); }

// Records what reaches the node, to see the parameters' snapping.
struct ProbeNode : public QvCorvixProcBase
{
    ProbeNode()
    {
        addNodeParameter ("probe_unit", "Unit", 0.0f, 1.0f, 0.0f);
        addNodeParameter ("probe_mode", "Mode", 0.0f, 3.9999f, 0.0f);
    }

    void nodeParameterChanged (const juce::String& id, float value) override { received.push_back ({ id, value }); }
    void prepareToPlay (double rate, int blockSize) override { storePrepareDetails (rate, blockSize); }

    std::vector<std::pair<juce::String, float>> received;
};
} // namespace

//==================================================================================================
// Node base and node parameters

TEST (NodeParameters, ValuesReachTheNodeSnappedToHundredths)
{
    struct Case { int index; float processorValue, nodeValue; };

    for (const auto c : { Case { 0, 0.996f, 1.0f }, Case { 0, 0.994f, 0.99f }, Case { 0, 0.537f, 0.54f },
                          Case { 0, 0.004f, 0.0f }, Case { 0, 1.7f, 1.0f }, Case { 0, -0.3f, 0.0f },
                          Case { 1, 0.3333f, 1.33f }, Case { 1, 0.6666f, 2.67f }, Case { 1, 0.9999f, 3.9999f },
                          Case { 1, 0.0f, 0.0f } })
    {
        SCOPED_TRACE (juce::String (c.index) + ": " + juce::String (c.processorValue));
        ProbeNode node;
        node.getParameters()[c.index]->setValueNotifyingHost (c.processorValue);

        ASSERT_EQ (node.received.size(), 1u);
        EXPECT_EQ (node.received[0].first, c.index == 0 ? "probe_unit" : "probe_mode");
        EXPECT_NEAR (node.received[0].second, c.nodeValue, 1.0e-6f);
    }
}

TEST (NodeParameters, EverySetReachesTheNodeEvenWhenUnchanged)
{
    ProbeNode node;
    node.getParameters()[0]->setValueNotifyingHost (0.5f);
    node.getParameters()[0]->setValueNotifyingHost (0.5f);
    EXPECT_EQ (node.received.size(), 2u);
}

TEST (NodeParameters, BaseStartsWithItsDefaultsAndOnlyGrowsTheBlockSize)
{
    ProbeNode node;
    EXPECT_EQ (node.nodeSampleRate, 10000.0);
    EXPECT_EQ (node.nodeBlockSize, 512);
    EXPECT_EQ (node.nodeNumChannels, 2);
    EXPECT_EQ (node.nodeTempo, 120.0f);
    EXPECT_TRUE (node.getName().isEmpty());
    EXPECT_EQ (node.getTailLengthSeconds(), 0.0);

    node.setTempo (97.5f);
    EXPECT_EQ (node.nodeTempo, 97.5f);

    node.prepareToPlay (48000.0, 256);
    EXPECT_EQ (node.nodeBlockSize, 512);
    node.prepareToPlay (44100.0, 1024);
    EXPECT_EQ (node.nodeBlockSize, 1024);
    EXPECT_EQ (node.nodeSampleRate, 44100.0);
}

TEST (NodeParameters, NodeParameterIndicesMatchTheEffectEnginesIdLists)
{
    qvFxMainEngine engine;

    for (int n = 0; n < 4; ++n) // EQ, compressor, lo-fi, drive
    {
        auto* node = engine.effectChain.getNode (n);
        ASSERT_NE (node, nullptr);
        const auto& ids = engine.fxParamIds[(size_t) n];
        ASSERT_EQ (node->getParameters().size(), ids.size()) << node->getName();

        for (int i = 0; i < ids.size(); ++i)
        {
            auto* parameter = dynamic_cast<FloatParameter*> (node->getParameters()[i]);
            ASSERT_NE (parameter, nullptr);
            EXPECT_EQ (parameter->getNodeParameterId(), ids[i]);
        }
    }
}

TEST (NodeParameters, ExpSkew20HitsItsFigures)
{
    EXPECT_EQ (expSkew20 (0.0f), 0.0f);
    EXPECT_NEAR (expSkew20 (0.5f), 0.182744f, 2.0e-6f);
    EXPECT_NEAR (expSkew20 (1.0f), 0.99896f, 2.0e-5f);
}

//==================================================================================================
// Three-band EQ

TEST (ThreeBandEQ, IsTransparentAtNeutralGainsWhateverTheFrequencies)
{
    for (const auto frequency : { 0.0f, 0.37f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (frequency);
        auto eq = makeNode (factoryOf<QvFxNode_3BandEQ>(), 48000.0, 256,
                            { { "fx_eq_lofreq", frequency }, { "fx_eq_midfreq", 1.0f - frequency }, { "fx_eq_hifreq", frequency } });

        const auto input = WavFixtures::makeNoise (0.2, 48000.0, 11, 2, 0.8f);
        auto buffer = input;
        run (*eq, buffer, 256);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_NEAR (buffer.getSample (channel, i), input.getSample (channel, i), 1.0e-6f) << i;
    }
}

TEST (ThreeBandEQ, BandsReachTheirGainsAtTheirFrequencies)
{
    struct Case { const char* gainId; float gain; const char* frequencyId; float frequency; double probeHz; float expectedDb; };

    for (const auto c : { Case { "fx_eq_logain", 1.0f, "fx_eq_lofreq", 0.0f, 20.0, 14.0f },        // +14 dB bell at 20 Hz
                          Case { "fx_eq_logain", 0.0f, "fx_eq_lofreq", 0.5f, 77.46, -14.0f },
                          Case { "fx_eq_midgain", 1.0f, "fx_eq_midfreq", 0.5f, 1264.9, 14.0f },
                          Case { "fx_eq_midgain", 0.25f, "fx_eq_midfreq", 1.0f, 10000.0, -7.0f },
                          Case { "fx_eq_higain", 1.0f, "fx_eq_hifreq", 0.0f, 1000.0, 7.0f },        // half the shelf at its corner
                          Case { "fx_eq_higain", 1.0f, "fx_eq_hifreq", 0.0f, 14000.0, 14.0f },
                          Case { "fx_eq_higain", 0.0f, "fx_eq_hifreq", 0.5f, 20.0, 0.0f } })
    {
        SCOPED_TRACE (juce::String (c.gainId) + " at " + juce::String (c.probeHz));
        auto eq = makeNode (factoryOf<QvFxNode_3BandEQ>(), 48000.0, 512, { { c.gainId, c.gain }, { c.frequencyId, c.frequency } });

        const auto input = WavFixtures::makeSine (c.probeHz, 2.0, 48000.0, 2, 0.05f);
        auto buffer = input;
        run (*eq, buffer, 512);

        const auto start = 48000, length = 48000;
        EXPECT_NEAR (toDb (rms (buffer, 0, start, length) / rms (input, 0, start, length)), c.expectedDb, 0.15f);
    }
}

TEST (ThreeBandEQ, BandFrequenciesStayBelowNyquistAtLowRates)
{
    // A 20 kHz shelf at 32 kHz lands at 0.45 x 32 kHz instead, still a boost and stable.
    auto eq = makeNode (factoryOf<QvFxNode_3BandEQ>(), 32000.0, 256, { { "fx_eq_higain", 1.0f }, { "fx_eq_hifreq", 1.0f } });

    auto noise = WavFixtures::makeNoise (1.0, 32000.0, 5, 2, 0.5f);
    run (*eq, noise, 256);
    EXPECT_TRUE (BlockRunner::allFinite (noise, 0, noise.getNumSamples()));
    EXPECT_LT (noise.getMagnitude (0, noise.getNumSamples()), 10.0f);

    auto high = WavFixtures::makeSine (15000.0, 0.5, 32000.0, 2, 0.1f);
    const auto input = high;
    run (*eq, high, 256);
    EXPECT_GT (toDb (rms (high, 0, 8000, 8000) / rms (input, 0, 8000, 8000)), 5.0f);
}

//==================================================================================================
// Ramps that advance one step per processed block: the block's level keeps changing up to block
// L - 1 and is settled from there on.

TEST (EffectNodeRamps, BlockRampsReachTheirTargetAfterLBlocks)
{
    struct Case { const char* label; NodeFactory factory; Settings setup; const char* id; float target;
                  double rate; int blockSize; double probeHz; int blocks; };

    const std::vector<Case> cases {
        { "EQ mid gain 48k", factoryOf<QvFxNode_3BandEQ>(), {}, "fx_eq_midgain", 1.0f, 48000.0, 512, 750.0, 19 },
        { "EQ mid gain 44.1k", factoryOf<QvFxNode_3BandEQ>(), {}, "fx_eq_midgain", 1.0f, 44100.0, 441, 700.0, 17 },
        { "EQ mid gain 96k", factoryOf<QvFxNode_3BandEQ>(), {}, "fx_eq_midgain", 0.0f, 96000.0, 512, 1500.0, 38 },
        { "EQ hi freq", factoryOf<QvFxNode_3BandEQ>(), { { "fx_eq_higain", 1.0f } }, "fx_eq_hifreq", 0.0f, 48000.0, 512, 750.0, 19 },
        { "EQ lo freq", factoryOf<QvFxNode_3BandEQ>(), { { "fx_eq_logain", 0.0f } }, "fx_eq_lofreq", 1.0f, 48000.0, 512, 375.0, 19 },
        { "Lofi HP", factoryOf<QvFxNode_Lofi>(), {}, "fx_lofi_hp", 1.0f, 48000.0, 512, 750.0, 19 },
        { "Lofi LP", factoryOf<QvFxNode_Lofi>(), {}, "fx_lofi_lp", 0.0f, 44100.0, 441, 700.0, 17 },
        { "Drive amount", factoryOf<QvFxNode_Drive>(), {}, "fx_drive_drive", 1.0f, 48000.0, 512, 750.0, 19 },
        { "Drive HP", factoryOf<QvFxNode_Drive>(), {}, "fx_drive_hp", 1.0f, 48000.0, 512, 750.0, 19 },
        { "Drive LP", factoryOf<QvFxNode_Drive>(), {}, "fx_drive_lp", 0.0f, 96000.0, 512, 1500.0, 38 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto node = makeNode (c.factory, c.rate, c.blockSize, c.setup);

        // Whole periods per block, so a settled block has the same level as the next.
        const int settle = 8, measured = c.blocks + 20;
        auto buffer = WavFixtures::makeSine (c.probeHz, (double) ((settle + measured) * c.blockSize) / c.rate, c.rate, 2, 0.5f);
        run (*node, buffer, c.blockSize, 0, settle * c.blockSize);
        setControl (*node, c.id, c.target);
        run (*node, buffer, c.blockSize, settle * c.blockSize, measured * c.blockSize);

        const auto levelOf = [&] (int b) { return rms (buffer, 0, (settle + b) * c.blockSize, c.blockSize); };
        const auto final = levelOf (measured - 1);
        const auto lastStep = std::abs (levelOf (c.blocks - 2) - final);

        EXPECT_GT (lastStep, final * 1.0e-3f) << "still moving in block L - 2";
        EXPECT_LT (std::abs (levelOf (c.blocks - 1) - final), lastStep * 0.25f) << "at the target from block L - 1";
        EXPECT_LT (std::abs (levelOf (c.blocks + 5) - final), final * 1.0e-4f);
    }
}

// The dry/wet ramps step once per sample: after L samples the input passes alone, exactly.
TEST (EffectNodeRamps, DryWetAtZeroLandsOnTheInputWithinLSamples)
{
    struct Case { const char* label; NodeFactory factory; Settings setup; const char* id; double rate; int steps; };

    const std::vector<Case> cases {
        { "Comp 44.1k", factoryOf<QvFxNode_Comp>(), { { "fx_comp_gain", 1.0f } }, "fx_comp_dw", 44100.0, 17 },
        { "Comp 48k", factoryOf<QvFxNode_Comp>(), { { "fx_comp_gain", 1.0f } }, "fx_comp_dw", 48000.0, 19 },
        { "Lofi 44.1k", factoryOf<QvFxNode_Lofi>(), { { "fx_lofi_bit", 0.0f } }, "fx_lofi_dw", 44100.0, 17 },
        { "Lofi 96k", factoryOf<QvFxNode_Lofi>(), { { "fx_lofi_bit", 0.0f }, { "fx_lofi_mode", 0.34f } }, "fx_lofi_dw", 96000.0, 38 },
        { "Drive 48k", factoryOf<QvFxNode_Drive>(), { { "fx_drive_drive", 1.0f } }, "fx_drive_dw", 48000.0, 19 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto node = makeNode (c.factory, c.rate, 256, c.setup);

        const auto input = WavFixtures::makeSine (997.0, 0.1, c.rate, 2, 0.5f);
        auto buffer = input;
        run (*node, buffer, 256, 0, 1024);
        setControl (*node, c.id, 0.0f);
        run (*node, buffer, 256, 1024, 2048);

        EXPECT_NE (buffer.getSample (0, 1024 + c.steps - 2), input.getSample (0, 1024 + c.steps - 2));

        EXPECT_TRUE (qvfxtest::sameSamples (buffer, input, 1024 + c.steps - 1, 1024 + 2048));
    }
}

TEST (EffectNodeRamps, CompressorMakeUpRampsPerSample)
{
    struct Case { double rate; int steps; };

    for (const auto c : { Case { 44100.0, 17 }, { 48000.0, 19 }, { 96000.0, 38 } })
    {
        SCOPED_TRACE (c.rate);
        auto comp = makeNode (factoryOf<QvFxNode_Comp>(), c.rate, 128);

        auto buffer = BlockRunner::constant (1024, { 0.5f, 0.5f });
        run (*comp, buffer, 128, 0, 256);
        setControl (*comp, "fx_comp_gain", 1.0f); // make-up 1 -> 3
        run (*comp, buffer, 128, 256, 768);

        for (int i = 0; i < c.steps; ++i)
            EXPECT_NEAR (buffer.getSample (0, 256 + i), 0.5f * (1.0f + 2.0f * (float) (i + 1) / (float) c.steps), 1.0e-5f) << i;

        EXPECT_EQ (buffer.getSample (0, 256 + c.steps - 1), 1.5f);
        EXPECT_EQ (buffer.getSample (1, 1023), 1.5f);
    }
}

//==================================================================================================
// Compressor

TEST (Compressor, PassesTheSignalUnchangedAtTheDefaults)
{
    auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 256);

    const auto input = WavFixtures::makeNoise (0.2, 48000.0, 21, 2, 2.5f); // well above the +6 dB threshold too
    auto buffer = input;
    run (*comp, buffer, 256);

    EXPECT_TRUE (qvfxtest::sameSamples (buffer, input));
}

TEST (Compressor, StaticCurveFollowsThresholdAndRatio)
{
    // Threshold: 66 x^0.7 - 60 dB; ratio 1 at x = 0, 2.6597 at 0.5, 55.24 at 1.
    const auto thresholdDb = [] (float x) { return 66.0f * std::pow (x, 0.7f) - 60.0f; };
    const auto above = [] (float levelDb, float thresholdDbValue, float ratio)
    {
        return levelDb > thresholdDbValue ? thresholdDbValue + (levelDb - thresholdDbValue) / ratio : levelDb;
    };

    struct Case { float threshold, ratioControl, ratio, level; };

    for (const auto c : { Case { 0.0f, 1.0f, 55.24f, 1.0f },     // -60 + 60 / 55.24 = -58.9 dB
                          Case { 0.5f, 0.5f, 2.6597f, 1.0f },
                          Case { 0.5f, 0.5f, 2.6597f, 0.5f },
                          Case { 0.5f, 0.5f, 2.6597f, 0.05f },   // below the threshold: untouched
                          Case { 0.8f, 1.0f, 55.24f, 0.9f },
                          Case { 1.0f, 1.0f, 55.24f, 1.0f } })   // +6 dB threshold: untouched
    {
        SCOPED_TRACE (juce::String (c.threshold) + " / " + juce::String (c.ratioControl) + " / " + juce::String (c.level));
        auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 512,
                              { { "fx_comp_thresh", c.threshold }, { "fx_comp_ratio", c.ratioControl } });

        // A steady level on both channels, one with the sign flipped: the detector sees magnitudes.
        auto buffer = BlockRunner::constant (48000, { c.level, -c.level });
        run (*comp, buffer, 512);

        const auto expectedDb = above (toDb (c.level), thresholdDb (c.threshold), c.ratio);
        EXPECT_NEAR (toDb (std::abs (buffer.getSample (0, 47999))), expectedDb, 0.02f);
        EXPECT_NEAR (toDb (std::abs (buffer.getSample (1, 47999))), expectedDb, 0.02f);
    }
}

TEST (Compressor, FullScaleSineAtMaximumRatioLeavesNearMinus58Point9)
{
    auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 512, { { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 1.0f } });

    auto buffer = WavFixtures::makeSine (1000.0, 1.0, 48000.0, 2, 1.0f);
    run (*comp, buffer, 512);

    EXPECT_NEAR (toDb (buffer.getMagnitude (0, 38400, 9600)), -60.0f + 60.0f / 55.24f, 0.3f);
}

TEST (Compressor, LinkedDetectorSeesTheLargerMagnitudeOfEitherSign)
{
    // Threshold about 0.66: a 0.9 peak on either channel and of either sign must pull both down.
    struct Case { float left, right; };

    for (const auto c : { Case { -0.9f, 0.1f }, { 0.1f, -0.9f }, { 0.9f, -0.1f }, { -0.9f, -0.9f } })
    {
        SCOPED_TRACE (juce::String (c.left) + ", " + juce::String (c.right));
        auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 512, { { "fx_comp_thresh", 0.8f }, { "fx_comp_ratio", 1.0f } });

        auto buffer = BlockRunner::constant (24000, { c.left, c.right });
        run (*comp, buffer, 512);

        const auto gain = buffer.getSample (0, 23999) / c.left;
        EXPECT_NEAR (gain, buffer.getSample (1, 23999) / c.right, 1.0e-6f) << "one gain for both channels";
        EXPECT_NEAR (gain, std::pow (0.9f / QvFxNode_Comp::thresholdForControl (0.8f), 1.0f / 55.24f - 1.0f), 2.0e-3f);
    }
}

TEST (Compressor, AttackClosesTheGapToOnePercentWithinTheAttackTime)
{
    struct Case { float control, timeMs; double rate; };

    for (const auto c : { Case { 0.0f, 0.3f, 48000.0 }, { 0.5f, 18.52f, 48000.0 }, { 1.0f, 99.9f, 48000.0 },
                          Case { 0.5f, 18.52f, 96000.0 } })
    {
        SCOPED_TRACE (juce::String (c.timeMs) + " ms at " + juce::String (c.rate));
        // Prepared at another rate first: the time must hold at the rate it runs at.
        auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 22050.0, 512,
                              { { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 1.0f }, { "fx_comp_atk", c.control } });
        comp->prepareToPlay (c.rate, 512);

        const int onset = 512, length = (int) (c.rate * 0.5);
        juce::AudioBuffer<float> buffer (2, length);
        buffer.clear();
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel) + onset, 1.0f, length - onset);

        run (*comp, buffer, 512);

        // Instant envelope, so the gain target is fixed from the onset; sample n carries n + 1 steps.
        const auto target = buffer.getSample (0, length - 1);
        const auto samplesPerTime = (double) c.timeMs * 0.001 * c.rate;

        for (const auto fraction : { 0.25, 0.5, 1.0 })
        {
            const auto n = juce::roundToInt (fraction * samplesPerTime);
            const auto gap = (buffer.getSample (0, onset + n - 1) - target) / (1.0f - target);
            EXPECT_NEAR (gap, std::pow (0.01, (double) n / samplesPerTime), 0.02 * std::pow (0.01, (double) n / samplesPerTime))
                << fraction << " of the attack time";
        }
    }
}

TEST (Compressor, GainRecoversWithinTheReleaseTime)
{
    struct Case { float control, timeMs; };

    for (const auto c : { Case { 0.0f, 10.0f }, { 0.5f, 190.92f }, { 1.0f, 999.0f } })
    {
        SCOPED_TRACE (juce::String (c.timeMs) + " ms");
        const double rate = 48000.0;
        auto comp = makeNode (factoryOf<QvFxNode_Comp>(), rate, 512,
                              { { "fx_comp_thresh", 0.8f }, { "fx_comp_ratio", 1.0f }, { "fx_comp_rel", c.control } });

        // Loud enough to be held down, then a level below the threshold: the envelope falls away
        // within a quarter of the release time and the gain climbs back to 1 over the release time.
        const int drop = (int) rate, length = drop + (int) (c.timeMs * 0.001 * rate * 1.5) + 1;
        auto buffer = BlockRunner::constant (length, { 1.0f, 1.0f });
        for (int channel = 0; channel < 2; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel) + drop, 0.25f, length - drop);

        run (*comp, buffer, 512);

        const auto heldGain = buffer.getSample (0, drop - 1);
        ASSERT_LT (heldGain, 0.9f);
        const auto gapAt = [&] (double fraction)
        {
            const auto n = juce::roundToInt (fraction * c.timeMs * 0.001 * rate);
            return (1.0f - buffer.getSample (0, drop + n - 1) / 0.25f) / (1.0f - heldGain);
        };

        EXPECT_GT (gapAt (0.5), 0.07f);
        EXPECT_LT (gapAt (0.5), 0.13f);
        EXPECT_GT (gapAt (1.0), 0.008f);
        EXPECT_LT (gapAt (1.0), 0.013f);
    }
}

TEST (Compressor, HalfDryWetMixesProcessedAndInputEqually)
{
    const Settings squeeze { { "fx_comp_thresh", 0.2f }, { "fx_comp_ratio", 0.7f }, { "fx_comp_gain", 0.4f } };
    auto wet = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 256, squeeze);
    auto settings = squeeze;
    settings.push_back ({ "fx_comp_dw", 0.5f });
    auto half = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 256, settings);

    const auto input = WavFixtures::makeSine (330.0, 0.5, 48000.0, 2, 0.8f);
    auto processed = input, mixed = input;
    run (*wet, processed, 256);
    run (*half, mixed, 256);

    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (mixed.getSample (0, i), 0.5f * processed.getSample (0, i) + 0.5f * input.getSample (0, i), 1.0e-6f) << i;
}

//==================================================================================================
// Lo-fi

namespace
{
// Plain mode in full: 0.7 before the quantiser, the gate, the rounding, 1.4 after it, then the
// node's high-pass (20 Hz) and low-pass (14 kHz) at their defaults.
juce::AudioBuffer<float> expectedPlainLofi (const juce::AudioBuffer<float>& input, int bits, double rate)
{
    const auto levels = std::pow (2.0f, (float) bits) - 1.0f;
    auto expected = input;

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
    {
        juce::dsp::IIR::Filter<float> highPass (new juce::dsp::IIR::Coefficients<float> (
            juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderHighPass (rate, 20.0f)));
        juce::dsp::IIR::Filter<float> lowPass (new juce::dsp::IIR::Coefficients<float> (
            juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass (rate, 14000.0f)));

        for (int i = 0; i < expected.getNumSamples(); ++i)
        {
            auto y = 0.7f * expected.getSample (channel, i);
            if (std::abs (y) < 0.01f)
                y = 0.0f;

            const auto sign = (float) ((y > 0.0f) - (y < 0.0f));
            const auto quantised = sign * std::round (std::abs (y) * levels) / levels * 1.4f;
            expected.setSample (channel, i, lowPass.processSample (highPass.processSample (quantised)));
        }
    }

    return expected;
}
} // namespace

TEST (Lofi, PlainModeQuantisesToTheBitDepthsPlateaus)
{
    struct Case { float bitControl; int bits; };

    for (const auto c : { Case { 0.0f, 2 }, { 0.5f, 8 }, { 1.0f, 14 } })
    {
        SCOPED_TRACE (c.bits);
        auto lofi = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256, { { "fx_lofi_bit", c.bitControl } });

        const auto input = WavFixtures::makeSine (441.0, 0.2, 48000.0, 2, 1.0f);
        auto buffer = input;
        run (*lofi, buffer, 256);

        const auto expected = expectedPlainLofi (input, c.bits, 48000.0);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (0, i), expected.getSample (0, i), 2.0e-5f) << i;
    }
}

TEST (Lofi, PlainModeGatesSignalsBelowOneHundredthAfterScaling)
{
    struct Case { float amplitude; bool silent; };

    for (const auto c : { Case { 0.0125f, true }, { 0.014f, true }, { 0.02f, false }, { 0.5f, false } })
    {
        SCOPED_TRACE (c.amplitude);
        auto lofi = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256);

        auto buffer = WavFixtures::makeSine (220.0, 0.2, 48000.0, 2, c.amplitude);
        run (*lofi, buffer, 256);
        EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()) == 0.0f, c.silent);
    }
}

TEST (Lofi, ShapedModesHoldEverySecondSampleAtDoubleRates)
{
    // An input alternating at Nyquist: held in pairs it turns into a steady level that the low-pass
    // passes; not held, the low-pass's zero at Nyquist removes it.
    struct Case { float modeControl; double rate; bool holds; };

    for (const auto c : { Case { 0.0f, 96000.0, false }, { 0.3333f, 96000.0, true }, { 0.6666f, 96000.0, false },
                          Case { 0.9999f, 96000.0, true }, { 0.3333f, 48000.0, false }, { 0.9999f, 192000.0, true } })
    {
        SCOPED_TRACE (juce::String (c.modeControl) + " at " + juce::String (c.rate));
        auto lofi = makeNode (factoryOf<QvFxNode_Lofi>(), c.rate, 256, { { "fx_lofi_mode", c.modeControl } });

        juce::AudioBuffer<float> buffer (2, 256);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (channel, i, (i % 2 == 0) ? 0.5f : -0.5f);

        run (*lofi, buffer, 256);
        EXPECT_EQ (rms (buffer, 0, 16, 240) > 0.2f, c.holds) << rms (buffer, 0, 16, 240);
    }
}

TEST (Lofi, LowPassStaysStableAtLowRates)
{
    // The low-pass control's top is 14 kHz or just below Nyquist, whichever is lower.
    struct Case { const char* label; NodeFactory factory; double rate; };

    for (const auto& c : std::vector<Case> { { "Lofi", factoryOf<QvFxNode_Lofi>(), 22050.0 },
                                             { "Lofi", factoryOf<QvFxNode_Lofi>(), 28000.0 },
                                             { "Drive", factoryOf<QvFxNode_Drive>(), 22050.0 },
                                             { "Drive", factoryOf<QvFxNode_Drive>(), 24000.0 } })
    {
        SCOPED_TRACE (juce::String (c.label) + " at " + juce::String (c.rate));
        auto node = makeNode (c.factory, c.rate, 256);

        auto buffer = WavFixtures::makeNoise (2.0, c.rate, 17, 2, 0.5f);
        run (*node, buffer, 256);
        EXPECT_TRUE (BlockRunner::allFinite (buffer, 0, buffer.getNumSamples()));
        EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 2.0f);
    }

    // On Nyquist itself the single-precision pole lands just outside the unit circle (at 24 and
    // 28 kHz), and the filter would grow without bound over minutes.
    struct Top { double rate; float frequency; };

    for (const auto t : { Top { 44100.0, 14000.0f }, { 32000.0, 14000.0f }, { 28000.0, 12600.0f }, { 22050.0, 9922.5f } })
        EXPECT_NEAR (QvHighLowFilters::lowPassFrequency (1.0f, t.rate), t.frequency, 0.05f) << t.rate;
}

//==================================================================================================
// Drive

TEST (Drive, LowDriveKeepsSmallSignalsNearUnity)
{
    auto drive = makeNode (factoryOf<QvFxNode_Drive>(), 44100.0, 441);

    auto buffer = WavFixtures::makeSine (441.0, 0.5, 44100.0, 2, 0.5f);
    run (*drive, buffer, 441);

    // 2 sin(0.0785) / sin(0.314): 0.5 leaves at about 0.508.
    EXPECT_NEAR (buffer.getMagnitude (0, 11025, 11025), 0.508f, 0.003f);
}

TEST (Drive, FullDriveFoldsEachHalfCycleThroughZeroTwiceMore)
{
    auto drive = makeNode (factoryOf<QvFxNode_Drive>(), 48000.0, 512, { { "fx_drive_drive", 1.0f } });

    auto input = WavFixtures::makeSine (100.0, 1.0, 48000.0, 2, 1.0f);
    auto buffer = input;
    run (*drive, buffer, 512);

    const auto crossings = [] (const juce::AudioBuffer<float>& b, int start)
    {
        int count = 0, sign = 0;
        for (int i = start; i < b.getNumSamples(); ++i)
        {
            const auto x = b.getSample (0, i);
            const auto s = x > 0.05f ? 1 : x < -0.05f ? -1 : 0; // hysteresis around zero
            if (s != 0 && sign != 0 && s != sign)
                ++count;
            if (s != 0)
                sign = s;
        }
        return count;
    };

    const auto start = 4800;
    const auto inputCrossings = crossings (input, start);
    EXPECT_NEAR (crossings (buffer, start), 3 * inputCrossings, 3 * inputCrossings / 100);
    EXPECT_NEAR (buffer.getMagnitude (0, start, buffer.getNumSamples() - start), 1.0f, 0.1f) << "level compensation 0.5";
}

TEST (Drive, StaysBoundedForHotInputs)
{
    // Bound: 2 x level compensation / sin(min(pi / 2, k)), with room for the filters reshaping the
    // folded wave (up to 7 % at 150 Hz).
    struct Case { float drive, bound; };

    for (const auto c : { Case { 0.0f, 6.48f }, { 0.5f, 1.5f }, { 1.0f, 1.0f } })
    {
        for (const auto amplitude : { 1.0f, 2.0f, 3.0f, 4.0f, 8.0f })
        {
            SCOPED_TRACE (juce::String (c.drive) + " drive, amplitude " + juce::String (amplitude));
            auto drive = makeNode (factoryOf<QvFxNode_Drive>(), 48000.0, 512, { { "fx_drive_drive", c.drive } });

            auto buffer = WavFixtures::makeSine (150.0, 0.3, 48000.0, 2, amplitude);
            run (*drive, buffer, 512);
            EXPECT_LE (buffer.getMagnitude (0, 2400, buffer.getNumSamples() - 2400), c.bound * 1.15f);
        }
    }
}

TEST (Drive, ShaperMatchesTheFastSineWhereItHoldsAndWrapsBeyond)
{
    using Shaper = QvFxNode_Drive::SineShaper;
    const auto pi = juce::MathConstants<float>::pi;

    EXPECT_NEAR (Shaper::shape (4.71f), -1.0029f, 2.0e-4f) << "the rational function up to 3 pi / 2";
    EXPECT_EQ (Shaper::shape (1.2f), juce::dsp::FastMathApproximations::sin (1.2f));

    for (const auto x : { 5.0f, 7.5f, 14.1f, -20.0f, 40.0f })
        EXPECT_NEAR (Shaper::shape (x), std::sin (x), 2.0e-3f) << x;

    EXPECT_NEAR (Shaper::shape (1.5f * pi + 1.0e-3f), Shaper::shape (1.5f * pi - 1.0e-3f), 6.0e-3f) << "no jump at the seam";
}

//==================================================================================================
// One robustness body for every node: NaN in recovers, noise in is not silent, stereo stays
// stereo, parameter jumps don't click, and processing neither allocates nor frees.

namespace
{
struct NodeCase
{
    const char* name;
    NodeFactory create;
    bool isOutputStage;
    Settings active;    // settings that make the node audibly work
    Settings jumps;     // each jumps from its active value to this one on its own
    float clickFactor = 3.0f;
};

void applySetting (QvCorvixProcBase& node, const NodeCase& nodeCase, const juce::String& id, float value)
{
    if (nodeCase.isOutputStage)
        node.nodeParameterChanged (id, value);
    else
        setControl (node, id, value);
}

std::unique_ptr<QvCorvixProcBase> makeActiveNode (const NodeCase& nodeCase, double rate, int blockSize)
{
    if (! nodeCase.isOutputStage)
        return makeNode (nodeCase.create, rate, blockSize, nodeCase.active);

    auto node = nodeCase.create();
    for (const auto& [id, value] : Settings { { "out_width", 1.0f }, { "out_gain", 0.0f }, { "out_lev", 1.0f }, { "out_limit", 0.0f } })
        node->nodeParameterChanged (id, value);
    for (const auto& [id, value] : nodeCase.active)
        node->nodeParameterChanged (id, value);
    node->prepareToPlay (rate, blockSize);
    return node;
}

// Runs the node as its owner does and counts heap operations on the way.
std::size_t runCounting (QvCorvixProcBase& node, const NodeCase& nodeCase, juce::AudioBuffer<float>& buffer,
                         int blockSize, int start, int length)
{
    juce::MidiBuffer midi;
    qvtest::AllocationCounter::Scope scope;

    BlockRunner::run (buffer, start, length, blockSize, [&] (juce::dsp::AudioBlock<float>& block)
    {
        if (nodeCase.isOutputStage)
        {
            float* channels[2] = { block.getChannelPointer (0), block.getChannelPointer (1) };
            juce::AudioBuffer<float> view (channels, 2, (int) block.getNumSamples());
            node.processBlock (view, midi);
        }
        else
        {
            node.processAudioBlock (block, midi);
        }
    });

    return scope.getNumHeapOperations();
}

std::vector<NodeCase> robustnessCases()
{
    return {
        { "EQ", factoryOf<QvFxNode_3BandEQ>(), false,
          { { "fx_eq_logain", 0.8f }, { "fx_eq_midgain", 0.3f }, { "fx_eq_higain", 0.7f } },
          { { "fx_eq_logain", 0.0f }, { "fx_eq_midgain", 1.0f }, { "fx_eq_higain", 0.0f },
            { "fx_eq_lofreq", 1.0f }, { "fx_eq_midfreq", 0.0f }, { "fx_eq_hifreq", 1.0f } },
          // New coefficients once per block kick the filter's output by that block's share of the
          // change: up to 3.4 times the signal's slope for the shelf's full swing, where a change
          // made at once steps by twenty times that.
          4.0f },
        { "Compressor", factoryOf<QvFxNode_Comp>(), false,
          { { "fx_comp_thresh", 0.5f }, { "fx_comp_ratio", 0.6f }, { "fx_comp_gain", 0.3f } },
          { { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 1.0f }, { "fx_comp_gain", 1.0f },
            { "fx_comp_atk", 0.0f }, { "fx_comp_rel", 0.0f }, { "fx_comp_dw", 0.0f } } },
        { "Lofi", factoryOf<QvFxNode_Lofi>(), false,
          { { "fx_lofi_mode", 0.3333f }, { "fx_lofi_bit", 0.5f } },
          { { "fx_lofi_mode", 0.9999f }, { "fx_lofi_bit", 0.0f }, { "fx_lofi_gain", 1.0f },
            { "fx_lofi_hp", 1.0f }, { "fx_lofi_lp", 0.0f }, { "fx_lofi_dw", 0.0f } } },
        { "Drive", factoryOf<QvFxNode_Drive>(), false,
          { { "fx_drive_drive", 0.5f }, { "fx_drive_hp", 0.2f }, { "fx_drive_lp", 0.8f } },
          { { "fx_drive_drive", 1.0f }, { "fx_drive_dw", 0.0f }, { "fx_drive_hp", 1.0f }, { "fx_drive_lp", 0.0f } } },
        // Time changes glide and bend the pitch; a moderate change keeps that within the factor.
        // The comb's wave switch and the reverb's pre-delay apply at once by design and stay out.
        { "Comb", factoryOf<QvFxNode_ModFX>(), false,
          { { "fx_comb_dw", 0.6f }, { "fx_comb_fb", 0.5f }, { "fx_comb_wid", 1.0f } },
          { { "fx_comb_rate", 1.0f }, { "fx_comb_dep", 1.0f }, { "fx_comb_wid", 0.0f }, { "fx_comb_del", 0.0f },
            { "fx_comb_fb", 1.0f }, { "fx_comb_fbp", 1.0f }, { "fx_comb_dw", 0.0f } } },
        { "Delay", factoryOf<QvFxNode_Delay>(), false,
          { { "fx_delay_mix", 0.5f }, { "fx_delay_fb", 0.5f }, { "fx_delay_timel", 0.2f }, { "fx_delay_timer", 0.25f } },
          { { "fx_delay_timel", 0.3f }, { "fx_delay_timelsync", 1.0f }, { "fx_delay_fb", 1.0f }, { "fx_delay_fbx", 1.0f },
            { "fx_delay_hp", 1.0f }, { "fx_delay_lp", 0.0f }, { "fx_delay_gain", 1.0f }, { "fx_delay_mix", 0.0f } } },
        { "Reverb", factoryOf<QvFxNode_Reverb>(), false,
          { { "fx_rev_mix", 0.5f }, { "fx_rev_dec", 0.7f } },
          { { "fx_rev_dec", 1.0f }, { "fx_rev_damp", 1.0f }, { "fx_rev_gain", 1.0f }, { "fx_rev_mix", 0.0f } } },
        { "OutputStage", factoryOf<QvTrenzo_MainOutProc>(), true,
          { { "out_width", 1.5f }, { "out_gain", 3.0f }, { "out_limit", 1.0f } },
          { { "out_width", 0.0f }, { "out_gain", 12.0f }, { "out_lev", 0.0f }, { "out_limit", 0.0f } } },
    };
}

struct NodeRobustness : public ::testing::TestWithParam<NodeCase>
{
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 256;
};
} // namespace

TEST_P (NodeRobustness, NoiseInIsNotSilentAndStereoStaysStereo)
{
    const auto& nodeCase = GetParam();
    auto node = makeActiveNode (nodeCase, rate, blockSize);

    auto buffer = WavFixtures::makeNoise (0.5, rate, 31, 2, 0.5f); // independent channels
    EXPECT_EQ (runCounting (*node, nodeCase, buffer, blockSize, 0, buffer.getNumSamples()), 0u);

    const auto half = buffer.getNumSamples() / 2;
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT (rms (buffer, channel, half, half), 0.01f) << channel;

    float largestDifference = 0.0f;
    for (int i = half; i < buffer.getNumSamples(); ++i)
        largestDifference = juce::jmax (largestDifference, std::abs (buffer.getSample (0, i) - buffer.getSample (1, i)));
    EXPECT_GT (largestDifference, 0.01f);
}

TEST_P (NodeRobustness, RecoversFromNaNInput)
{
    const auto& nodeCase = GetParam();
    auto node = makeActiveNode (nodeCase, rate, blockSize);

    auto buffer = WavFixtures::makeNoise (0.5, rate, 41, 2, 0.5f);
    for (int channel = 0; channel < 2; ++channel)
    {
        buffer.setSample (channel, 1000, std::numeric_limits<float>::quiet_NaN());
        buffer.setSample (channel, 1001, std::numeric_limits<float>::infinity());
    }

    EXPECT_EQ (runCounting (*node, nodeCase, buffer, blockSize, 0, buffer.getNumSamples()), 0u);

    const auto half = buffer.getNumSamples() / 2;
    EXPECT_TRUE (BlockRunner::allFinite (buffer, half, half));
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT (rms (buffer, channel, half, half), 0.01f) << channel;
}

TEST_P (NodeRobustness, ParameterJumpsDoNotClick)
{
    const auto& nodeCase = GetParam();

    for (const auto& [id, value] : nodeCase.jumps)
    {
        SCOPED_TRACE (id);
        auto node = makeActiveNode (nodeCase, rate, blockSize);

        // Left a sine, right a cosine: whenever the jump lands, one channel is near its peak,
        // where an unramped gain or coefficient change steps hardest.
        juce::AudioBuffer<float> buffer (2, (int) (rate * 1.5));
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * 220.0 * i / rate;
            buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
            buffer.setSample (1, i, 0.5f * (float) std::cos (phase));
        }

        const int jumpAt = (int) rate / 2, window = (int) rate / 4;

        EXPECT_EQ (runCounting (*node, nodeCase, buffer, blockSize, 0, jumpAt), 0u);
        applySetting (*node, nodeCase, id, value);
        EXPECT_EQ (runCounting (*node, nodeCase, buffer, blockSize, jumpAt, buffer.getNumSamples() - jumpAt), 0u)
            << "while the ramps move";

        // The largest step while the change goes through stays near the signal's own steepest slope
        // before or after it. Ramps that advance per block leave small steps at block edges (a
        // fraction of the change each); a change applied at once steps by all of it.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto before = BlockRunner::maxStep (buffer, channel, jumpAt - window, window);
            const auto during = BlockRunner::maxStep (buffer, channel, jumpAt, 2 * window);
            const auto after = BlockRunner::maxStep (buffer, channel, buffer.getNumSamples() - window, window);
            EXPECT_LE (during, nodeCase.clickFactor * juce::jmax (before, after) + 0.005f)
                << "before " << before << ", during " << during << ", after " << after;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, NodeRobustness, ::testing::ValuesIn (robustnessCases()),
                          [] (const ::testing::TestParamInfo<NodeCase>& info) { return std::string (info.param.name); });
