// The quicker paths of the effects must give the same bits as the code they replace: the rounding
// helpers against the library, the filter cascade against JUCE's filters in a processor chain, and
// the lo-fi shaper, which now runs both channels side by side, keeping each channel's own memory.
#include "FxNodeTestSupport.h"

#include "engine/fx/QvFxNode_Drive.h"
#include "engine/fx/QvFxNode_Lofi.h"
#include "engine/fx/dsp/QvAllpassDelay.h"
#include "engine/fx/dsp/QvHighLowFilters.h"
#include "engine/fx/dsp/QvIirCascade.h"
#include "engine/fx/dsp/QvLevelQuotients.h"
#include "engine/fx/dsp/QvPlateTank.h"
#include "engine/fx/dsp/QvPreDelayLine.h"
#include "engine/fx/dsp/QvSlewSmoother.h"
#include "engine/fx/dsp/exactRounding.h"
#include "engine/fx/dsp/randomDraws.h"
#include "harness/WavFixtures.h"

#include <cstring>

namespace
{
bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

TEST (ExactRounding, MatchesTheLibraryToTheBit)
{
    // Halves on both sides, signed zeros, the edge where every float becomes whole, infinities and NaN.
    std::vector<float> values { 0.0f, -0.0f, 0.3f, -0.3f, 0.5f, -0.5f, 0.49999997f, -0.49999997f, 1.5f, -1.5f, 2.5f, -2.5f,
                                0.99999994f, -0.99999994f, 1.0f, -1.0f, 8388607.5f, -8388607.5f, 8388608.0f, -8388608.0f,
                                8388609.0f, 1.0e30f, -1.0e30f, 1.0e-40f, -1.0e-40f, 2147483648.0f, -2147483904.0f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() };

    juce::Random random (7);
    for (int i = 0; i < 20000; ++i)
        values.push_back ((random.nextFloat() * 2.0f - 1.0f) * std::pow (2.0f, (float) random.nextInt ({ -20, 30 })));

    for (const auto x : values)
    {
        EXPECT_TRUE (sameBits (roundHalfAwayFromZero (x), std::round (x))) << x;
        EXPECT_TRUE (sameBits (floorExactly (x), std::floor (x))) << x;
    }

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (std::isnan (roundHalfAwayFromZero (nan)));
    EXPECT_TRUE (std::isnan (floorExactly (nan)));

    // The step clock's fraction: phases a little past whole numbers, negative ones, the edge
    // beyond which every double is whole, and a sweep like the clock's own accumulation.
    std::vector<double> phases { 0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 0.9999999999999999, 1.0000000000000002, -0.3,
                                 1.5, 4503599627370495.5, 4503599627370496.0, -4503599627370497.0, 1.0e300,
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min() };

    for (double p = 0.37, step = 0.0002604166666666667; p < 3.0; p += step)
        phases.push_back (p);

    for (const auto p : phases)
    {
        const auto ours = fractionOf (p), library = std::fmod (p, 1.0);
        EXPECT_TRUE (std::memcmp (&ours, &library, sizeof (double)) == 0 || (std::isnan (ours) && std::isnan (library))) << p;
    }
}

using ArrayCoefficients = juce::dsp::IIR::ArrayCoefficients<float>;
using JuceStage = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

/** Runs `blocks` pieces of noise through both, changing the coefficients between pieces as the
    nodes' glides do, and compares every sample's bits. */
template <int numStages, int order, typename Chain, typename MakeCoefficients>
void expectSameAsJuce (Chain& chain, int numChannels, bool bypassed, MakeCoefficients&& makeCoefficients)
{
    constexpr int blockSize = 37;
    QvIirCascade<numStages, order> cascade;
    chain.prepare ({ 48000.0, (juce::uint32) blockSize, (juce::uint32) numChannels });

    auto input = qvtest::WavFixtures::makeNoise (0.1, 48000.0, 11, numChannels, 0.8f);
    auto expected = input;

    for (int start = 0, piece = 0; start + blockSize <= input.getNumSamples(); start += blockSize, ++piece)
    {
        for (int s = 0; s < numStages; ++s)
            cascade.coefficients (s) = makeCoefficients (s, piece);

        *chain.template get<0>().state = makeCoefficients (0, piece);
        *chain.template get<1>().state = makeCoefficients (1, piece);

        if constexpr (numStages > 2)
            *chain.template get<2>().state = makeCoefficients (2, piece);

        juce::dsp::AudioBlock<float> ours (input.getArrayOfWritePointers(), (size_t) numChannels, (size_t) start, (size_t) blockSize);
        juce::dsp::AudioBlock<float> theirs (expected.getArrayOfWritePointers(), (size_t) numChannels, (size_t) start, (size_t) blockSize);

        cascade.process (ours, bypassed);
        juce::dsp::ProcessContextReplacing<float> context (theirs);
        context.isBypassed = bypassed;
        chain.process (context);
    }

    for (int ch = 0; ch < numChannels; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_TRUE (sameBits (input.getSample (ch, i), expected.getSample (ch, i)))
                << "channel " << ch << ", sample " << i << ": " << input.getSample (ch, i) << " vs " << expected.getSample (ch, i);
}

TEST (IirCascade, GivesJuceFiltersBitsWhateverTheChannelsAndBypass)
{
    // Gliding bells and a shelf, as the EQ builds them; a gliding high-pass and low-pass, as the
    // tone filters do.
    const auto eqBand = [] (int stage, int piece)
    {
        const auto gain = juce::Decibels::decibelsToGain (-14.0f + (float) ((piece * 3 + stage * 7) % 29));
        const auto frequency = 60.0f * std::pow (3.0f, (float) stage) * (1.0f + 0.02f * (float) piece);
        return stage == 2 ? ArrayCoefficients::makeHighShelf (48000.0, frequency, 0.7f, gain)
                          : ArrayCoefficients::makePeakFilter (48000.0, frequency, 1.2f, gain);
    };

    const auto toneFilter = [] (int stage, int piece)
    {
        return stage == 0 ? ArrayCoefficients::makeFirstOrderHighPass (48000.0, 20.0f + 15.0f * (float) piece)
                          : ArrayCoefficients::makeFirstOrderLowPass (48000.0, 14000.0f - 90.0f * (float) piece);
    };

    for (const auto numChannels : { 1, 2 })
        for (const auto bypassed : { false, true })
        {
            SCOPED_TRACE (juce::String (numChannels) + " channels" + (bypassed ? ", bypassed" : ""));

            juce::dsp::ProcessorChain<JuceStage, JuceStage, JuceStage> eq;
            expectSameAsJuce<3, 2> (eq, numChannels, bypassed, eqBand);

            juce::dsp::ProcessorChain<JuceStage, JuceStage> tone;
            expectSameAsJuce<2, 1> (tone, numChannels, bypassed, toneFilter);
        }
}

TEST (LofiShaper, EachChannelHoldsItsOwnSampleAtDoubleRates)
{
    // One channel alternating at Nyquist, the other silent: held in pairs, the loud one turns into a
    // steady level, and nothing of it may reach the silent one through the held sample.
    for (const auto modeControl : { 0.3333f, 0.9999f })
        for (const auto loud : { 0, 1 })
        {
            SCOPED_TRACE (juce::String (modeControl) + ", loud channel " + juce::String (loud));
            auto lofi = qvfxtest::makeNode<QvFxNode_Lofi> (96000.0, 256,
                                                            { { "fx_lofi_mode", modeControl }, { "fx_lofi_lp", 1.0f } });

            juce::AudioBuffer<float> buffer (2, 512);
            buffer.clear();

            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (loud, i, (i % 2 == 0) ? 0.5f : -0.5f);

            qvfxtest::run (*lofi, buffer, 256);
            EXPECT_GT (qvtest::SignalMeasure::rms (buffer, loud, 16, 496), 0.2f);
            EXPECT_EQ (buffer.getMagnitude (1 - loud, 0, buffer.getNumSamples()), 0.0f);
        }
}
TEST (RandomDraws, GiveTheGeneratorsCallsAndLeaveItsSeed)
{
    // Runs of none, one, an odd and an even count and a whole block, one after another from a few
    // seeds (a negative one and one past 48 bits among them): each run must give the calls' results
    // and leave the seed where the calls leave it.
    for (const juce::int64 seed : { 1LL, 0LL, -12345LL, 0x7fffffffffffffffLL, 987654321LL })
    {
        juce::Random leaping (seed), calling (seed);
        SCOPED_TRACE ("seed " + juce::String (seed));

        for (const auto numDraws : { 0, 1, 2, 3, 7, 512, 1, 64 })
        {
            std::vector<juce::uint32> draws ((size_t) numDraws + 1, 0xdeadbeefu);
            randomDraws (leaping, draws.data(), numDraws);

            for (int i = 0; i < numDraws; ++i)
                ASSERT_EQ (draws[(size_t) i], (juce::uint32) calling.nextInt()) << "draw " << i << " of " << numDraws;

            EXPECT_EQ (draws[(size_t) numDraws], 0xdeadbeefu) << "written past the run of " << numDraws;
            EXPECT_EQ (leaping.getSeed(), calling.getSeed()) << "after " << numDraws;
        }
    }
}

TEST (DelayRings, BlockRunsGiveTheSampleStepsBits)
{
    // The block forms cut their work into runs at the ring's ends and at the delay: blocks longer
    // and shorter than the ring and than the delay, runs that end on the wrap, and a pre-delay
    // of 0 and of the whole ring less one.
    struct Case { int length, preDelay; std::vector<int> blocks; };
    const std::vector<Case> cases {
        { 7, 3, { 1, 2, 3, 5, 7, 8, 16 } },
        { 107, 106, { 64, 43, 107, 512, 1 } },
        { 379, 1, { 512, 100, 379, 3 } },
        { 64, 0, { 64, 64, 13, 200 } },
        { 1, 0, { 5, 1, 9 } },
    };

    const auto input = qvtest::WavFixtures::makeNoise (0.05, 48000.0, 5, 1, 0.9f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("length " + juce::String (c.length) + ", pre-delay " + juce::String (c.preDelay));
        QvAllpassDelay allpass, allpassSteps;
        QvPreDelayLine preDelay, preDelaySteps;

        for (auto* a : { &allpass, &allpassSteps })
        {
            a->prepare (48000.0, (c.length + 0.5) / 48000.0);
            a->g = 0.625f;
        }

        for (auto* p : { &preDelay, &preDelaySteps })
        {
            p->prepare ((double) c.length);
            p->setDelay (c.preDelay);
        }

        ASSERT_EQ (allpass.getLength(), c.length);
        ASSERT_EQ (preDelay.getLength(), c.length);

        std::vector<float> viaAllpass, viaPreDelay;
        int start = 0;

        for (size_t b = 0; start < input.getNumSamples(); ++b)
        {
            const auto n = juce::jmin (c.blocks[b % c.blocks.size()], input.getNumSamples() - start);
            std::vector<float> piece (input.getReadPointer (0, start), input.getReadPointer (0, start) + n);
            auto delayed = piece;
            allpass.process (piece.data(), n);
            preDelay.process (delayed.data(), n);
            viaAllpass.insert (viaAllpass.end(), piece.begin(), piece.end());
            viaPreDelay.insert (viaPreDelay.end(), delayed.begin(), delayed.end());
            start += n;
        }

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const auto x = input.getSample (0, i);
            const auto a = QvAllpassDelay::step (allpassSteps.ring.data(), allpassSteps.length, allpassSteps.position, allpassSteps.g, x);
            const auto p = preDelaySteps.processSample (x);
            ASSERT_TRUE (sameBits (viaAllpass[(size_t) i], a)) << "allpass, sample " << i;
            ASSERT_TRUE (sameBits (viaPreDelay[(size_t) i], p)) << "pre-delay, sample " << i;
        }
    }
}
TEST (LevelQuotients, LookUpsGiveTheDivisionsBits)
{
    // The bit depths' levels in an order that refills the table each time, and the constructor's
    // 65535, whose table stops at its cap; first without a table at all.
    QvLevelQuotients quotients;

    for (const auto levels : { 255.0f, 255.0f, 3.0f, 16383.0f, 65535.0f, 255.0f, 3.0f })
    {
        if (levels == 255.0f)
            quotients.allocate();

        const auto bound = juce::jmax (levels, 2.0f);
        quotients.fill (levels, bound);
        SCOPED_TRACE ("levels " + juce::String (levels));

        // Around 0 and the dither's reach below it, the halves, the table's last entries for each
        // size, and beyond: far out, infinite and NaN.
        std::vector<float> inputs { 0.0f, -0.0f, -1.0e-5f, 1.0e-5f, -0.49999997f, -0.5f, -0.50000006f, 0.49999997f,
                                    0.5f, 1.5f, 2.5f, 2.0f * bound, 2.0f * bound + 0.5f, 2.0f * bound + 1.0f,
                                    2.0f * bound + 1.49f, 2.0f * bound + 2.0f, 32765.5f, 32766.0f, 32766.5f,
                                    32767.0f, 32767.5f, 32768.0f, 1.0e9f, -3.0f,
                                    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };

        for (float x = 0.0f; x < 2.5f * bound; x += 0.37f * bound / 97.0f)
            inputs.insert (inputs.end(), { x, std::nextafter (x, 0.0f), std::floor (x) + 0.5f,
                                          std::nextafter (std::floor (x) + 0.5f, 0.0f) });

        for (const auto x : inputs)
        {
            const auto rounded = roundHalfAwayFromZero (x) / levels, floored = floorExactly (x) / levels;
            const auto nan = std::isnan (x);
            EXPECT_TRUE (sameBits (quotients.roundedOver (x), rounded) || (nan && std::isnan (quotients.roundedOver (x)))) << x;
            EXPECT_TRUE (sameBits (quotients.flooredOver (x), floored) || (nan && std::isnan (quotients.flooredOver (x)))) << x;
        }
    }
}
TEST (SlewSmoother, SteadyTargetsGiveTheGlidesBits)
{
    // Arrived; stopped short of the target from above and below (the state one step before it
    // cannot move at this coefficient); still gliding; stopped within the flush of 0; and zeros
    // of both signs.
    const auto coefficient = 1.0f / 9600.0f;
    const auto below = std::nextafter (0.2525f, 0.0f), above = std::nextafter (0.2525f, 1.0f);
    struct Case { float state, target; };
    const std::vector<Case> cases { { 0.2525f, 0.2525f }, { below, 0.2525f }, { above, 0.2525f }, { 0.3f, 0.2525f },
                                    { 0.01f, 0.5f }, { 5.0e-9f, 5.0000005e-9f }, { -0.0f, 0.0f }, { 0.0f, -0.0f },
                                    { -0.0f, 1.0e-40f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.state, 10) + " to " + juce::String (c.target, 10));
        QvSlewSmoother steady, glide;

        for (auto* s : { &steady, &glide })
        {
            s->riseCoef = s->fallCoef = coefficient;
            s->setState (1, c.state);
        }

        for (int block = 0; block < 3; ++block)
        {
            std::vector<float> ours (37), theirs (37, c.target);
            steady.processSteady (1, c.target, ours.data(), 37);

            // The nodes' glide as it was: run unless the state equals the target.
            if (glide.state[1] != c.target)
                glide.processChannel (1, theirs.data(), 37);

            for (size_t i = 0; i < ours.size(); ++i)
                ASSERT_TRUE (sameBits (ours[i], theirs[i])) << "block " << block << ", sample " << i;

            ASSERT_TRUE (sameBits (steady.state[1], glide.state[1])) << "block " << block;
        }
    }
}
TEST (DriveShaper, ABlockFoldsAsItsSamplesDoAlone)
{
    // At full drive an input above about 1 takes the shaper past its unwrapped reach. A block holds
    // such samples on one channel or the other (or none), at its start, inside or at its end; one
    // node takes whole blocks, the other one sample at a time. Both must give, to the bit, the
    // shaper sample by sample followed by the level compensation and the tone filters at rest.
    struct Case { int loudChannel; std::vector<int> loudSamples; };
    const std::vector<Case> cases { { -1, {} }, { 0, { 0 } }, { 1, { 200 } }, { 0, { 511, 512 } }, { 1, { 3, 700, 1023 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("loud channel " + juce::String (c.loudChannel));
        const qvfxtest::Settings settings { { "fx_drive_drive", 1.0f } };
        auto blocks = qvfxtest::makeNode<QvFxNode_Drive> (48000.0, 512, settings);
        auto samples = qvfxtest::makeNode<QvFxNode_Drive> (48000.0, 512, settings);

        auto input = qvtest::WavFixtures::makeNoise (1024.0 / 48000.0, 48000.0, 3, 2, 0.4f);

        for (const auto i : c.loudSamples)
            input.setSample (c.loudChannel, i, i % 2 == 0 ? 1.3f : -1.1f);

        auto viaBlocks = input, viaSamples = input, expected = input;
        qvfxtest::run (*blocks, viaBlocks, 512);
        qvfxtest::run (*samples, viaSamples, 1);

        const auto k = 30.0f * QvFxNode_Drive::SineShaper().shaperScale;
        const auto inverseNormaliser = (float) (1.0 / (double) QvFxNode_Drive::SineShaper::shape (1.5707964f));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                expected.setSample (ch, i, QvFxNode_Drive::SineShaper::shape (input.getSample (ch, i) * 0.5f * k)
                                               * inverseNormaliser * 2.0f * 0.5f);

        QvHighLowFilters filters;
        filters.prepare ({ 48000.0, 1024, 2 }, 19);
        juce::dsp::AudioBlock<float> whole (expected);
        filters.process (whole);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                ASSERT_TRUE (sameBits (viaBlocks.getSample (ch, i), expected.getSample (ch, i)))
                    << "whole blocks, channel " << ch << ", sample " << i;
                ASSERT_TRUE (sameBits (viaSamples.getSample (ch, i), expected.getSample (ch, i)))
                    << "single samples, channel " << ch << ", sample " << i;
            }
    }
}
TEST (PlateTank, StraightStretchesGiveTheSampleStepsBits)
{
    // One sample at a time every sample takes the general steps; longer blocks run in straight
    // stretches between the rings' ends and the modulated delay's recomputations. A quarter of a
    // second passes every ring's end several times, at two rates and two decays.
    const auto input = qvtest::WavFixtures::makeNoise (0.25, 48000.0, 9, 2, 0.5f);

    for (const auto rate : { 44100.0, 48000.0 })
        for (const auto decay : { 0.29f, 0.999f })
        {
            SCOPED_TRACE (juce::String (rate) + " Hz, decay " + juce::String (decay));
            std::vector<juce::AudioBuffer<float>> outputs;

            for (const auto blockSize : { 1, 512, 61 })
            {
                QvPlateTank tank;
                tank.decayRamp.setTargetValue (decay);
                tank.prepare (rate);

                auto buffer = input;

                for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
                    tank.process (buffer.getWritePointer (0, start), buffer.getWritePointer (1, start),
                                  juce::jmin (blockSize, buffer.getNumSamples() - start));

                outputs.push_back (buffer);
            }

            for (size_t b = 1; b < outputs.size(); ++b)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < input.getNumSamples(); ++i)
                        ASSERT_TRUE (sameBits (outputs[b].getSample (ch, i), outputs[0].getSample (ch, i)))
                            << "blocks " << b << ", channel " << ch << ", sample " << i;
        }
}
} // namespace
