#include "engine/voice/TrenzoVoice.h"

#include "engine/rt/QvRealtimeSanitizer.h"
#include "engine/seq/SeqPatternBank.h"
#include "engine/voice/TrenzoSound.h"
#include "engine/seq/WeightedPickTable.h"

#include <cmath>
#include <limits>

namespace
{
// Slices start this much early (a fraction of the sample), so that an attack cut a hair late
// is still heard whole.
constexpr double slicePreRoll = 0.000461680523585528;
constexpr double minimumSliceLength = 10.0;
constexpr int randomShape = 49;
constexpr int shapeFromTable1 = 50;
constexpr int shapeFromTable2 = 51;
// Samples per pass of the render: their read positions stay on the stack.
constexpr int chunkSize = 64;

/** Whether any of `count` positions passes `test`. Counted in two doubles: a single running sum
    must be added in order, a sample at a time, while two let the compiler take pairs. */
template <typename Test>
bool anyOf (const double* positions, int count, Test&& test)
{
    double even = 0.0, odd = 0.0;
    int k = 0;

    for (; k + 1 < count; k += 2)
    {
        even += test (positions[k]) ? 1.0 : 0.0;
        odd += test (positions[k + 1]) ? 1.0 : 0.0;
    }

    if (k < count)
        even += test (positions[k]) ? 1.0 : 0.0;

    return even + odd > 0.0;
}
} // namespace

TrenzoVoice::TrenzoVoice (const juce::dsp::ProcessSpec&, SeqPatternBank& patternBank,
                          WeightedPickTable& table1, WeightedPickTable& table2)
    : bank (&patternBank),
      shapeTable1 (&table1),
      shapeTable2 (&table2)
{
    random.setSeedRandomly();
}

TrenzoVoice::~TrenzoVoice() = default;

bool TrenzoVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<TrenzoSound*> (sound) != nullptr;
}

void TrenzoVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound* s, int)
{
    // Called with the synthesiser's lock held, which the engine exempts from the real-time checks.
    const QvRealtimeSanitizer::ScopedChecksResumed ownCode;

    const auto* sound = dynamic_cast<TrenzoSound*> (s);

    if (sound == nullptr)
        return;

    const auto soundLength = (double) sound->length;
    const auto& record = bank->record (bank->currentPattern.load());
    const auto step = (size_t) (midiNoteNumber & 15);
    const auto slice = (size_t) juce::jlimit (0, SeqPatternBank::numSlices - 1, bank->resolvedSlice[step].load());

    const auto sliceStart = bank->sliceStart[slice].load();
    const auto start = juce::jmax (sliceStart - slicePreRoll, 0.0);
    const auto next = slice + 1 < (size_t) SeqPatternBank::numSlices ? bank->sliceStart[slice + 1].load()
                                                                     : bank->sliceEnd.load();
    const auto end = next >= start ? next : bank->sliceEnd.load();

    reverse = record.reverse[step];
    shape = record.shape[step];

    if (shape == randomShape)
    {
        random.setSeedRandomly();
        shape = random.nextInt (ShapeCurveLibrary::numDistinctShapes);
    }
    else if (shape == shapeFromTable1)
    {
        shape = shapeTable1->pick();
    }
    else if (shape == shapeFromTable2)
    {
        shape = shapeTable2->pick();
    }

    shape = juce::jlimit (0, ShapeCurveLibrary::numSlots - 1, shape);

    const auto playbackRate = getSampleRate() > 0.0 ? getSampleRate() : sound->sourceSampleRate;
    speed = std::pow (2.0, (record.pitch[step] + 12 - sound->rootNote) / 12.0) * sound->sourceSampleRate / playbackRate;

    sliceLength = std::floor (juce::jmax ((end - start) * soundLength, minimumSliceLength));
    sliceOrigin = std::floor (juce::jmax (start * soundLength, 0.0));
    position = sliceOrigin;

    if (reverse)
    {
        // The slice that ends at the end of the sample would start one past its last sample,
        // where nothing can be read.
        const auto lastSample = (double) sound->data.getNumSamples() - 1.0;
        position = juce::jmin (sliceOrigin + sliceLength, juce::jmax (lastSample, 0.0));
    }

    phase = 0.0;
    inverseSliceLength = 1.0 / sliceLength;

    const auto gain = juce::jmax (0.0f, (1.0f - 2.0f * (velocity - 0.5f)) * (float) record.level[step]);
    gainLeft = gainRight = gain;

    inRelease = false;
    inAttack = sound->fadeInSamples > 0;

    const auto attack = record.attack[step].load();
    auto fadeInLength = attack > 0.0 ? attack * bank->sliceLength[slice].load() : (double) sound->fadeInSamples;

    // Slice points out of order give a negative slice length; such a fade would never end.
    if (! (fadeInLength > 0.0 && std::isfinite (fadeInLength)))
        fadeInLength = (double) sound->fadeInSamples;

    if (sound->fadeInSamples > 0)
    {
        envelope = 0.0f;
        attackStep = (float) (speed / fadeInLength);
    }
    else
    {
        envelope = 1.0f;
        attackStep = 0.0f;
    }

    releaseStep = sound->fadeOutSamples > 0 ? (float) (-speed / sound->fadeOutSamples) : -1.0f;
    playPosition = position;
}

void TrenzoVoice::stopNote (float, bool)
{
    // Called with the synthesiser's lock held, which the engine exempts from the real-time checks.
    const QvRealtimeSanitizer::ScopedChecksResumed ownCode;

    // The fade-out always runs: a cut would click.
    inAttack = false;
    inRelease = true;
}

void TrenzoVoice::pitchWheelMoved (int) {}
void TrenzoVoice::controllerMoved (int, int) {}

void TrenzoVoice::endNote()
{
    clearCurrentNote();
}

void TrenzoVoice::renderNextBlock (juce::AudioBuffer<float>& outputBuffer, int startSample, int numSamples)
{
    // Called with the synthesiser's lock held, which the engine exempts from the real-time checks.
    const QvRealtimeSanitizer::ScopedChecksResumed ownCode;

    const auto* sound = static_cast<const TrenzoSound*> (getCurrentlyPlayingSound().get());

    if (sound == nullptr)
        return;

    const auto& data = sound->data;
    const auto count = (int) data.getNumSamples();

    // A position that cannot be read from would otherwise hold the voice forever, silent.
    if (data.getNumChannels() == 0 || count == 0 || ! std::isfinite (position) || position < 0.0
        || position > (double) count)
    {
        endNote();
        return;
    }

    const float* const __restrict left = data.getChannelPointer (0);
    const float* const __restrict right = data.getNumChannels() > 1 ? data.getChannelPointer (1) : nullptr;
    float* __restrict out0 = outputBuffer.getWritePointer (0, startSample);
    float* __restrict out1 = outputBuffer.getNumChannels() > 1 ? outputBuffer.getWritePointer (1, startSample) : nullptr;
    outputBuffer.setNotClear();

    const auto last = count - 1;
    const auto lastAt = (double) last;
    const auto playableLength = (double) sound->length;
    const auto phaseStep = inverseSliceLength * speed;
    const auto* const curve = shapes->getPoints (shape);

    // The loop works on local copies, written back once: members would be reloaded every sample.
    auto pos = position;
    auto ph = phase;
    auto env = envelope;
    auto attacking = inAttack;
    const auto releasing = inRelease;
    const auto backwards = reverse;
    const auto length = sliceLength, origin = sliceOrigin;
    const auto gainL = gainLeft, gainR = gainRight;
    bool ended = false;

    // A chunk at a time, in passes: the positions first, then the fades, then the reads, so that
    // each pass runs without the others' branches and dependencies.
    double curveFraction[chunkSize], readAt[chunkSize + 1], readWithin[chunkSize];
    float fade[chunkSize], readL[chunkSize], readRight[chunkSize], readFraction[chunkSize];
    int curvePoint[chunkSize], readIndex[chunkSize];

    for (int done = 0; done < numSamples && ! ended;)
    {
        const auto todo = juce::jmin (chunkSize, numSamples - done);
        auto written = todo;

        // The phase of each sample and where it falls in the shape's table, then the position it
        // moves to: sample k reads at readAt[k], where the sample before moved it (so a note's
        // first two samples read at its start). The table work rides along the phase's chain of
        // additions, which sets the pace of this loop.
        const auto runPhase = [&] (auto clamp)
        {
            for (int k = 0; k < todo; ++k)
            {
                const auto at = ShapeCurveLibrary::locate (clamp ? ShapeCurveLibrary::clampInput (ph) : ph);
                curvePoint[k] = at.point;
                curveFraction[k] = at.fraction;

                // Same as fmod for the positive steps a voice takes, without its cost on every sample.
                ph += phaseStep;
                if (ph >= 1.0)
                    ph -= std::floor (ph);
            }
        };

        // A phase from 0 up to 1 that moves on by a finite step stays there, and the table's clamp
        // would leave it as it is.
        if (ph >= 0.0 && ph < 1.0 && phaseStep >= 0.0 && phaseStep < std::numeric_limits<double>::infinity())
            runPhase (std::false_type {});
        else
            runPhase (std::true_type {});

        readAt[0] = pos;
        bool outside = false;

        if (backwards)
        {
            for (int k = 0; k < todo; ++k)
                readAt[k + 1] = (1.0 - ShapeCurveLibrary::interpolate (curve, curvePoint[k], curveFraction[k])) * length + origin;

            outside = anyOf (readAt + 1, todo, [] (double next) { return next <= 0.0; });
        }
        else
        {
            for (int k = 0; k < todo; ++k)
                readAt[k + 1] = ShapeCurveLibrary::interpolate (curve, curvePoint[k], curveFraction[k]) * length + origin;

            outside = anyOf (readAt + 1, todo, [playableLength] (double next) { return next > playableLength || next < 0.0; });
        }

        pos = readAt[todo];

        // The note ends after the sample that moves the position out of the slice. The phase has
        // run ahead, but nothing reads it once the note has ended.
        if (outside)
        {
            for (int k = 0; k < todo; ++k)
            {
                const auto next = readAt[k + 1];

                if (backwards ? next <= 0.0 : (next > playableLength || next < 0.0))
                {
                    pos = next;
                    written = k + 1;
                    ended = true;
                    break;
                }
            }
        }

        const auto fading = attacking || releasing;

        if (fading)
        {
            for (int k = 0; k < written; ++k)
            {
                if (attacking)
                {
                    fade[k] = env;
                    env += attackStep;

                    if (env >= 1.0f)
                    {
                        env = 1.0f;
                        attacking = false;
                    }
                }
                else if (releasing)
                {
                    fade[k] = env;
                    env += releaseStep;

                    // The note ends before this sample is written and before the position moves on.
                    if (env <= 0.0f)
                    {
                        pos = readAt[k];
                        written = k;
                        ended = true;
                        break;
                    }
                }
                else
                {
                    fade[k] = 1.0f;   // leaves every value as it was
                }
            }
        }

        // Where each sample reads, then the reads, each channel's interpolation as one expression.
        // The neighbour of the last sample is the silent sample the sound keeps after its block.
        // (Two loops: with the choice and the conversion in one, the compiler runs it a sample at a
        // time.)
        for (int k = 0; k < written; ++k)
            readWithin[k] = readAt[k] < lastAt ? readAt[k] : lastAt;

        for (int k = 0; k < written; ++k)
        {
            const auto i = (int) readWithin[k];
            readIndex[k] = i;
            readFraction[k] = (float) (readAt[k] - i);
        }

        const auto interpolate = [&] (const float* __restrict channel, float* __restrict into)
        {
            for (int k = 0; k < written; ++k)
            {
                const auto i = readIndex[k];
                into[k] = channel[i] + readFraction[k] * (channel[i + 1] - channel[i]);
            }
        };

        interpolate (left, readL);
        const float* const readR = right != nullptr ? readRight : readL;
        if (right != nullptr)
            interpolate (right, readRight);

        // Gain, fade and the guard against NaN, then the sum into the output: no sample depends on
        // another here, so these loops run several samples at a time.
        const auto mix = [&] (auto withFade)
        {
            auto* __restrict to0 = out0 + done;

            if (out1 != nullptr)
            {
                auto* __restrict to1 = out1 + done;

                for (int k = 0; k < written; ++k)
                {
                    auto sL = readL[k] * gainL, sR = readR[k] * gainR;
                    if constexpr (withFade) { sL *= fade[k]; sR *= fade[k]; }
                    to0[k] += std::isnan (sL) ? 0.0f : sL;
                    to1[k] += std::isnan (sR) ? 0.0f : sR;
                }
            }
            else
            {
                for (int k = 0; k < written; ++k)
                {
                    auto sL = readL[k] * gainL, sR = readR[k] * gainR;
                    if constexpr (withFade) { sL *= fade[k]; sR *= fade[k]; }
                    sL = std::isnan (sL) ? 0.0f : sL;
                    sR = std::isnan (sR) ? 0.0f : sR;
                    to0[k] += (sL + sR) * 0.5f;
                }
            }
        };

        if (fading)
            mix (std::true_type {});
        else
            mix (std::false_type {});

        done += todo;
    }

    position = pos;
    phase = ph;
    envelope = env;
    inAttack = attacking;

    if (ended)
        endNote();

    playPosition = position;
}

double TrenzoVoice::getPublishedPosition() const noexcept
{
    return (isKeyDown() || envelope > 0.0f) ? playPosition : 0.0;
}
