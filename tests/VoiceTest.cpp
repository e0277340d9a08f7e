/*
 * Plays notes through a synthesiser and checks what comes out: pitch, gain, fades, slice bounds,
 * shapes, reverse and the end of a note. VoiceRig joins the synth, one sound and a pattern bank; a
 * test writes slice points and step values into the bank first and starts the note after, because
 * the voice takes its setup from there at note-on. Test signals make the output readable: a
 * constant shows gain and envelope, an index ramp the read position. The last test runs VoiceModel
 * beside a voice and demands equal bits.
 */
#include "engine/seq/SeqPatternBank.h"
#include "engine/voice/Trenzo.h"
#include "engine/voice/TrenzoSound.h"
#include "engine/voice/TrenzoVoice.h"
#include "engine/seq/WeightedPickTable.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
juce::AudioBuffer<float> makeConstant (int numSamples, float value, int numChannels = 1)
{
    juce::AudioBuffer<float> b (numChannels, numSamples);
    for (int ch = 0; ch < numChannels; ++ch)
        juce::FloatVectorOperations::fill (b.getWritePointer (ch), value, numSamples);
    return b;
}

// Sample value = its own index: the output shows where the voice read.
juce::AudioBuffer<float> makeIndexRamp (int numSamples)
{
    juce::AudioBuffer<float> b (1, numSamples);
    for (int i = 0; i < numSamples; ++i)
        b.setSample (0, i, (float) i);
    return b;
}

juce::AudioBuffer<float> makeSine (double hz, int numSamples, double rate)
{
    juce::AudioBuffer<float> b (1, numSamples);
    for (int i = 0; i < numSamples; ++i)
        b.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * hz * i / rate));
    return b;
}

/** A synthesiser with one sound and eight voices over a bank whose slice 0 is the whole sample. */
struct VoiceRig
{
    // At 48 kHz the default fades come to 168 samples in and 240 samples out, the numbers that the
    // envelope tests count with.
    explicit VoiceRig (juce::AudioBuffer<float> sample, double soundRate = 48000.0, double playbackRate = 48000.0,
                       double fadeInSeconds = 0.0035, double fadeOutSeconds = 0.005)
        : source (std::move (sample))
    {
        synth.setCurrentPlaybackSampleRate (playbackRate);
        juce::BigInteger notes;
        notes.setRange (0, 128, true);
        // The block points into source, which the initialiser list has already filled. The synth
        // holds the sound by reference count, so the raw pointer kept here is good for as long as
        // the synth keeps the sound.
        sound = new TrenzoSound ("sample", juce::dsp::AudioBlock<float> (source), notes, soundRate,
                                 fadeInSeconds, fadeOutSeconds, 120.0);
        synth.addSound (sound);

        // The voices work on the rig's own bank and tables, so values that a test writes after
        // construction still reach the next note.
        for (int i = 0; i < 8; ++i)
            synth.addVoice (new TrenzoVoice ({ playbackRate, 512, 2 }, bank, table1, table2));

        synth.setNoteStealingEnabled (true);
        // Slice points are fractions of the sample. Slice 0 runs to the start of slice 1, or to
        // sliceEnd when slice 1 is -1, so tests shape it through either value.
        bank.sliceStart[0] = 0.0;
        bank.sliceEnd = 1.0;

        // Each step plays slice 0 until a test sends it to another one.
        for (auto& slice : bank.resolvedSlice)
            slice = 0;
    }

    SeqPatternRecord& record() { return bank.record (0); }

    // The buffer is cleared first because the synth adds its voices to what is already there.
    juce::AudioBuffer<float> render (int numSamples, juce::MidiBuffer midi = {}, int channels = 2)
    {
        juce::AudioBuffer<float> out (channels, numSamples);
        out.clear();
        synth.renderNextBlock (out, midi, 0, numSamples);
        return out;
    }

    // The note starts before the block, so output sample 0 is the note's first sample; the tests
    // count from there.
    juce::AudioBuffer<float> renderNote (int note, float velocity, int numSamples, int channels = 2)
    {
        synth.noteOn (1, note, velocity);
        return render (numSamples, {}, channels);
    }

    // Gives the first active voice, so the answer is clear only while a single note sounds, and
    // null once none does. The cast holds because the constructor adds nothing but TrenzoVoice
    // objects.
    TrenzoVoice* activeVoice()
    {
        for (int i = 0; i < synth.getNumVoices(); ++i)
            if (synth.getVoice (i)->isVoiceActive())
                return static_cast<TrenzoVoice*> (synth.getVoice (i));
        return nullptr;
    }

    int activeVoices()
    {
        int count = 0;
        for (int i = 0; i < synth.getNumVoices(); ++i)
            count += synth.getVoice (i)->isVoiceActive() ? 1 : 0;
        return count;
    }

    // The order matters at destruction: synth comes after the sample, the bank and the tables, so
    // its voices and sound go before the data they work on.
    juce::AudioBuffer<float> source;
    SeqPatternBank bank;
    WeightedPickTable table1, table2;
    Trenzo synth;
    TrenzoSound* sound = nullptr;
};

constexpr float fullGainVelocity = 0.5f; // (2 - 2v) x level = 1

/** A voice's render as defined sample by sample, run from the voice's state at the start of its
    note: the block-wise render must give the same bits. */
struct VoiceModel
{
    // Build the model after noteOn and before the first render, since it copies the voice's start
    // state and then runs on its own. The sample data is only referenced, so the sound must
    // outlive the model.
    VoiceModel (const TrenzoVoice& voice, const TrenzoSound& sound)
        : data (sound.data), playable ((double) sound.length), speed (voice.getSpeed()), position (voice.getPosition()),
          length (voice.getSliceLength()), origin (voice.getSliceOrigin()), gain (voice.getGain()),
          envelope (voice.getEnvelope()), attackStep (voice.getAttackStep()), releaseStep (voice.getReleaseStep()),
          attacking (voice.isInAttack()), backwards (voice.isReversed()), shape (voice.getShape())
    {
    }

    // Clears the attack too, because render looks at that flag first. The envelope is left alone:
    // a release halfway through the fade-in goes down from 0.5, not from 1.
    void release() { attacking = false; releasing = true; }

    void render (juce::AudioBuffer<float>& out, int start, int numSamples)
    {
        // The count includes the guard sample, so last is the index of that silent sample.
        const auto count = (int) data.getNumSamples();
        const auto last = count - 1;

        // A block that starts where nothing can be read ends the note.
        if (! std::isfinite (position) || position < 0.0 || position > (double) count)
            ended = true;

        for (int n = start; n < start + numSamples && ! ended; ++n)
        {
            // Position 10.25 gives i = 10 and f = 0.25, a linear blend of samples 10 and 11. At
            // the last sample the neighbour counts as 0, so a position equal to count gives f = 1
            // and silence instead of a read past the end.
            const auto i = position < (double) last ? (int) position : last;   // NaN reads the last sample
            const auto f = (float) (position - i);
            const auto read = [&] (size_t channel)
            {
                const auto* x = data.getChannelPointer (channel);
                return x[i] + f * ((i < last ? x[i + 1] : 0.0f) - x[i]);
            };
            auto sL = read (0) * gain;
            // A one-channel sample feeds both sides.
            auto sR = (data.getNumChannels() > 1 ? read (1) : read (0)) * gain;

            // The envelope is applied first and stepped afterwards, so the first sample of a fade
            // still gets the value the fade starts from. Swapping the two would shift the whole
            // ramp by one sample.
            if (attacking)
            {
                sL *= envelope;
                sR *= envelope;
                envelope += attackStep;
                if (envelope >= 1.0f) { envelope = 1.0f; attacking = false; }
            }
            else if (releasing)
            {
                sL *= envelope;
                sR *= envelope;
                envelope += releaseStep;
                // Leaves before the sample is mixed in and before the position moves: the sample
                // that takes the envelope to 0 is not heard, and the final position is the one it
                // was read at.
                if (envelope <= 0.0f) { ended = true; break; }
            }

            // Done for each side before they are mixed, so in a mono output a NaN on the left
            // still lets half of the right side through.
            sL = std::isnan (sL) ? 0.0f : sL;
            sR = std::isnan (sR) ? 0.0f : sR;

            if (out.getNumChannels() > 1)
            {
                out.addSample (0, n, sL);
                out.addSample (1, n, sR);
            }
            else
            {
                out.addSample (0, n, (sL + sR) * 0.5f);
            }

            // The next position comes from the phase before it is stepped. The phase starts at 0,
            // so output sample 1 reads the shape's beginning, and the phase has moved on only for
            // output sample 2.
            const auto y = shapes->evaluate (shape, phase);
            position = (backwards ? 1.0 - y : y) * length + origin;
            // A forward note may still play at exactly the playable length. A NaN position fails
            // these comparisons, so the note goes on as zeros to the end of the block and the
            // check at the top of the next render ends it.
            ended = backwards ? position <= 0.0 : (position > playable || position < 0.0);
            // One step can be longer than the slice: length 10 at speed 16 adds 1.6, which leaves
            // 0.6 from phase 0. The order of division, product and sum decides the last bits, so
            // it is part of the definition.
            phase = std::fmod ((1.0 / length) * speed + phase, 1.0);
        }
    }

    juce::SharedResourcePointer<ShapeCurveLibrary> shapes;
    const juce::dsp::AudioBlock<float>& data;
    const double playable, speed;
    double position;
    const double length, origin;
    const float gain;
    float envelope;
    const float attackStep, releaseStep;
    bool attacking, releasing = false;
    const bool backwards;
    const int shape;
    double phase = 0.0;
    bool ended = false;
};
} // namespace

TEST (TrenzoSound, GuardSampleLengthAndFades)
{
    struct Case { double rate; int numSamples; int expectedLength, fadeIn, fadeOut; };

    // The length counts the guard, so 1000 samples give 1001. At 44.1 kHz the fades of 0.0035 s
    // and 0.005 s are 154.35 and 220.5 samples, kept as 154 and 220.
    const Case cases[] = {
        { 44100.0, 1000, 1001, 154, 220 },
        { 48000.0, 1000, 1001, 168, 240 },
        { 100.0, 20000, 12000, 0, 0 },      // 120 s at 100 Hz caps the playable length; fades round to 0
    };

    for (const auto& c : cases)
    {
        auto source = makeConstant (c.numSamples, 0.25f, 2);
        juce::BigInteger notes;
        notes.setRange (0, 128, true);
        TrenzoSound sound ("sample", juce::dsp::AudioBlock<float> (source), notes, c.rate, 0.0035, 0.005, 120.0);

        EXPECT_EQ (sound.length, c.expectedLength) << c.rate;
        EXPECT_EQ (sound.fadeInSamples, c.fadeIn) << c.rate;
        EXPECT_EQ (sound.fadeOutSamples, c.fadeOut) << c.rate;
        // The cap limits only the playable length: in the last case the data still holds 20001
        // samples while 12000 may be played.
        ASSERT_EQ (sound.data.getNumSamples(), (size_t) c.numSamples + 1);
        EXPECT_EQ (sound.data.getSample (1, c.numSamples), 0.0f) << "guard sample";
        EXPECT_EQ (sound.data.getChannelPointer (1)[c.numSamples + 1], 0.0f) << "the silent sample kept after the block";
        EXPECT_EQ (sound.data.getSample (1, c.numSamples - 1), 0.25f);
        EXPECT_TRUE (sound.appliesToNote (0) && sound.appliesToNote (127) && sound.appliesToChannel (16));
    }
}

TEST (TrenzoVoice, PitchSetsTheReadSpeed)
{
    struct Case { int pitch; double soundRate, playbackRate, speed; };

    // The speed is 2 to the power (pitch - 48) / 12, times the sound's rate over the playback
    // rate. Pitch 60 gives 2 at equal rates, and pitch 48 with 44100 over 48000 gives 0.91875.
    const Case cases[] = {
        { 48, 48000.0, 48000.0, 1.0 },
        { 60, 48000.0, 48000.0, 2.0 },
        { 36, 48000.0, 48000.0, 0.5 },
        { 0, 48000.0, 48000.0, 0.0625 },
        { 96, 48000.0, 48000.0, 16.0 },
        { 48, 44100.0, 48000.0, 0.91875 },
        { 55, 48000.0, 44100.0, std::pow (2.0, 7.0 / 12.0) * 48000.0 / 44100.0 },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (makeConstant (4800, 0.5f), c.soundRate, c.playbackRate);
        rig.record().pitch[3] = c.pitch;
        // Note 35 belongs to step 3, as 35 mod 16 is 3, so it must take pitch[3] although it lies
        // in the third group of sixteen.
        rig.synth.noteOn (1, 3 + 16 * 2, fullGainVelocity);
        ASSERT_NE (rig.activeVoice(), nullptr);
        EXPECT_NEAR (rig.activeVoice()->getSpeed(), c.speed, 1e-12) << "pitch " << c.pitch;
    }
}

TEST (TrenzoVoice, PitchIsHeardAsFrequency)
{
    for (int pitch : { 36, 48, 60 })
    {
        VoiceRig rig (makeSine (500.0, 48000, 48000.0));
        rig.record().pitch[0] = pitch;
        const auto out = rig.renderNote (0, fullGainVelocity, 4000);

        int crossings = 0;
        // Counts upward zero crossings from sample 1000 on, well after the longest fade-in here,
        // which is 336 samples at pitch 36.
        for (int i = 1000; i < 4000; ++i)
            crossings += out.getSample (0, i - 1) < 0.0f && out.getSample (0, i) >= 0.0f ? 1 : 0;

        // 3000 samples are a sixteenth of a second, so one crossing more or less moves the result
        // by 16 Hz; the tolerance of 20 allows for that.
        const auto hz = crossings * 48000.0 / 3000.0;
        EXPECT_NEAR (hz, 500.0 * std::pow (2.0, (pitch - 48) / 12.0), 20.0) << "pitch " << pitch;
    }
}

TEST (TrenzoVoice, VelocityAndLevelSetTheGain)
{
    struct Case { int velocity; double level; float gain; };

    // The gain falls as the velocity rises. Velocity 96 is about 0.756, which gives 2 - 2 x 0.756
    // = 0.488, and level 0.5 halves that to 0.244.
    const Case cases[] = {
        { 64, 1.0, 1.0f - 2.0f * (64.0f / 127.0f - 0.5f) },   // what the sequencer sends without accents: about 0.992
        { 127, 1.0, 0.0f },
        { 64, 2.0, 2.0f * (1.0f - 2.0f * (64.0f / 127.0f - 0.5f)) },
        { 96, 0.5, 0.5f * (1.0f - 2.0f * (96.0f / 127.0f - 0.5f)) },
        { 64, 0.0, 0.0f },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (makeConstant (4800, 1.0f));
        rig.record().level[0] = c.level;
        const auto out = rig.renderNote (0, c.velocity / 127.0f, 400);
        // Holds for the cases with gain 0 as well: such a note plays silence but keeps its voice.
        ASSERT_NE (rig.activeVoice(), nullptr);
        EXPECT_FLOAT_EQ (rig.activeVoice()->getGain(), c.gain) << c.velocity << " " << c.level;
        EXPECT_NEAR (out.getSample (0, 300), c.gain, 1e-5f) << "after the fade-in";
        EXPECT_NEAR (out.getSample (1, 300), c.gain, 1e-5f);
    }
    EXPECT_NEAR (1.0f - 2.0f * (64.0f / 127.0f - 0.5f), 0.992f, 1e-3f);
}

TEST (TrenzoVoice, FadeInLengths)
{
    struct Case { const char* what; double rate; double attack; float sliceLengthInBank; int pitch; double fadeSamples; };

    // Without an attack the sound's own fade applies. With one, the length is attack times the
    // bank's slice length, 0.5 x 10000 = 5000, unless that is negative. The speed then divides it:
    // 168 samples at pitch 60 become 84.
    const Case cases[] = {
        { "no attack at 48 kHz", 48000.0, 0.0, 0.0f, 48, 168.0 },
        { "no attack at 44.1 kHz", 44100.0, 0.0, 0.0f, 48, 154.0 },
        { "half of a 10000-sample slice", 48000.0, 0.5, 10000.0f, 48, 5000.0 },
        { "an octave up covers the same part of the slice", 48000.0, 0.0, 0.0f, 60, 84.0 },
        { "slice points out of order fall back to the short fade", 48000.0, 0.5, -3000.0f, 48, 168.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VoiceRig rig (makeConstant (20000, 1.0f), c.rate, c.rate);
        rig.record().attack[0] = c.attack;
        rig.record().pitch[0] = c.pitch;
        // Only the fade-in uses this length. What is read still follows from the slice points,
        // here the whole sample.
        rig.bank.sliceLength[0] = c.sliceLengthInBank;
        const auto out = rig.renderNote (0, fullGainVelocity, 12000);

        const auto fade = (int) c.fadeSamples;
        EXPECT_EQ (out.getSample (0, 0), 0.0f) << "a note starts from silence";
        EXPECT_NEAR (out.getSample (0, fade / 2), 0.5f, 0.01f);
        EXPECT_LT (out.getSample (0, fade - 2), 1.0f);
        // One sample beyond the nominal end, because adding a rounded step thousands of times may
        // reach 1 slightly late.
        EXPECT_NEAR (out.getSample (0, fade + 1), 1.0f, 1e-6f);
        EXPECT_FALSE (rig.activeVoice()->isInAttack());
    }
}

TEST (TrenzoVoice, FadeOutEndsTheNote)
{
    struct Case { const char* what; int releaseAfter; float envelopeAtRelease; };

    // Stopping after 84 of the 168 fade-in samples leaves the envelope at 84 / 168 = 0.5.
    const Case cases[] = {
        { "from full level", 1000, 1.0f },
        { "during the fade-in, from where it stands", 84, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VoiceRig rig (makeConstant (20000, 1.0f));
        rig.renderNote (0, fullGainVelocity, c.releaseAfter);
        EXPECT_NEAR (rig.activeVoice()->getEnvelope(), c.envelopeAtRelease, 1e-3f);

        // The last argument asks for a fade-out instead of a cut.
        rig.synth.noteOff (1, 0, 0.0f, true);
        const auto out = rig.render (400);
        // The fall per sample is fixed at 1 / 240, so a release from 0.5 takes 120 samples, not
        // 240.
        const auto fadeLength = (int) std::ceil (c.envelopeAtRelease * 240.0f);

        EXPECT_NEAR (out.getSample (0, 0), c.envelopeAtRelease, 1e-3f);
        EXPECT_NEAR (out.getSample (0, fadeLength / 2), c.envelopeAtRelease * 0.5f, 0.01f);
        EXPECT_EQ (out.getMagnitude (0, fadeLength + 1, 400 - fadeLength - 1), 0.0f);
        EXPECT_EQ (rig.activeVoices(), 0) << "the voice is free again";
    }
}

TEST (TrenzoVoice, SlicesStartABitEarly)
{
    VoiceRig rig (makeIndexRamp (1000));
    rig.bank.sliceStart[0] = 0.5;
    rig.synth.noteOn (1, 0, fullGainVelocity);
    // The start is moved forward by a fixed fraction of the sample and then floored: 0.49954 x
    // 1001 is about 500.04 and gives 500. The length reaches from the moved start to the end,
    // about 500.96, and gives 500 too.
    EXPECT_EQ (rig.activeVoice()->getSliceOrigin(), std::floor ((0.5 - 0.000461680523585528) * 1001.0));
    EXPECT_EQ (rig.activeVoice()->getSliceLength(), std::floor ((1.0 - (0.5 - 0.000461680523585528)) * 1001.0));
}

TEST (TrenzoVoice, StraightShapeReadsSampleBySampleAndWraps)
{
    // 1023 samples and the guard make 1024; the first half is a 512-sample slice, whose phase step is exact.
    VoiceRig rig (makeIndexRamp (1023), 48000.0, 48000.0, 0.0, 0.005);
    rig.bank.sliceStart[1] = 0.5;
    // With no fade-in and a gain of 1, the output is the bare sample value, which is the index
    // that was read. 520 samples go just past one run through the slice.
    const auto out = rig.renderNote (0, fullGainVelocity, 520);
    ASSERT_EQ (rig.activeVoice()->getSliceLength(), 512.0);

    struct Read { int outputSample; float value; };
    // Output sample 0 reads the start position and sample 1 reads phase 0, the same place. From
    // there sample n reads index n - 1, so 101 gives 100, and at 513 the phase has reached 1 and
    // wraps to index 0.
    const Read reads[] = { { 0, 0.0f }, { 1, 0.0f }, { 2, 1.0f }, { 101, 100.0f }, { 512, 511.0f }, { 513, 0.0f }, { 514, 1.0f } };

    for (const auto& r : reads)
        EXPECT_NEAR (out.getSample (0, r.outputSample), r.value, 1e-3f) << "output sample " << r.outputSample;
}

TEST (TrenzoVoice, ReverseIsHeardBackwards)
{
    struct Case { const char* what; double secondSlice; };

    // The only slice of a sample ends at the sample's end, one past its last sample.
    const Case cases[] = { { "first half", 0.5 }, { "whole sample", -1.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VoiceRig rig (makeIndexRamp (2000), 48000.0, 48000.0, 0.0, 0.005);
        rig.bank.sliceStart[1] = c.secondSlice;

        rig.record().reverse[0] = true;
        const auto out = rig.renderNote (0, fullGainVelocity, 600);

        ASSERT_EQ (rig.activeVoices(), 1) << "still playing";
        EXPECT_GT (out.getMagnitude (0, 0, 600), 100.0f) << "audible";

        // The check starts at 10 because a whole-sample note begins around the silent guard, where
        // the output first rises. 600 samples are fewer than the shorter slice holds, about 1000,
        // so no wrap breaks the descent.
        for (int i = 10; i < 600; ++i)
            ASSERT_LT (out.getSample (0, i), out.getSample (0, i - 1)) << "reads backwards at " << i;
    }
}

TEST (TrenzoVoice, AMonoOutputTakesTheAverageOfBothChannels)
{
    auto stereo = makeConstant (4800, 1.0f, 2);
    // Left is 1 and right is 0, so the average is 0.5; a plain sum or the left side alone would
    // give 1.
    stereo.clear (1, 0, 4800);
    VoiceRig rig (std::move (stereo), 48000.0, 48000.0, 0.0, 0.005);
    const auto out = rig.renderNote (0, fullGainVelocity, 100, 1);
    EXPECT_NEAR (out.getSample (0, 50), 0.5f, 1e-6f);
}

TEST (TrenzoVoice, ShortOrInvertedSlicesPlayTenSamples)
{
    struct Case { const char* what; double start, next, end; };

    // 3 / 10001 is three samples of a sample that has 10001 with its guard. In the second case
    // slice 1 is -1, so slice 0 ends at 0.2, before its start at 0.6, and the length would be
    // negative. Both are raised to ten.
    const Case cases[] = {
        { "three samples", 0.5, 0.5 + 3.0 / 10001.0, 1.0 },
        { "end before start", 0.6, -1.0, 0.2 },
    };

    for (const auto& c : cases)
    {
        VoiceRig rig (makeConstant (10000, 1.0f));
        rig.bank.sliceStart[0] = c.start;
        rig.bank.sliceStart[1] = c.next;
        rig.bank.sliceEnd = c.end;
        rig.synth.noteOn (1, 0, fullGainVelocity);
        EXPECT_EQ (rig.activeVoice()->getSliceLength(), 10.0) << c.what;
        EXPECT_GT (rig.render (64).getMagnitude (0, 64), 0.0f) << c.what;
    }
}

TEST (TrenzoVoice, AnUnreadablePositionEndsTheNote)
{
    // A slice start past the end of the sample (damaged slice data) puts the read position outside.
    VoiceRig rig (makeConstant (1000, 1.0f));
    rig.bank.sliceStart[0] = 3.0;
    rig.bank.sliceEnd = 4.0;
    // No note-off is sent: the first block alone has to end the note, without writing anything.
    const auto out = rig.renderNote (0, fullGainVelocity, 256);

    EXPECT_EQ (out.getMagnitude (0, 256), 0.0f);
    EXPECT_EQ (rig.activeVoices(), 0) << "not left holding a voice forever";
}

TEST (TrenzoVoice, ShapeNumbersAboveTheLibraryPickFromRandomAndTables)
{
    VoiceRig rig (makeConstant (4800, 1.0f));
    // Only one entry of each table is given a weight, so the drawn value is certain and can be
    // compared exactly.
    rig.table1.setWeight (0, 1);
    rig.table1.setValue (0, 23);
    rig.table2.setWeight (2, 5);
    rig.table2.setValue (2, 7);

    struct Case { int stepShape; int lowest, highest; };
    // Step shape 50 draws from table1, 51 from table2 and 49 at random from 0 to 35, while 40 is
    // passed on as it is.
    const Case cases[] = { { 50, 23, 23 }, { 51, 7, 7 }, { 49, 0, 35 }, { 40, 40, 40 } };

    for (const auto& c : cases)
    {
        for (int i = 0; i < 20; ++i)
        {
            rig.record().shape[1] = c.stepShape;
            // The previous note has to be gone before the next one starts, or activeVoice could
            // return the old voice with the old shape. The 300 samples are longer than a
            // 240-sample fade-out.
            rig.synth.allNotesOff (0, false);
            rig.render (300);
            rig.synth.noteOn (1, 1, fullGainVelocity);
            const auto shape = rig.activeVoice()->getShape();
            EXPECT_GE (shape, c.lowest);
            EXPECT_LE (shape, c.highest);
        }
    }
}

TEST (TrenzoVoice, NoVoiceIsStuckAfterManyRandomNotes)
{
    // The fixed seed makes a failing run repeatable.
    juce::Random random (20240611);
    auto noise = juce::AudioBuffer<float> (2, 30000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 30000; ++i)
            noise.setSample (ch, i, random.nextFloat() - 0.5f);

    VoiceRig rig (std::move (noise));

    for (int i = 0; i < 8; ++i)
        rig.bank.sliceStart[(size_t) i] = i / 8.0;

    for (int block = 0; block < 2000; ++block)
    {
        juce::MidiBuffer midi;

        for (int e = 0; e < 4; ++e)
        {
            // Step values change while earlier notes still sound. The four events are drawn before
            // the block is rendered, so two notes on one step both meet the values written last.
            const auto step = random.nextInt (16);
            auto& r = rig.record();
            r.shape[(size_t) step] = random.nextInt (52);
            r.reverse[(size_t) step] = random.nextBool();
            r.pitch[(size_t) step] = random.nextInt (97);
            r.attack[(size_t) step] = random.nextDouble();
            r.level[(size_t) step] = random.nextDouble() * 2.0;
            rig.bank.resolvedSlice[(size_t) step] = random.nextInt (8);
            rig.bank.sliceLength[(size_t) random.nextInt (8)] = (float) random.nextInt (30000);

            // Covers the whole range of 0 to 127, with the step in the lower part. Many note-offs
            // will name a note that is not playing, which must do no harm.
            const auto note = step + 16 * random.nextInt (8);
            const auto at = random.nextInt (256);
            midi.addEvent (random.nextBool() ? juce::MidiMessage::noteOn (1, note, (juce::uint8) (64 + random.nextInt (64)))
                                             : juce::MidiMessage::noteOff (1, note), at);
        }

        const auto out = rig.render (256, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (ch, i)));
    }

    rig.synth.allNotesOff (0, true);
    // 5120 samples against the 3840 that this fade-out needs.
    rig.render (256 * 20);   // the slowest fade-out (pitch 0: 16 x 240 samples) has ended

    EXPECT_EQ (rig.activeVoices(), 0);
}

TEST (TrenzoVoice, BlockRenderGivesTheBitsOfTheSampleBySampleDefinition)
{
    struct Case
    {
        const char* what;
        int sampleChannels, outputChannels;
        int shape, pitch;
        bool reverse;
        double attack, sliceStart;
        // A value above the 3000 rendered samples means the note is not released and has to end by
        // itself.
        int releaseAt;
        std::vector<int> blocks;   // taken in turn
        double soundRate = 48000.0;
        double sliceEnd = 1.0;
    };

    const Case cases[] = {
        { "stereo, straight, released between passes", 2, 2, 0, 48, false, 0.0, 0.0, 1000, { 64 } },
        { "a mono sample into a stereo output", 1, 2, 14, 48, false, 0.0, 0.25, 900, { 100, 28 } },
        { "a stereo sample into a mono output", 2, 1, 23, 53, false, 0.0, 0.5, 700, { 65, 63 } },
        { "reversed S-curve in odd blocks", 2, 2, 8, 41, true, 0.0, 0.3, 1500, { 37, 1, 200 } },
        { "high pitch wraps the phase many times a pass", 2, 2, 10, 96, false, 0.0, 0.5, 2000, { 512 } },
        { "released during a long fade-in at low pitch", 2, 2, 26, 20, false, 0.8, 0.0, 150, { 64, 64, 7 } },
        { "sample by sample", 1, 1, 29, 55, true, 0.0, 0.75, 400, { 1 } },
        { "reversed from past the guard sample", 2, 2, 0, 48, true, 0.0, 0.9995, 500, { 64 } },
        // At 40 Hz the playable length (120 s) ends inside the sample: a ten-sample slice at the end
        // crosses it and the note stops part way through a pass, after a sample that is heard.
        { "the shape leaves the playable length", 2, 2, 0, 55, false, 0.0, 0.999, 100000, { 64 }, 40.0 },
        // Damaged slice data: a slice length and a phase step that are not numbers.
        { "a slice end that is not a number", 2, 2, 6, 48, false, 0.0, 0.2, 100000, { 64 }, 48000.0,
          std::numeric_limits<double>::quiet_NaN() },
    };

    // Noise with a few values that are not numbers, which the voice writes as 0.
    juce::Random random (33);
    juce::AudioBuffer<float> noise (2, 6000);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < noise.getNumSamples(); ++i)
            noise.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
    for (const auto at : { 1, 777, 1500, 4321 })
        noise.setSample (0, at, std::numeric_limits<float>::quiet_NaN());

    constexpr int total = 3000;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::AudioBuffer<float> source (c.sampleChannels, noise.getNumSamples());
        for (int ch = 0; ch < c.sampleChannels; ++ch)
            source.copyFrom (ch, 0, noise, ch, 0, noise.getNumSamples());

        // Dividing by the rate keeps the fades at 168 and 240 samples in each case, even at 40 Hz,
        // where they last several seconds.
        VoiceRig rig (std::move (source), c.soundRate, c.soundRate, 168.0 / c.soundRate, 240.0 / c.soundRate);
        rig.bank.sliceStart[0] = c.sliceStart;
        rig.bank.sliceStart[1] = -1.0;
        rig.bank.sliceEnd = c.sliceEnd;
        // Sets the long fade-in of the case with attack 0.8: 1600 samples at normal speed and more
        // at pitch 20, so the release at 150 falls inside it.
        rig.bank.sliceLength[0] = 2000.0f;
        rig.record().shape[0] = c.shape;
        rig.record().pitch[0] = c.pitch;
        rig.record().reverse[0] = c.reverse;
        rig.record().attack[0] = c.attack;

        // Velocity 0.6 gives a factor of 0.8, so the gain really changes the bits, which a factor
        // of 1 would not.
        rig.synth.noteOn (1, 0, 0.6f);
        auto* voice = rig.activeVoice();
        ASSERT_NE (voice, nullptr);
        VoiceModel model (*voice, *rig.sound);

        juce::AudioBuffer<float> ours (c.outputChannels, total), expected (c.outputChannels, total);
        ours.clear();
        expected.clear();
        juce::MidiBuffer noEvents;

        for (int done = 0, b = 0; done < total; ++b)
        {
            // Voice and model are released between the same two blocks, before either renders on.
            if (done == c.releaseAt)
            {
                rig.synth.noteOff (1, 0, 0.0f, true);
                model.release();
            }

            auto size = std::min (c.blocks[(size_t) b % c.blocks.size()], total - done);
            // Shortens the block so that one ends exactly at the release. For 1000 with blocks of
            // 64, fifteen blocks reach 960 and the next has 40 samples.
            if (done < c.releaseAt)
                size = std::min (size, c.releaseAt - done);

            rig.synth.renderNextBlock (ours, noEvents, done, size);
            model.render (expected, done, size);
            done += size;

            // Also once the note has ended: the position is where the note left the slice.
            const auto position = voice->getPosition();
            // Compares bytes because a NaN never equals itself, and the case with a NaN slice end
            // leads to such a position. It also tells 0.0 from -0.0.
            ASSERT_EQ (std::memcmp (&position, &model.position, sizeof (double)), 0)
                << "position after " << done << ": " << position << " against " << model.position;
            ASSERT_EQ (voice->getEnvelope(), model.envelope) << "envelope after " << done;
        }

        // Without this a case could pass having never compared how a note ends.
        EXPECT_TRUE (model.ended) << "the case reaches the note's end";
        EXPECT_EQ (rig.activeVoices(), 0);

        // The buffers are compared to the very end, so the silence after the note counts as well.
        for (int ch = 0; ch < c.outputChannels; ++ch)
            for (int i = 0; i < total; ++i)
                ASSERT_EQ (std::memcmp (ours.getReadPointer (ch) + i, expected.getReadPointer (ch) + i, sizeof (float)), 0)
                    << "channel " << ch << ", sample " << i << ": " << ours.getSample (ch, i) << " against " << expected.getSample (ch, i);
    }
}
