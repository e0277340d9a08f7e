#include "core/QvSamplePreview.h"
#include "harness/DamagedSamples.h"
#include "harness/ProcessorRig.h"
#include "harness/SignalMeasure.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

using qvtest::DamagedSamples;
using qvtest::ProcessorRig;
using qvtest::SignalMeasure;

namespace
{
constexpr double rate = 48000.0;
constexpr int barSamples = 96000;   // one bar at 120 bpm
constexpr int stepSamples = barSamples / 16;

const char* const effectSwitches[] = { "fx_eq_onoff", "fx_comp_onoff", "fx_lofi_onoff", "fx_drive_onoff",
                                       "fx_comb_onoff", "fx_delay_onoff", "fx_rev_onoff" };
} // namespace

TEST (NonFiniteSample, LoadingZeroesEveryNonFiniteValueAndKeepsEveryOtherExactly)
{
    qvtest::WavFixtures fixtures;

    for (const auto& sample : DamagedSamples::write (fixtures))
    {
        SCOPED_TRACE (sample.name);
        ProcessorRig rig (rate);
        ASSERT_TRUE (rig.load (sample.file));

        // The instrument's sample and the browser's preview, which plays past the output stage.
        const auto preview = QvSamplePreview::decode (rig.processor().formatManager, sample.file, rate);
        ASSERT_NE (preview, nullptr);

        for (const auto& loaded : { rig.engine().getLoader().copyBuffer(), *preview })
        {
            ASSERT_EQ (loaded.getNumChannels(), 2);
            ASSERT_TRUE (SignalMeasure::allFinite (loaded, 0, loaded.getNumSamples()));

            if (sample.sampleRate != (int) rate)
            {
                // Resampled: nothing to compare sample by sample, but the tone must have come through.
                EXPECT_GT (SignalMeasure::amplitudeAt (loaded, 0, 0, (int) rate, DamagedSamples::toneHz, rate), 0.45);
                continue;
            }

            ASSERT_EQ (loaded.getNumSamples(), sample.content.getNumSamples());

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = 0; i < loaded.getNumSamples(); ++i)
                {
                    const auto written = sample.content.getSample (ch, i);
                    const auto expected = std::isfinite (written) ? written : 0.0f;
                    // Bit for bit: a finite file must play exactly as before.
                    ASSERT_EQ (std::memcmp (&expected, loaded.getReadPointer (ch, i), sizeof (float)), 0)
                        << "channel " << ch << ", sample " << i << ": " << loaded.getSample (ch, i);
                }
            }
        }
    }
}

TEST (NonFiniteSample, EveryStepPlaysFiniteAudioWithAndWithoutTheEffectsAndTheLimiter)
{
    struct Setting { const char* what; bool effects; bool limiter; };
    const Setting settings[] = { { "plain", false, false }, { "every effect", true, false },
                                 { "limiter", false, true }, { "every effect and the limiter", true, true } };

    qvtest::WavFixtures fixtures;

    for (const auto& sample : DamagedSamples::write (fixtures))
    {
        SCOPED_TRACE (sample.name);
        ProcessorRig rig (rate);
        rig.setEqualSlices (16);

        for (int step = 0; step < 16; ++step)
            rig.setStep ("grid_slicestep", step, (float) step);

        ASSERT_TRUE (rig.load (sample.file));

        for (const auto& setting : settings)
        {
            SCOPED_TRACE (setting.what);

            for (const auto* id : effectSwitches)
                rig.set (id, setting.effects ? 1.0f : 0.0f);

            rig.set ("out_limit", setting.limiter ? 1.0f : 0.0f);
            rig.playHead().setPositionPpq (0.0);
            rig.playHead().setPlaying (true);
            const auto out = rig.play (barSamples);
            rig.playHead().setPlaying (false);

            ASSERT_TRUE (SignalMeasure::allFinite (out, 0, out.getNumSamples()));

            if (setting.limiter)
            {
                // A spike of 1e30 leaves the envelope 1 % short of it, a hair over the ceiling.
                for (int ch = 0; ch < 2; ++ch)
                    EXPECT_LT (out.getMagnitude (ch, 0, out.getNumSamples()), 1.0f);
            }

            // The tone in the third step, over ten of its periods inside the slice: the slices start
            // at other phases of it, so a longer window would let the steps cancel out.
            const auto tone = SignalMeasure::amplitudeAt (out, 0, 2 * stepSamples + 500, 2182, DamagedSamples::toneHz, rate);

            if (sample.hasTone)
            {
                EXPECT_GT (tone, 0.05) << "the finite part of the file is heard";
            }
            else
            {
                EXPECT_LT (out.getMagnitude (0, out.getNumSamples()), 1.0e-3f) << "nothing but silence in the file";
            }
        }
    }
}
