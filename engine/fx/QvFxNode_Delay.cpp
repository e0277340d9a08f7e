/*
 * Echoes one or two channels through a ring: a delayed sample is read at a gliding time, goes out,
 * and returns through cross-mix, high-pass, low-pass and soft clipper to be written with the
 * scaled input. Parameter changes leave ramp targets or a stored time with a raised flag; the
 * audio side takes them over at the start of a piece, then keeps the dry signal, runs the line,
 * applies the gain and mixes. A newly converted time also dips the level written into the line.
 * prepareToPlay comes first, as it sizes the ring, the time rows and the ramps for the sample
 * rate.
 */
#include "engine/fx/QvFxNode_Delay.h"

#include "engine/fx/dsp/QvLanes.h"
#include "engine/fx/dsp/QvOnePoleFilter.h"
#include "engine/fx/dsp/blockIsFinite.h"

#include <cmath>

namespace
{
constexpr float duckLevel = 0.7f;

// The line is fed a quarter of the input, and its output is raised by this much.
constexpr float inputLevel = 0.25f, outputLevel = 3.9f;

// Length in seconds times the tempo; the triplets are 0.999 x 2/3 of the plain values.
constexpr float syncFactors[QvFxNode_Delay::numSyncValues] {
    // Dividing an entry by the tempo gives seconds: 60 at 120 bpm is 0.5 s, while 240 at 120 bpm
    // would be 2 s and is cut to the ring's one second in updateDelayTime.
    1.875f, 2.4975f, 2.8125f, 3.75f, 4.995f, 5.625f, 7.5f, 9.99f, 11.25f, 15.0f, 19.98f,
    22.5f, 30.0f, 39.96f, 45.0f, 60.0f, 79.92f, 90.0f, 120.0f, 159.84f, 180.0f, 240.0f
};
} // namespace

QvFxNode_Delay::QvFxNode_Delay()
    : QvCorvixProcBase ("Delay")
{
    // Feedback, cross-feed, filter and duck ramps advance once per piece, so this size sets how
    // finely they move. The mix buffers and the time rows are sized by it too.
    nodeBlockSize = 10;
    delayLine.allocate (2, 44100);

    // The order of these calls has to match the Parameter enum, because nodeParameterChanged picks
    // its case by index.
    addNodeParameter ("fx_delay_onoff", "Delay On/Off", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_timel", "Delay Time L", 0.0f, 1.0f, 0.35f);
    addNodeParameter ("fx_delay_timelsync", "Delay TimeSync L", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_timer", "Delay Time R", 0.0f, 1.0f, 0.35f);
    addNodeParameter ("fx_delay_timersync", "Delay TimeR Sync", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_fb", "Delay FB", 0.0f, 1.0f, 0.5f);
    addNodeParameter ("fx_delay_fbx", "Delay FBX", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_hp", "Delay HP", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_lp", "Delay LP", 0.0f, 1.0f, 1.0f);
    addNodeParameter ("fx_delay_gain", "Delay Gain", 0.0f, 1.0f, 0.0f);
    addNodeParameter ("fx_delay_mix", "Delay Mix", 0.0f, 1.0f, 0.5f);
}

//==================================================================================================
float QvFxNode_Delay::syncFactor (int index) noexcept
{
    return syncFactors[juce::jlimit (0, numSyncValues - 1, index)];
}

int QvFxNode_Delay::syncIndexForControl (float v) noexcept
{
    // Truncating v x 21.9999 gives 22 nearly equal steps and keeps v = 1 at index 21 instead of
    // 22. For example, 0.35 gives 7.69, so index 7, and 0.5 gives 10.99995, so index 10.
    return juce::jlimit (0, numSyncValues - 1, (int) (v * 21.9999f));
}

float QvFxNode_Delay::freeTimeForControl (float v) noexcept
{
    // Interpolating between logarithms makes equal control steps equal time ratios: 0 gives 0.03
    // s, 0.5 about 0.173 s and 1 gives 1 s. The exponent stays within about -3.5 to 0, where
    // JUCE's fast approximation is usable.
    const auto low = std::log (0.03f), high = std::log (1.0f);
    return juce::dsp::FastMathApproximations::exp (low + (high - low) * v);
}

void QvFxNode_Delay::nodeParameterChanged (int parameterIndex, float x)
{
    // The value is stored before the flag is raised. The other way round, the audio thread could
    // take the flag, read the old value and miss the change.
    const auto timeControl = [this] (Side side, float v)
    {
        timeParam[side].store (v, std::memory_order_relaxed);
        timeChanged[side].raise();
    };

    const auto syncSwitch = [this] (Side side, float v)
    {
        syncOn[side].store (v > 0.0f, std::memory_order_relaxed);
        timeChanged[side].raise();
    };

    switch (parameterIndex)
    {
        case timeLeftParameter:   timeControl (left, x); break;
        case syncLeftParameter:   syncSwitch (left, x); break;
        case timeRightParameter:  timeControl (right, x); break;
        case syncRightParameter:  syncSwitch (right, x); break;
        // Runs from 0.01 at x = 0 to 1.05 at x = 1, with about 0.575 at the middle. A setting near
        // the top therefore exceeds unity and relies on the clipper in runLine.
        case feedbackParameter:   feedbackRamp.setTargetValue (1.04f * std::pow (x, 0.88f) + 0.01f); break;
        case crossParameter:      crossRamp.setTargetValue (x); break;
        case highPassParameter:   hpRamp.setTargetValue (x); break;
        case lowPassParameter:    lpRamp.setTargetValue (x); break;
        case gainParameter:       gainRamp.setTargetValue (2.5f * std::pow (x, 1.1f) + 1.0f); break;
        case dryWetParameter:     dryWet.setEqualPower (x); break;
        default:                  break;   // on/off: the chain switches the node
    }
}

void QvFxNode_Delay::setTempo (float bpm)
{
    // The base call goes first because updateDelayTime divides by nodeTempo. Both sides are then
    // converted again; a free side gets the same time, but the duck is started for it as well.
    QvCorvixProcBase::setTempo (bpm);
    updateDelayTime (timeParam[left].load (std::memory_order_relaxed), left);
    updateDelayTime (timeParam[right].load (std::memory_order_relaxed), right);
}

// Sets the target that delaySlew glides towards, so the ring is not read at the new time at once.
// With v = 0.35 a synced side at 120 bpm gets 9.99 / 120 = 0.083 s and a free side about 0.102 s.
// The duck target is left alone when it is already duckLevel, so several changes in a row do not
// restart the ramp.
void QvFxNode_Delay::updateDelayTime (float v, Side side) noexcept
{
    timeParam[side].store (v, std::memory_order_relaxed);

    if (syncOn[side].load (std::memory_order_relaxed))
    {
        // A tempo of 0 (or none at all) gives the longest time the ring holds.
        const auto seconds = syncFactor (syncIndexForControl (v)) / nodeTempo;
        // NaN needs its own test because jlimit's comparisons all fail on it and would let it
        // through into the read position. Infinity, from a zero tempo, is limited to 1 s as usual.
        delayTime[side] = std::isnan (seconds) ? 1.0f : juce::jlimit (0.0f, 1.0f, seconds);
    }
    else
    {
        delayTime[side] = freeTimeForControl (v);
    }

    // Every change dips the level written into the line and lets it come back.
    if (duckRamp.getTargetValue() != duckLevel)
        duckRamp.setTargetValue (duckLevel);
}

void QvFxNode_Delay::takeOverControls() noexcept
{
    for (auto* ramp : { &gainRamp, &feedbackRamp, &crossRamp, &hpRamp, &lpRamp })
        ramp->takeOverTarget();

    dryWet.takeOverTargets();

    // The value is read after the flag is taken, so a change arriving in between raises the flag
    // again and is converted at the next piece.
    for (auto side : { left, right })
        if (timeChanged[side].take())
            updateDelayTime (timeParam[side].load (std::memory_order_relaxed), side);
}

//==================================================================================================
void QvFxNode_Delay::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // Stored first, since updateFilters further down reads nodeSampleRate and the buffers follow
    // nodeNumChannels.
    storePrepareDetails (sampleRate, maximumExpectedSamplesPerBlock);
    const auto fs = (float) sampleRate;
    const auto channels = juce::jlimit (0, 2, nodeNumChannels);

    // One second of samples, which matches the longest time updateDelayTime produces.
    delayLine.allocate (channels, (int) sampleRate);

    // JUCE's reset also jumps the ramp to its target, ending a dip that was under way.
    duckRamp.reset (rampStepsFor (sampleRate));
    for (auto* ramp : { &gainRamp, &feedbackRamp, &crossRamp, &hpRamp, &lpRamp })
        ramp->prepare (rampStepsFor (sampleRate));
    dryWet.prepare (channels, nodeBlockSize, rampStepsFor (sampleRate));

    delaySlew.sampleRate = fs;
    // At 44100 Hz these are 1/4410 and 1/15435, from 0.1 s and 0.35 s, so rising and falling times
    // glide at different speeds. The floor of 10 samples keeps both coefficients at 0.1 or less
    // for very low rates.
    delaySlew.riseCoef = 1.0f / juce::jmax (0.1f * fs, 10.0f);
    delaySlew.fallCoef = 1.0f / juce::jmax (0.35f * fs, 10.0f);

    timeBlock = juce::dsp::AudioBlock<float> (timeBlockMemory, (size_t) channels, (size_t) nodeBlockSize);

    lpFilter.prepare (sampleRate);
    hpFilter.prepare (sampleRate);
    // Forced because resting ramps would otherwise leave the cutoffs as they were, though the
    // low-pass range depends on the new rate.
    updateFilters (true);

    reset();

    for (auto side : { left, right })
    {
        // Cleared before the value is read, so a change made meanwhile raises the flag again and
        // is not lost.
        timeChanged[side].clear();
        updateDelayTime (timeParam[side].load (std::memory_order_relaxed), side);
        // No control yields a negative time, so the first sample differs from it and is converted
        // to samples at the new rate.
        lastTime[side] = -1.0f;

        // The times start where they are set: a glide up from 0 would bend the first echoes.
        delaySlew.setState (side, delayTime[side]);
    }
}

void QvFxNode_Delay::reset()
{
    clearTails();
    timeBlock.clear();
}

void QvFxNode_Delay::clearTails()
{
    // Ramps, times, the glide and the last converted times stay.
    delayLine.clear();
    // The filter states are part of the feedback loop: a NaN left in one would be written straight
    // back into the emptied ring.
    lpFilter.reset();
    hpFilter.reset();
}

// Called once per piece, and a filter whose ramp rests keeps its cutoff without computing
// logarithms. The high-pass runs from 20 to 2000 Hz with 200 Hz at the middle; the low-pass from
// 150 to 15000 Hz with 1500 Hz there.
void QvFxNode_Delay::updateFilters (bool force) noexcept
{
    if (force || hpRamp.isMoving())
    {
        // A forced update reads the ramp without advancing it, so preparing does not use up a
        // step.
        const auto h = force ? hpRamp.getCurrentValue() : hpRamp.getNextValue();
        hpFilter.setCutoff ((float) std::exp (std::log (20.0) + (std::log (2000.0) - std::log (20.0)) * (double) h));
    }

    if (force || lpRamp.isMoving())
    {
        const auto l = force ? lpRamp.getCurrentValue() : lpRamp.getNextValue();
        // Half the sample rate caps the top cutoff: at 22050 Hz it is 11025 Hz instead of 15000.
        const auto top = juce::jmin (15000.0, nodeSampleRate * 0.5);
        lpFilter.setCutoff ((float) std::exp (std::log (150.0) + (std::log (top) - std::log (150.0)) * (double) l));
    }
}

//==================================================================================================
void QvFxNode_Delay::processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&)
{
    const auto maxChannels = juce::jmin (dryWet.getMaxChannels(), delayLine.getNumChannels());

    processInPieces (block, maxChannels, dryWet.getMaxSamples(), [this] (juce::dsp::AudioBlock<float>& piece)
    {
        takeOverControls();
        updateFilters (false);
        // Has to precede processCore, which overwrites the piece in place with the delayed signal.
        dryWet.keepDry (piece);

        // One duck step per piece. Once the ramp has arrived at 0.7, its target becomes 1, so a
        // time change gives a fall followed by a rise without further state.
        const auto writeGain = duckRamp.getNextValue();
        if (! duckRamp.isSmoothing() && duckRamp.getTargetValue() != 1.0f)
            duckRamp.setTargetValue (1.0f);

        processCore (piece, writeGain);

        gainRamp.applyTo (piece);
        dryWet.mix (piece);

        // A NaN or infinity in the feedback path would circulate for good, so the ring and filters
        // are emptied and the next piece starts from silence.
        if (! blockIsFinite (piece))
            clearTails();
    });
}

void QvFxNode_Delay::processCore (juce::dsp::AudioBlock<float>& block, float writeGain) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), 2);

    const auto feedback = feedbackRamp.getNextValue();

    // Fills one row per channel with the gliding time in seconds, which runLine reads sample by
    // sample.
    for (int ch = 0; ch < numChannels; ++ch)
        delaySlew.processSteady (ch, delayTime[ch], timeBlock.getChannelPointer ((size_t) ch), numSamples);

    const auto cross = crossRamp.getNextValue();

    if (numChannels == 2)
        runLine<2> (block, writeGain, feedback, cross);
    else if (numChannels == 1)
        runLine<1> (block, writeGain, feedback, cross);
}

// Works on local copies of the line, filter and time state and writes them back at the end. Within
// a sample, both channels are read before either is written, because the cross-feed needs both
// delayed values.
template <int numChannels>
void QvFxNode_Delay::runLine (juce::dsp::AudioBlock<float>& block, float writeGain, float feedback, float cross) noexcept
{
    const auto numSamples = (int) block.getNumSamples();
    const auto fs = (float) nodeSampleRate;
    const auto ringSize = delayLine.getRingSize();
    const auto straight = 1.0f - cross;
    const auto gHigh = hpFilter.g, gLow = lpFilter.g;

    // Local copies: the compiler need not assume that writing a sample changes them.
    float* lines[2] {};
    float* samples[2] {};
    const float* smoothedTimes[2] {};
    float frac[2] {}, last[2] {};
    int whole[2] {}, positions[2] {};

    for (int ch = 0; ch < numChannels; ++ch)
    {
        lines[ch] = delayLine.getChannel (ch);
        samples[ch] = block.getChannelPointer ((size_t) ch);
        smoothedTimes[ch] = timeBlock.getChannelPointer ((size_t) ch);
        whole[ch] = delayInt[ch];
        frac[ch] = delayFrac[ch];
        last[ch] = lastTime[ch];
        positions[ch] = delayLine.writePosition[ch];
    }

    const auto feedbackLanes = qvLanes (feedback, feedback), straightLanes = qvLanes (straight, straight),
               crossLanes = qvLanes (cross, cross), gHighLanes = qvLanes (gHigh, gHigh), gLowLanes = qvLanes (gLow, gLow),
               oneLanes = qvLanes (1.0f, 1.0f), writeGainLanes = qvLanes (writeGain, writeGain);
    auto highLanes = qvLanes (hpFilter.state[0], hpFilter.state[1]), lowLanes = qvLanes (lpFilter.state[0], lpFilter.state[1]);

    for (int k = 0; k < numSamples; ++k)
    {
        float delayed[2] {};

        for (int ch = 0; ch < numChannels; ++ch)
        {
            // A steady time costs no conversion.
            const auto t = smoothedTimes[ch][k];

            // A time of 0.0625 s at 44100 Hz is 2756.25 samples, so whole is 2756 and frac 0.25.
            // Whole is at least 1 because the read comes before this sample's write: a delay of 0
            // would reach a slot not yet filled.
            if (t != last[ch])
            {
                const auto d = t * fs;                 // never negative
                const auto w = (int) d;
                whole[ch] = juce::jlimit (1, delayLine.length, w);
                frac[ch] = juce::jmin (d - (float) w, 1.0f);
                last[ch] = t;
            }

            delayed[ch] = QvRingLine::read (lines[ch], positions[ch], ringSize, whole[ch], frac[ch]);
        }

        // Both channels as lanes (one channel reads as both), each lane computing the feedback
        // filters and the soft clipper as a channel would.
        const auto other = numChannels > 1 ? delayed[1] : delayed[0];
        const auto d = qvLanes (delayed[0], other), swapped = qvLanes (other, delayed[0]);
        // With cross at 0.25 the left lane gets 0.75 of its own echo and 0.25 of the right one.
        // For one channel both lanes are equal, and the two shares add up to the plain echo.
        const auto x = feedbackLanes * (straightLanes * d + crossLanes * swapped);
        // The high-pass is the input minus its own low-passed part.
        const auto h = x - QvOnePoleFilter::tick (highLanes, x, gHighLanes);
        const auto y = QvOnePoleFilter::tick (lowLanes, h, gLowLanes);
        // Maps y to a magnitude below 1: 1 becomes 0.5 and 3 becomes 0.75. What returns to the
        // ring therefore stays bounded even when feedback is 1.05.
        const auto q = y / (oneLanes + qvAbs (y));
        // The input's and the output's fixed levels are applied here, in the pass that reads and
        // writes the samples anyway.
        const auto input = qvLanes (samples[0][k] * inputLevel, numChannels > 1 ? samples[1][k] * inputLevel : 0.0f);
        const auto written = (input + q) * writeGainLanes;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto& position = positions[ch];
            lines[ch][position] = written[ch];
            if (++position >= ringSize)
                position = 0;

            // Overwrites the input sample, which has already been read above. The first echo comes
            // out at 0.25 x 3.9 = 0.975 of the input while the duck rests at 1.
            samples[ch][k] = delayed[ch] * outputLevel;
        }
    }

    // Without this the next piece would resume from old write positions and filter states. A mono
    // run leaves the second channel's state untouched.
    for (int ch = 0; ch < numChannels; ++ch)
    {
        hpFilter.state[ch] = highLanes[ch];
        lpFilter.state[ch] = lowLanes[ch];
        delayInt[ch] = whole[ch];
        delayFrac[ch] = frac[ch];
        lastTime[ch] = last[ch];
        delayLine.writePosition[ch] = positions[ch];
    }
}
