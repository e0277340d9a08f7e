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
#include "engine/fx/dsp/QvRampLength.h"
#include "engine/fx/dsp/expSkew20.h"
#include "engine/fx/qvFxMainEngine.h"
#include "harness/AllocationCounter.h"
#include "harness/BlockRunner.h"
#include "harness/WavFixtures.h"
#include "FxNodeTestSupport.h"
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>

namespace
{
using qvtest::BlockRunner;
using qvtest::SignalMeasure;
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

// Records what reaches the node, to see the parameters' snapping.
struct ProbeNode : public QvCorvixProcBase
{
    ProbeNode()
    {
        addNodeParameter ("probe_unit", "Unit", 0.0f, 1.0f, 0.0f);
        addNodeParameter ("probe_mode", "Mode", 0.0f, 3.9999f, 0.0f);
    }

    void nodeParameterChanged (int index, float value) override
    {
        const auto* parameter = dynamic_cast<FloatParameter*> (getParameters()[index]);
        received.push_back ({ parameter != nullptr ? parameter->getNodeParameterId() : juce::String(), value });
    }
    void prepareToPlay (double rate, int maximumBlockSize) override { storePrepareDetails (rate, maximumBlockSize); }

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

TEST (NodeParameters, PreparingNeverShrinksTheBlockSizeTheWorkBuffersHold)
{
    ProbeNode node;
    node.prepareToPlay (44100.0, 1024);
    node.prepareToPlay (48000.0, 256);
    EXPECT_EQ (node.nodeBlockSize, 1024);
    EXPECT_EQ (node.nodeSampleRate, 48000.0);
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

TEST (NodeParameters, RampLengthsOfNodesAndSwitchesPartOnlyAtMultiplesOf2500Hz)
{
    // floor(rate x 0.0004); the switches take the single-precision 0.0004, 0.00039999999, which
    // falls just short of a whole step where rate x 0.0004 is whole.
    struct Case { double rate; int nodeSteps, switchSteps; };

    for (const auto c : { Case { 44100.0, 17, 17 }, { 48000.0, 19, 19 }, { 96000.0, 38, 38 }, { 192000.0, 76, 76 },
                          Case { 50000.0, 20, 19 }, { 100000.0, 40, 39 }, { 0.0, 0, 0 } })
    {
        EXPECT_EQ (QvRampLength::nodeSteps (c.rate), c.nodeSteps) << c.rate;
        EXPECT_EQ (QvRampLength::switchSteps (c.rate), c.switchSteps) << c.rate;
    }

    EXPECT_EQ (QvRampLength::steps (48000.0, 0.002), 96);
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
        EXPECT_NEAR (SignalMeasure::toDb (SignalMeasure::rms (buffer, 0, start, length) / SignalMeasure::rms (input, 0, start, length)), c.expectedDb, 0.15f);
    }
}

TEST (ThreeBandEQ, BandFrequenciesStayBelowNyquistAtLowRates)
{
    // A 20 kHz shelf at 32 kHz lands at 0.45 x 32 kHz instead, still a boost and stable.
    auto eq = makeNode (factoryOf<QvFxNode_3BandEQ>(), 32000.0, 256, { { "fx_eq_higain", 1.0f }, { "fx_eq_hifreq", 1.0f } });

    auto noise = WavFixtures::makeNoise (1.0, 32000.0, 5, 2, 0.5f);
    run (*eq, noise, 256);
    EXPECT_TRUE (SignalMeasure::allFinite (noise, 0, noise.getNumSamples()));
    EXPECT_LT (noise.getMagnitude (0, noise.getNumSamples()), 10.0f);

    auto high = WavFixtures::makeSine (15000.0, 0.5, 32000.0, 2, 0.1f);
    const auto input = high;
    run (*eq, high, 256);
    EXPECT_GT (SignalMeasure::toDb (SignalMeasure::rms (high, 0, 8000, 8000) / SignalMeasure::rms (input, 0, 8000, 8000)), 5.0f);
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

        const auto levelOf = [&] (int b) { return SignalMeasure::rms (buffer, 0, (settle + b) * c.blockSize, c.blockSize); };
        const auto final = levelOf (measured - 1);
        const auto lastStep = std::abs (levelOf (c.blocks - 2) - final);

        EXPECT_GT (lastStep, final * 1.0e-3f) << "still moving in block L - 2";
        EXPECT_LT (std::abs (levelOf (c.blocks - 1) - final), lastStep * 0.25f) << "at the target from block L - 1";
        EXPECT_LT (std::abs (levelOf (c.blocks + 5) - final), final * 1.0e-4f);
    }
}

TEST (EffectNodeRamps, TheValueDrawnToDecideTheMixIsNotApplied)
{
    // At its defaults the compressor passes its input unchanged, so it puts out (wet + dry) x. Moving
    // dry/wet from 1 to 0, the wet ramp is one step ahead of the dry one at every sample, having
    // given up one value to decide whether to mix: the sum is 1 - 1/L until the dry ramp lands.
    auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 128);

    auto buffer = BlockRunner::constant (512, { 0.5f, 0.5f });
    run (*comp, buffer, 128, 0, 128);
    setControl (*comp, "fx_comp_dw", 0.0f);
    run (*comp, buffer, 128, 128, 384);

    for (int i = 0; i < 18; ++i)
        EXPECT_NEAR (buffer.getSample (0, 128 + i), 0.5f * (1.0f - 1.0f / 19.0f), 1.0e-6f) << i;

    EXPECT_EQ (buffer.getSample (0, 128 + 18), 0.5f);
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

        const auto expectedDb = above (SignalMeasure::toDb (c.level), thresholdDb (c.threshold), c.ratio);
        EXPECT_NEAR (SignalMeasure::toDb (std::abs (buffer.getSample (0, 47999))), expectedDb, 0.02f);
        EXPECT_NEAR (SignalMeasure::toDb (std::abs (buffer.getSample (1, 47999))), expectedDb, 0.02f);
    }
}

TEST (Compressor, FullScaleSineAtMaximumRatioLeavesNearMinus58Point9)
{
    auto comp = makeNode (factoryOf<QvFxNode_Comp>(), 48000.0, 512, { { "fx_comp_thresh", 0.0f }, { "fx_comp_ratio", 1.0f } });

    auto buffer = WavFixtures::makeSine (1000.0, 1.0, 48000.0, 2, 1.0f);
    run (*comp, buffer, 512);

    EXPECT_NEAR (SignalMeasure::toDb (buffer.getMagnitude (0, 38400, 9600)), -60.0f + 60.0f / 55.24f, 0.3f);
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
// What follows the quantiser at the default controls: 1.4, the high-pass at 20 Hz and the
// low-pass at 14 kHz, on one channel.
std::vector<float> afterTheQuantiser (const std::vector<float>& quantised, double rate)
{
    juce::dsp::IIR::Filter<float> highPass (new juce::dsp::IIR::Coefficients<float> (
        juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderHighPass (rate, 20.0f)));
    juce::dsp::IIR::Filter<float> lowPass (new juce::dsp::IIR::Coefficients<float> (
        juce::dsp::IIR::ArrayCoefficients<float>::makeFirstOrderLowPass (rate, 14000.0f)));

    std::vector<float> out;
    for (const auto q : quantised)
        out.push_back (lowPass.processSample (highPass.processSample (1.4f * q)));
    return out;
}

// Plain mode in full: 0.7 before the quantiser, the gate, the rounding, then what follows it.
std::vector<float> expectedPlainLofi (const juce::AudioBuffer<float>& input, int bits, double rate)
{
    const auto levels = std::pow (2.0f, (float) bits) - 1.0f;
    std::vector<float> quantised;

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        auto y = 0.7f * input.getSample (0, i);
        if (std::abs (y) < 0.01f)
            y = 0.0f;

        const auto sign = (float) ((y > 0.0f) - (y < 0.0f));
        quantised.push_back (sign * std::round (std::abs (y) * levels) / levels);
    }

    return afterTheQuantiser (quantised, rate);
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
            ASSERT_NEAR (buffer.getSample (0, i), expected[(size_t) i], 2.0e-5f) << i;
    }
}

TEST (Lofi, ShapedAndDitheredModesFollowTheirQuantisersStepByStep)
{
    // Two bits, three levels: the node scales an input of 0.6 to y = 0.42, which is 1.26 thirds.
    // Noise-shaped (mode 1), e = y - q + v carries each step's error on, through a zero input too:
    //   thirds of e 1.26 -> 1, 1.52 -> 2, -0.48 -> 0, 0.78 -> 1, 1.04, 1.30 -> 1, 1.56 -> 2, 0.82 -> 1.
    // Gentle (mode 3) feeds back no error for a zero input, so the pattern starts again after it:
    //   1.26 -> 1, 1.52 -> 2, 0, 1.26 -> 1, 1.52 -> 2, 0.78 -> 1, 1.04 -> 1, 1.30 -> 1.
    // Dithered (mode 2) takes every sample on its own: 1.26 -> 1 throughout.
    // The dither (at most 2e-5 of a level) is far from moving any of these across a half.
    const std::vector<float> input { 0.6f, 0.6f, 0.0f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f };
    struct Case { const char* label; float modeControl; std::vector<int> thirds; };

    for (const auto& c : { Case { "noise-shaped", 0.3333f, { 1, 2, 0, 1, 1, 1, 2, 1 } },
                           Case { "dithered", 0.6666f, { 1, 1, 0, 1, 1, 1, 1, 1 } },
                           Case { "gentle", 0.9999f, { 1, 2, 0, 1, 2, 1, 1, 1 } } })
    {
        SCOPED_TRACE (c.label);
        auto lofi = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256, { { "fx_lofi_mode", c.modeControl }, { "fx_lofi_bit", 0.0f } });

        juce::AudioBuffer<float> buffer (2, (int) input.size());
        for (int channel = 0; channel < 2; ++channel)
            for (size_t i = 0; i < input.size(); ++i)
                buffer.setSample (channel, (int) i, input[i]);

        run (*lofi, buffer, 256);

        std::vector<float> quantised;
        for (const auto k : c.thirds)
            quantised.push_back ((float) k / 3.0f);

        const auto expected = afterTheQuantiser (quantised, 48000.0);
        for (int channel = 0; channel < 2; ++channel)
            for (size_t i = 0; i < input.size(); ++i)
                EXPECT_NEAR (buffer.getSample (channel, (int) i), expected[i], 1.0e-6f) << channel << ", " << i;
    }
}

TEST (Lofi, DitheredModeKeepsSignalsThePlainGateSilences)
{
    // 0.012 scales to 0.0084, below the plain mode's 0.01 gate; at 14 bits it is 137.6 levels of
    // 16383, which the dithered mode rounds to 138.
    auto plain = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256);
    auto dithered = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256, { { "fx_lofi_mode", 0.6666f } });

    auto silent = BlockRunner::constant (64, { 0.012f, -0.012f });
    auto kept = silent;
    run (*plain, silent, 256);
    run (*dithered, kept, 256);

    EXPECT_EQ (silent.getMagnitude (0, silent.getNumSamples()), 0.0f);

    const auto expected = afterTheQuantiser (std::vector<float> (64, 138.0f / 16383.0f), 48000.0);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_NEAR (kept.getSample (0, i), expected[(size_t) i], 1.0e-7f) << i;
        EXPECT_NEAR (kept.getSample (1, i), -expected[(size_t) i], 1.0e-7f) << i;
    }
}

TEST (Lofi, GainControlScalesTheOutputAlongItsCurve)
{
    // The gain follows the quantiser and the filters are linear, so the whole output scales by
    // 1 + 2.98 x^1.1.
    struct Case { float control, factor; };

    auto unity = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256);
    const auto input = WavFixtures::makeSine (441.0, 0.1, 48000.0, 2, 0.5f);
    auto reference = input;
    run (*unity, reference, 256);

    for (const auto c : { Case { 0.25f, 1.64856f }, { 0.5f, 2.39022f }, { 0.75f, 3.17162f }, { 1.0f, 3.98f } })
    {
        SCOPED_TRACE (c.control);
        auto lofi = makeNode (factoryOf<QvFxNode_Lofi>(), 48000.0, 256, { { "fx_lofi_gain", c.control } });
        auto buffer = input;
        run (*lofi, buffer, 256);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_NEAR (buffer.getSample (0, i), c.factor * reference.getSample (0, i), 1.0e-5f) << i;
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
        EXPECT_EQ (SignalMeasure::rms (buffer, 0, 16, 240) > 0.2f, c.holds) << SignalMeasure::rms (buffer, 0, 16, 240);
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
        EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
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
// One robustness body for every node of the effect engine and for the output stage: noise in is not
// silent and stereo stays stereo, NaN in recovers, parameter jumps don't click, dry/wet at zero
// passes the input, a reset clears the tails, and processing neither allocates nor frees.

namespace
{
constexpr int outputStageIndex = -1;

// A node as the instrument holds it: one of the effect engine's own nodes, or the output stage.
struct NodeCase
{
    int engineIndex;
    juce::String nodeName;
    std::string testName;   // the node's name without spaces
};

void PrintTo (const NodeCase& nodeCase, std::ostream* os)
{
    *os << nodeCase.testName;
}

// The effect engine's nodes in its order, then the output stage.
std::vector<NodeCase> robustnessCases()
{
    std::vector<NodeCase> cases;
    qvFxMainEngine engine;

    for (int n = 0; n < engine.effectChain.getNumNodes(); ++n)
    {
        const auto name = engine.effectChain.getNode (n)->getName();
        cases.push_back ({ n, name, name.removeCharacters (" ").toStdString() });
    }

    cases.push_back ({ outputStageIndex, "Main Output", "OutputStage" });
    return cases;
}

const qvfxtest::NodeProfile outputStageProfile {
    "Main Output",
    { { "out_width", 1.5f }, { "out_gain", 3.0f }, { "out_limit", 1.0f } },
    { { "out_width", 0.0f }, { "out_gain", 12.0f }, { "out_lev", 0.0f }, { "out_limit", 0.0f } },
};

const qvfxtest::NodeProfile* profileOf (const NodeCase& nodeCase)
{
    return nodeCase.engineIndex == outputStageIndex ? &outputStageProfile : qvfxtest::profileFor (nodeCase.nodeName);
}

// The nodes with a dry/wet control.
std::vector<NodeCase> dryWetCases()
{
    auto cases = robustnessCases();
    cases.erase (std::remove_if (cases.begin(), cases.end(), [] (const NodeCase& c)
    {
        const auto* profile = c.engineIndex == outputStageIndex ? &outputStageProfile : qvfxtest::findProfile (c.nodeName);
        return profile == nullptr || profile->dryWetId == nullptr;
    }), cases.end());
    return cases;
}

struct HeldNode
{
    std::unique_ptr<qvFxMainEngine> engine;
    std::unique_ptr<QvTrenzo_MainOutProc> outputStage;
    QvCorvixProcBase* node = nullptr;
    const qvfxtest::NodeProfile* profile = nullptr;

    bool isOutputStage() const noexcept { return outputStage != nullptr; }

    // The output stage takes plain values straight from the processor; the effect nodes take the
    // processor's 0-to-1 values through their parameters.
    void apply (const juce::String& id, float value)
    {
        if (isOutputStage())
            node->setNodeParameterById (id, value);
        else
            setControl (*node, id, value);
    }

    // Runs the node as its owner does and counts heap operations on the way.
    std::size_t run (juce::AudioBuffer<float>& buffer, int blockSize, int start = 0, int length = -1)
    {
        juce::MidiBuffer midi;
        qvtest::AllocationCounter::Scope scope;

        BlockRunner::run (buffer, start, length < 0 ? buffer.getNumSamples() - start : length, blockSize,
                          [&] (juce::dsp::AudioBlock<float>& block)
        {
            if (isOutputStage())
            {
                float* channels[2] = { block.getChannelPointer (0), block.getChannelPointer (1) };
                juce::AudioBuffer<float> view (channels, 2, (int) block.getNumSamples());
                node->processBlock (view, midi);
            }
            else
            {
                node->processAudioBlock (block, midi);
            }
        });

        return scope.getNumHeapOperations();
    }
};

// The node with its profile's active settings (and any more), prepared.
HeldNode makeActiveNode (const NodeCase& nodeCase, double rate, int blockSize, const Settings& more = {})
{
    HeldNode held;

    if (nodeCase.engineIndex == outputStageIndex)
    {
        held.outputStage = std::make_unique<QvTrenzo_MainOutProc>();
        held.node = held.outputStage.get();
        held.profile = profileOf (nodeCase);

        for (const auto& [id, value] : Settings { { "out_width", 1.0f }, { "out_gain", 0.0f }, { "out_lev", 1.0f }, { "out_limit", 0.0f } })
            held.apply (id, value);
        for (const auto& settings : { held.profile->active, more })
            for (const auto& [id, value] : settings)
                held.apply (id, value);

        held.node->prepareToPlay (rate, blockSize);
        return held;
    }

    held.engine = std::make_unique<qvFxMainEngine>();
    held.node = held.engine->effectChain.getNode (nodeCase.engineIndex);
    held.profile = profileOf (nodeCase);

    auto settings = held.profile != nullptr ? held.profile->active : Settings {};
    settings.insert (settings.end(), more.begin(), more.end());
    qvfxtest::prepare (*held.node, rate, blockSize, settings);
    return held;
}

struct NodeRobustness : public ::testing::TestWithParam<NodeCase>
{
    static constexpr double rate = 48000.0;
    static constexpr int blockSize = 256;
};

struct NodeDryWet : public NodeRobustness {};
} // namespace

TEST_P (NodeRobustness, NoiseInIsNotSilentAndStereoStaysStereo)
{
    auto held = makeActiveNode (GetParam(), rate, blockSize);
    ASSERT_NE (held.profile, nullptr);

    auto buffer = WavFixtures::makeNoise (0.5, rate, 31, 2, 0.5f); // independent channels
    EXPECT_EQ (held.run (buffer, blockSize), 0u);

    const auto half = buffer.getNumSamples() / 2;
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT (SignalMeasure::rms (buffer, channel, half, half), 0.01f) << channel;

    float largestDifference = 0.0f;
    for (int i = half; i < buffer.getNumSamples(); ++i)
        largestDifference = juce::jmax (largestDifference, std::abs (buffer.getSample (0, i) - buffer.getSample (1, i)));
    EXPECT_GT (largestDifference, 0.01f);
}

TEST_P (NodeRobustness, RecoversFromNonFiniteInputWhereverItFallsInABlock)
{
    // Blocks of 256: inside a block, on its first sample, on its last.
    for (const auto at : { 1000, 1024, 1279 })
    {
        SCOPED_TRACE (at);
        auto held = makeActiveNode (GetParam(), rate, blockSize);
        ASSERT_NE (held.profile, nullptr);

        auto buffer = WavFixtures::makeNoise (0.5, rate, 41, 2, 0.5f);
        buffer.setSample (0, at, std::numeric_limits<float>::quiet_NaN());
        buffer.setSample (1, at, std::numeric_limits<float>::infinity());

        EXPECT_EQ (held.run (buffer, blockSize), 0u);

        const auto half = buffer.getNumSamples() / 2;
        EXPECT_TRUE (SignalMeasure::allFinite (buffer, half, half));
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_GT (SignalMeasure::rms (buffer, channel, half, half), 0.01f) << channel;
    }
}

TEST_P (NodeRobustness, ParameterJumpsDoNotClick)
{
    const auto* profile = profileOf (GetParam());
    ASSERT_NE (profile, nullptr);

    for (const auto& [id, value] : profile->jumps)
    {
        SCOPED_TRACE (id);
        auto held = makeActiveNode (GetParam(), rate, blockSize);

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

        EXPECT_EQ (held.run (buffer, blockSize, 0, jumpAt), 0u);
        held.apply (id, value);
        EXPECT_EQ (held.run (buffer, blockSize, jumpAt), 0u) << "while the ramps move";

        // The largest step while the change goes through stays near the signal's own steepest slope
        // before or after it. Ramps that advance per block leave small steps at block edges (a
        // fraction of the change each); a change applied at once steps by all of it.
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto before = SignalMeasure::maxStep (buffer, channel, jumpAt - window, window);
            const auto during = SignalMeasure::maxStep (buffer, channel, jumpAt, 2 * window);
            const auto after = SignalMeasure::maxStep (buffer, channel, buffer.getNumSamples() - window, window);
            EXPECT_LE (during, profile->clickFactor * juce::jmax (before, after) + 0.005f)
                << "before " << before << ", during " << during << ", after " << after;
        }
    }
}

TEST_P (NodeRobustness, ProcessingNeitherAllocatesNorFreesWhateverTheBlockSize)
{
    auto held = makeActiveNode (GetParam(), rate, blockSize);
    ASSERT_NE (held.profile, nullptr);
    auto buffer = WavFixtures::makeNoise (0.5, rate, 5, 2, 0.5f);

    // The prepared size, smaller ones, and a larger one that goes in pieces; a new tempo between
    // them moves the delay's synced times.
    for (const auto size : { blockSize, 64, 1, 1000 })
    {
        EXPECT_EQ (held.run (buffer, size), 0u) << size;
        held.node->setTempo (133.0f);
    }
}

TEST_P (NodeDryWet, AtZeroTheInputPassesAloneFromSampleLMinusOne)
{
    const auto* profile = profileOf (GetParam());
    ASSERT_NE (profile, nullptr);

    // The dry/wet ramps step once per sample over floor(rate x 0.0004) samples: from sample L - 1
    // on the input passes alone, exactly, whatever the node holds in its tails.
    struct Case { double rate; int steps; };

    for (const auto c : { Case { 44100.0, 17 }, { 48000.0, 19 }, { 96000.0, 38 } })
    {
        SCOPED_TRACE (c.rate);
        auto held = makeActiveNode (GetParam(), c.rate, blockSize);

        const auto input = WavFixtures::makeSine (997.0, 0.5, c.rate, 2, 0.5f);
        auto buffer = input;
        const int switchAt = 16 * blockSize;
        held.run (buffer, blockSize, 0, switchAt);
        held.apply (profile->dryWetId, 0.0f);
        held.run (buffer, blockSize, switchAt);

        EXPECT_NE (buffer.getSample (0, switchAt + c.steps - 2), input.getSample (0, switchAt + c.steps - 2));
        EXPECT_TRUE (qvfxtest::sameSamples (buffer, input, switchAt + c.steps - 1));
    }

    // Set before preparing, the input passes from the first sample.
    auto held = makeActiveNode (GetParam(), rate, blockSize, { { profile->dryWetId, 0.0f } });
    const auto input = WavFixtures::makeNoise (0.5, rate, 17, 2, 0.8f);
    auto buffer = input;
    held.run (buffer, blockSize);
    EXPECT_TRUE (qvfxtest::sameSamples (buffer, input));
}

TEST_P (NodeRobustness, ResetAndClearingTailsLeaveSilence)
{
    const auto* profile = profileOf (GetParam());
    ASSERT_NE (profile, nullptr);

    const auto silenceAfter = [&] (const std::function<void (QvCorvixProcBase&)>& clear)
    {
        auto held = makeActiveNode (GetParam(), rate, blockSize);
        auto noise = WavFixtures::makeNoise (0.5, rate, 43, 2, 0.5f);
        held.run (noise, blockSize);

        clear (*held.node);

        juce::AudioBuffer<float> silence (2, (int) rate / 4);
        silence.clear();
        EXPECT_EQ (held.run (silence, blockSize), 0u);
        return silence.getMagnitude (0, silence.getNumSamples()) == 0.0f;
    };

    // The drive's reset leaves its filters ringing on: switching the node off and on keeps them.
    EXPECT_EQ (silenceAfter ([] (QvCorvixProcBase& node) { node.reset(); }), ! profile->resetKeepsState) << "reset";

    if (profile->hasTails)
    {
        EXPECT_TRUE (silenceAfter ([] (QvCorvixProcBase& node) { node.clearTails(); })) << "clearTails";
    }
}

const auto testNameOf = [] (const ::testing::TestParamInfo<NodeCase>& info) { return info.param.testName; };
INSTANTIATE_TEST_SUITE_P (EveryNode, NodeRobustness, ::testing::ValuesIn (robustnessCases()), testNameOf);
INSTANTIATE_TEST_SUITE_P (EveryNode, NodeDryWet, ::testing::ValuesIn (dryWetCases()), testNameOf);
