#include "engine/seq/QvTrenzo_TrigSeq.h"
#include "engine/rt/QvMessageThreadPoller.h"
#include "grid/wave/SlicePointsState.h"

namespace
{
// Playing step after a resync that already started the next cycle's first step, until the clock wraps.
constexpr int nextCycleTaken = qv::numSteps;
// A step's notes are step + numSteps * n: the round robins the MIDI note numbers leave room for.
constexpr int numRoundRobins = 128 / qv::numSteps;

// The shortest note, in samples from its note-on.
constexpr int shortestNote = 100;

bool choosesSliceAtRandom (int slice) noexcept { return slice >= qv::randomSlice && slice <= qv::sliceTable2; }

/** The step boundary nearest to a clock phase, as a resync re-finds it, how far the phase lies from
    it, and whether it lies ahead of the phase. */
struct NearestStep { int step; float fromBoundary; bool ahead; };

NearestStep nearestStep (double phase) noexcept
{
    const auto f = std::fmod ((float) phase + 0.001f, 1.0f) * 16.001f;
    auto frac = std::fmod (f, 1.0f);
    const auto step = (int) std::floor (f + 0.5f);
    const auto ahead = (float) step > f;

    if (frac > 0.9f)
        frac = 1.0f - frac;

    return { step, frac, ahead };
}
} // namespace

QvTrenzo_TrigSeq::QvTrenzo_TrigSeq (juce::Value& chainerPositionValue, SeqPatternBank& patternBank,
                                    SlicePointsState& slicePoints, juce::Value& currentPatternValue,
                                    WeightedPickTable& shapes1, WeightedPickTable& shapes2)
    : chainerPositionMirror (chainerPositionValue, -1),
      currentPatternMirror (currentPatternValue, 0),
      bank (patternBank),
      slicePointSource (slicePoints),
      shapeTable1 (shapes1),
      shapeTable2 (shapes2)
{
    for (auto& a : accent)
        a = 1.0f;

    for (int i = 0; i < (int) stepTable.size(); ++i)
        stepTable[(size_t) i] = i % qv::numSteps;

    slicePointSource.tree.addListener (this);
}

QvTrenzo_TrigSeq::~QvTrenzo_TrigSeq()
{
    slicePointSource.tree.removeListener (this);
}

//==============================================================================
void QvTrenzo_TrigSeq::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    sampleRateInv = 1.0 / spec.sampleRate;

    if ((int) spec.maximumBlockSize > phaseCapacity)
    {
        phaseCapacity = (int) spec.maximumBlockSize;
        phaseBuffer.allocate ((size_t) phaseCapacity, true);
    }

    updateRate();
}

void QvTrenzo_TrigSeq::setTempo (float bpm)
{
    tempo = (double) bpm;
    updateRate();
}

void QvTrenzo_TrigSeq::updateRate() noexcept
{
    const auto rate = sampleRate.load();
    const auto bpm = tempo.load();

    clock.setSamplesPerBeat (rate, bpm);
    subDivision.samplesPer16th = bpm > 0.0 ? (int) (rate * 60.0 / bpm * 0.25) : 0;
    clock.setRate (SeqStepClock::rowForSpeed (speed), rate, bpm);
}

void QvTrenzo_TrigSeq::resetSequence()
{
    playingStep = -1;
    wrapCount = 0;
    chainer.reset();
    subDivHit = false;
    subDivision.reset();
    clock.forgetAlignmentWrap();
}

void QvTrenzo_TrigSeq::alignChainer (double ppq)
{
    if (! chainer.sync)
    {
        chainer.reset();
        return;
    }

    const auto stepLength = clock.quarterNotesPerStep (bank.record (0).seq_spd);
    chainer.alignToSteps ((long long) std::floor (ppq / stepLength));
}

int QvTrenzo_TrigSeq::getSelectedPattern() const noexcept
{
    return juce::jlimit (0, SeqPatternBank::numPatterns - 1, currentPatternMirror.get());
}

//==============================================================================
int QvTrenzo_TrigSeq::clockStepOf (double phase, double grooveShift) const noexcept
{
    return juce::jmin (qv::numSteps - 1, (int) std::floor (juce::jmax (phase - grooveShift, 0.0) * qv::numSteps));
}

double QvTrenzo_TrigSeq::grooveShiftAfter (int step) const noexcept
{
    const auto next = juce::jlimit (0, qv::numSteps - 1, (step + 1) % qv::numSteps);
    return groove.offsets[(size_t) next] * 0.0625 * bank.record (0).groove_amt;
}

QvTrenzo_TrigSeq::FoundStart QvTrenzo_TrigSeq::findStepStart (const double* phase, int from, int to, int wrapIndex,
                                                              int current) const noexcept
{
    const auto shift = grooveShiftAfter (current);

    for (int i = from; i < to; ++i)
    {
        // After a resync that took the next cycle's first step early, the wrap starts nothing.
        if (i == wrapIndex)
            current = current == nextCycleTaken ? 0 : -1;

        const auto step = clockStepOf (phase[i], shift);

        // The clock back in the first step without a wrap seen: a new cycle all the same.
        if (current == qv::numSteps - 1 && step == 0 && i != wrapIndex)
            current = -1;

        if (current < step)
            return { i, step, current };
    }

    return { -1, 0, current };
}

void QvTrenzo_TrigSeq::passWrap() noexcept
{
    // A resync that already took the next cycle's first step has counted this wrap.
    if (playingStep == nextCycleTaken)
    {
        playingStep = 0;
        return;
    }

    playingStep = -1;
    ++wrapCount;
}

void QvTrenzo_TrigSeq::beginEvent (StepState& state, int at)
{
    state = {};
    state.at = at;
    state.pattern = chainer.isOn() ? chainer.currentPattern() : getSelectedPattern();

    if (state.pattern != lastPattern)
    {
        lastPattern = state.pattern;
        subDivision.cancel();
    }

    subDivHit = false;
    moreQueued = false;
}

int QvTrenzo_TrigSeq::renderSteps (juce::MidiBuffer& notes, const MidiTrigResult& trigger, MidiTrigStepQueue queue,
                                   bool playing, double sampleLength, int releaseSamples, int resyncOffset, bool hold,
                                   int midiPattern, int midiPatternSample, int numSamples)
{
    // The call is only a window on the run: every event happens at its own sample, and a call cut
    // in two anywhere writes the same notes at the same samples as the whole one.
    const auto n = juce::jmax (numSamples, 0);
    const CallInput input { trigger, sampleLength, releaseSamples, midiPattern, midiPatternSample };
    const auto stepsQueued = trigger.mode == 2 && ! queue.empty();
    StepState state;
    auto result = -1;

    if (! playing || n == 0)
    {
        if (! playing && wasPlaying)
        {
            wasPlaying = false;
            releaseAllNotes (notes, 0);
            playingStepMirror.set (-1);
            chainerPositionMirror.set (-1);
        }

        // MIDI-fired steps play while the host stands still too.
        if (stepsQueued && n > 0)
        {
            playNotesUpTo (notes, 0);
            beginEvent (state, 0);
            result = finishEvent (notes, state, input, queue);
        }

        endNotesBefore (notes, noteClock + n);
        noteClock += n;
        return result;
    }

    wasPlaying = true;
    // Calls are never longer than prepared: the processor splits larger host blocks.
    jassert (n <= phaseCapacity);
    const auto count = juce::jmin (n, phaseCapacity);
    const auto* phase = phaseBuffer.get();
    auto wrapIndex = clock.advance (phaseBuffer.get(), count) ? clock.lastWrapIndex : -1;
    auto resyncAt = resyncOffset >= 0 ? juce::jlimit (0, count - 1, resyncOffset) : -1;
    auto queuedAt = stepsQueued ? 0 : -1;

    enum class Event { none, start, resync, hit };

    for (int from = 0;;)
    {
        auto event = Event::none;
        auto at = count;
        FoundStart found;

        if (resyncAt >= 0)
        {
            event = Event::resync;
            at = resyncAt;
        }
        else if (! hold)
        {
            found = findStepStart (phase, from, count, wrapIndex, playingStep);

            if (found.at >= 0)
            {
                event = Event::start;
                at = found.at;
            }
        }

        // A step start on the hit's sample starts its own figure in place of the running one.
        if (subDivision.active && event != Event::resync)
        {
            const auto hitAt = (int) juce::jlimit ((juce::int64) from, (juce::int64) count, subDivision.nextHitAt - noteClock);

            if (hitAt < at)
            {
                event = Event::hit;
                at = hitAt;
            }
        }

        // MIDI-fired steps take the call's first sample, with or without a step of the clock there.
        if (queuedAt == 0 && at > 0)
        {
            event = Event::none;
            at = 0;
        }

        if (at >= count)
            break;

        queuedAt = -1;
        playNotesUpTo (notes, at);
        beginEvent (state, at);

        if (wrapIndex >= 0 && wrapIndex <= at)
        {
            // A resync on the wrap's sample counts the cycles afresh.
            if (event != Event::resync || wrapIndex < at)
                passWrap();

            wrapIndex = -1;
        }

        if (event == Event::start)
        {
            playingStep = found.playingBefore;
            startStep (state, found.step, wrapCount, true);
        }
        else if (event == Event::resync)
        {
            resyncStep (state, phase[at]);
            resyncAt = -1;
        }
        else if (event == Event::hit && subDivision.active)  // not cancelled by a new pattern
        {
            runSubDivisionHit (state);
        }

        if (state.trigger)
            checkTrigger (state, midiPattern, midiPatternSample);

        if (const auto played = finishEvent (notes, state, input, queue); played >= 0)
            result = played;

        from = at + 1;
    }

    if (wrapIndex >= 0)
        passWrap();

    endNotesBefore (notes, noteClock + n);
    noteClock += n;
    return result;
}

int QvTrenzo_TrigSeq::finishEvent (juce::MidiBuffer& notes, StepState& state, const CallInput& input,
                                   MidiTrigStepQueue& queue)
{
    auto serveQueuedStep = [&]
    {
        state.trigger = state.happened = false;

        if (! queue.empty())
        {
            state.trigger = state.happened = true;
            state.played = queue.pop();
            moreQueued = ! queue.empty();
        }
    };

    if (input.trigger.mode == 0 || input.trigger.mode == 1)
    {
        if (! input.trigger.running)
            state.trigger = state.happened = false;
    }
    else if (input.trigger.mode == 2)
    {
        serveQueuedStep();
    }

    if (state.trigger)
        emitNote (notes, state, input.sampleLength, input.releaseSamples);

    if (state.happened)
        playingStepMirror.set (state.played);

    while (moreQueued)
    {
        moreQueued = false;
        serveQueuedStep();

        if (state.trigger)
            emitNote (notes, state, input.sampleLength, input.releaseSamples);

        if (state.happened)
            playingStepMirror.set (state.played);
    }

    return state.trigger ? state.played : -1;
}

void QvTrenzo_TrigSeq::startStep (StepState& state, int clockStep, int wraps, bool ordinaryRun)
{
    chainer.advance();
    playingStep = clockStep;
    state.trigger = true;
    subDivHit = false;

    const auto& r = bank.record (state.pattern);
    state.played = stepIndex (clockStep, r.seq_dir, r.seq_strt, r.seq_size + 1, wraps, stepTable.data());

    const auto firstHitSounds = subDivision.start (r.subDiv[(size_t) state.played], state.played);

    if (subDivision.active)
    {
        // Each later hit falls a spacing after the one before, counted from the step's own sample.
        subDivision.nextHitAt = noteClock + state.at + subDivision.spacingSamples();
        state.trigger = firstHitSounds;

        // A silent first hit never reaches the note stage, yet the step still counts for the chainer.
        if (! firstHitSounds && ordinaryRun)
            chainer.countStep();
    }
}

void QvTrenzo_TrigSeq::resyncStep (StepState& state, double phaseAtJump)
{
    const auto near = nearestStep (phaseAtJump);

    if (near.ahead && near.fromBoundary >= 0.15f)
    {
        // Too far ahead to take early: the step under the jump is passed over, and the next one
        // plays on its own sample when the clock reaches it.
        wrapCount = 0;
        playingStep = near.step - 1;
        return;
    }

    if (near.step >= qv::numSteps)
    {
        // Rounding up from the last half-step lands on the next cycle's first step, a
        // wrap ahead of the clock: no step of the old cycle may start before it.
        wrapCount = 1;
        startStep (state, 0, 1, false);
        playingStep = nextCycleTaken;
    }
    else
    {
        wrapCount = 0;
        startStep (state, near.step, 0, false);
    }

    state.trigger = state.trigger && near.fromBoundary < 0.15f;
}

void QvTrenzo_TrigSeq::runSubDivisionHit (StepState& state)
{
    if (--subDivision.remaining <= 0)
        subDivision.active = false;
    else
        subDivision.nextHitAt = noteClock + state.at + subDivision.spacingSamples();

    subDivHit = true;

    if (subDivision.popFlag())
    {
        state.trigger = true;
        state.played = subDivision.step;
    }
}

void QvTrenzo_TrigSeq::checkTrigger (StepState& state, int midiPattern, int midiPatternSample)
{
    state.happened = true;

    if (midiPatternSample >= 0 && midiPatternSample <= state.at)
        state.pattern = juce::jlimit (0, SeqPatternBank::numPatterns - 1, midiPattern);

    const auto& r = bank.record (state.pattern);
    const auto step = (size_t) state.played;
    const auto probability = r.probability[step].load();

    // Probability 0 must never sound, even when the draw is exactly 0.
    if (probability < 1.0)
    {
        const auto x = random.nextDouble();
        state.passed = probability > 0.0 && x <= probability;
    }

    const auto slice = r.slice[step].load();
    const auto used = usedSlices.load();

    if (used > 0 && slice == qv::randomSlice)
    {
        bank.resolvedSlice[step] = random.nextInt (used);
    }
    else if (used > 0 && (slice == qv::sliceTable1 || slice == qv::sliceTable2))
    {
        const auto v = sliceTables[(size_t) (slice - qv::sliceTable1)].pick();
        bank.resolvedSlice[step] = v == 0 ? qv::restSlice : v - 1;
    }
}

void QvTrenzo_TrigSeq::emitNote (juce::MidiBuffer& notes, StepState& state, double sampleLength, int releaseSamples)
{
    const auto at = state.at;

    if (! subDivHit)
        chainer.countStep();

    if (! state.passed)
        return;

    if (chainer.isOn())
    {
        state.pattern = chainer.currentPattern();

        if (state.pattern != lastPattern)
        {
            lastPattern = state.pattern;
            subDivision.cancel();
        }
    }

    const auto& r = bank.record (state.pattern);
    const auto step = (size_t) juce::jlimit (0, qv::numSteps - 1, state.played);
    const auto chosen = r.slice[step].load();
    const auto used = usedSlices.load();

    const auto usable = (chosen >= 0 && chosen < qv::randomSlice && bank.sliceStart[(size_t) chosen] != -1.0)
                        || (choosesSliceAtRandom (chosen) && used > 0);
    const auto sounds = r.onOff[step] && usable;

    // The notes before end where the new one starts.
    if (monoMode && sounds)
        releaseAllNotes (notes, at);

    const auto slice = choosesSliceAtRandom (chosen) && used > 0 ? bank.resolvedSlice[step].load() : chosen;
    bank.resolvedSlice[step] = slice;

    if (! sounds || slice < 0 || slice >= used)
        return;

    const auto a = accent[step % qv::numAccentSliders].load();
    const auto v = 0.5f + 0.5f * (float) bank.record (0).acc_amt * (1.0f - (0.9f * a + 0.1f));
    const auto velocity = juce::jlimit (0, 127, (int) std::nearbyint (127.0f * v));

    const auto roundRobin = bank.roundRobin[step].load();
    const auto note = juce::jmin ((int) step + qv::numSteps * roundRobin, 127);
    bank.roundRobin[step] = (roundRobin + 1) % numRoundRobins;
    notes.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), blockOffset + at);

    bank.currentPattern.exchange (state.pattern);

    const auto minimumRatio = subDivision.active ? 1.0 : 0.0625;
    const auto ratio = juce::jlimit (minimumRatio, 16.0, std::pow (2.0, (r.pitch[step] - 48) / 12.0));
    const auto inverse = (float) (1.0 / ratio);

    const auto next = slice < used - 1 ? bank.sliceStart[(size_t) slice + 1].load() : bank.sliceEnd.load();
    const auto length = (float) ((next - bank.sliceStart[(size_t) slice]) * sampleLength);
    bank.sliceLength[(size_t) slice] = length;

    // The note-off comes where the voice's release ends at the slice's gated end, counted from the
    // note's own sample; no note is shorter than the floor.
    const auto gateFactor = (float) (r.gate[step] * 0.9 + 0.1);
    const auto intervalFactor = subDivision.active ? SeqSubDivision::intervals[(size_t) subDivision.figure] : 1.0f;
    const auto gated = (int) (((inverse * length) * gateFactor) * intervalFactor);
    const auto held = (int) ((float) gated - (float) releaseSamples * inverse);

    addPendingNote (notes, note, noteClock + at + juce::jmax (held, shortestNote), at);
}

//==============================================================================
void QvTrenzo_TrigSeq::playNotesUpTo (juce::MidiBuffer& notes, int at)
{
    // The voices play up to the event before it changes what they read; a note that ends on the
    // event's own sample ends before a note that starts there.
    endNotesBefore (notes, noteClock + at);

    if (notePlayer != nullptr)
        notePlayer->playNotesBefore (blockOffset + at);

    endNotesBefore (notes, noteClock + at + 1);
}

void QvTrenzo_TrigSeq::endNotesBefore (juce::MidiBuffer& notes, juce::int64 end)
{
    if (earliestEnd >= end)
        return;

    int kept = 0;
    auto earliest = std::numeric_limits<juce::int64>::max();

    for (int i = 0; i < numPendingNotes; ++i)
    {
        const auto entry = pendingNotes[(size_t) i];

        if (entry.endsAt < end)
        {
            notes.addEvent (juce::MidiMessage::noteOff (1, entry.note, (juce::uint8) 0),
                            blockOffset + (int) juce::jmax (entry.endsAt - noteClock, (juce::int64) 0));
        }
        else
        {
            pendingNotes[(size_t) kept++] = entry;
            earliest = juce::jmin (earliest, entry.endsAt);
        }
    }

    numPendingNotes = kept;
    earliestEnd = earliest;
}

void QvTrenzo_TrigSeq::releaseAllNotes (juce::MidiBuffer& notes, int at)
{
    for (int i = 0; i < numPendingNotes; ++i)
        notes.addEvent (juce::MidiMessage::noteOff (1, pendingNotes[(size_t) i].note, (juce::uint8) 0), blockOffset + at);

    numPendingNotes = 0;
    earliestEnd = std::numeric_limits<juce::int64>::max();
}

void QvTrenzo_TrigSeq::addPendingNote (juce::MidiBuffer& notes, int note, juce::int64 endsAt, int at)
{
    // Full: the oldest note ends where the new one starts, so nothing is left sounding without an end.
    if (numPendingNotes == maxPendingNotes)
    {
        notes.addEvent (juce::MidiMessage::noteOff (1, pendingNotes[0].note, (juce::uint8) 0), blockOffset + at);
        std::move (pendingNotes.begin() + 1, pendingNotes.end(), pendingNotes.begin());
        --numPendingNotes;
    }

    pendingNotes[(size_t) numPendingNotes++] = { note, endsAt };
    earliestEnd = juce::jmin (earliestEnd, endsAt);
}

//==============================================================================
void QvTrenzo_TrigSeq::parameterChanged (const juce::String& parameterId, float value)
{
    setParameter (idList->indexOf (parameterId), value);
}

void QvTrenzo_TrigSeq::setParameter (int position, float value)
{
    using P = SeqParamIdList;
    using F = SeqPatternRecord;

    // A value that isn't a number has no step, slice or pattern to stand for.
    if (! juce::isPositiveAndBelow (position, (int) P::numIds) || ! std::isfinite (value))
        return;

    const auto pattern = getSelectedPattern();
    const auto whole = (int) juce::jlimit (-1.0e6f, 1.0e6f, value);

    if (position < P::numPatternIds)
    {
        // Speed, groove and accent amount play from pattern 0 whichever pattern is selected; the
        // amounts are kept in pattern 0's tree too, the speed in the selected one's.
        const auto field = F::fieldOf (position);
        const auto global = field == F::speed || field == F::grooveAmount || field == F::accentAmount;

        bank.record (global ? 0 : pattern).set (position, F::storedNumber (position, value), *curves);

        if (field == F::speed && whole >= 0 && whole <= 3)
        {
            speed = whole;
            clock.setRate (SeqStepClock::rowForSpeed (whole), sampleRate, tempo);
        }

        queueTreeWrite (field == F::grooveAmount || field == F::accentAmount ? 0 : pattern, position, value);
        return;
    }

    auto tableEntry = [&] (WeightedPickTable& table, int weightPosition, int valuePosition)
    {
        if (position >= valuePosition)
            table.setValue (position - valuePosition, whole);
        else
            table.setWeight (position - weightPosition, whole);
    };

    if (position < P::sliceTable2Weight)        tableEntry (sliceTables[0], P::sliceTable1Weight, P::sliceTable1Value);
    else if (position < P::shapeTable1Weight)   tableEntry (sliceTables[1], P::sliceTable2Weight, P::sliceTable2Value);
    else if (position < P::shapeTable2Weight)   tableEntry (shapeTable1, P::shapeTable1Weight, P::shapeTable1Value);
    else if (position < P::grooveStep)          tableEntry (shapeTable2, P::shapeTable2Weight, P::shapeTable2Value);
    else if (position < P::accentSlider)        groove.offsets[(size_t) (position - P::grooveStep)] = GrooveStepTable::offsetFromKnob (value);
    else if (position < P::patternSnap)         accent[(size_t) (position - P::accentSlider)] = value;
    else if (position == P::patternSnap)
    {
        const auto selected = juce::jlimit (0, SeqPatternBank::numPatterns - 1, whole);
        currentPatternMirror.set (selected);
        bank.currentPattern.exchange (selected);
    }
    else if (position == P::chainerOn)          chainer.setOn (value);
    else if (position == P::chainerIncrement)   chainer.setIncrement (value);
    else if (position == P::chainerStart)       chainer.setStart (value);
    else if (position == P::chainerSize)        chainer.setSize (value);
    else if (position < P::chainerSync)         chainer.setStep (position - P::chainerStep, value);
    else if (position == P::chainerSync)        chainer.setSync (value);
}

void QvTrenzo_TrigSeq::queueTreeWrite (int pattern, int slot, float value)
{
    // Trees are written on the message thread; a change arriving elsewhere waits there as the
    // property's latest value. Waiting values go in first, so the property ends with the value set last.
    // Asked without JUCE's lock: host automation arrives here on the audio thread.
    if (QvMessageThreadPoller::isThisTheMessageThread())
    {
        const juce::ScopedLock scope (bank.lock);
        applyQueuedTreeWrites();
        writePatternProperty (pattern, slot, value);
        return;
    }

    pendingTreeValues[(size_t) juce::jlimit (0, SeqPatternBank::numPatterns - 1, pattern)][(size_t) slot].set (value);
    treeValuesPending.raise();
}

void QvTrenzo_TrigSeq::writePatternProperty (int pattern, int slot, float value)
{
    auto tree = bank.getPatternTree (pattern);

    if (tree.isValid())
        tree.setProperty ((*idList)[slot], SeqPatternRecord::storedForm (slot, value), nullptr);
}

void QvTrenzo_TrigSeq::publishToMessageThread()
{
    playingStepMirror.publish();
    chainerPositionMirror.publish();
    currentPatternMirror.publish();
    flushPatternTreeWrites();
}

void QvTrenzo_TrigSeq::flushPatternTreeWrites()
{
    const juce::ScopedLock scope (bank.lock);
    applyQueuedTreeWrites();
}

void QvTrenzo_TrigSeq::applyQueuedTreeWrites()
{
    if (! treeValuesPending.take())
        return;

    for (int pattern = 0; pattern < SeqPatternBank::numPatterns; ++pattern)
    {
        for (int slot = 0; slot < SeqPatternRecord::numSlots; ++slot)
        {
            if (float value; pendingTreeValues[(size_t) pattern][(size_t) slot].take (value))
                writePatternProperty (pattern, slot, value);
        }
    }
}

//==============================================================================
void QvTrenzo_TrigSeq::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    setSlicePoint (tree, property);
}

void QvTrenzo_TrigSeq::setSlicePoint (const juce::ValueTree& tree, const juce::Identifier& property)
{
    const auto name = property.toString();
    int index = -1;

    if (name == "sliceEnd")
    {
        index = SeqPatternBank::numSlices;
    }
    else if (name.startsWith ("slice"))
    {
        const auto number = name.substring (5).getIntValue();
        if (number >= 1 && number <= SeqPatternBank::numSlices && name == "slice" + juce::String (number))
            index = number - 1;
    }

    if (index < 0)
        return;

    const auto value = tree[property].toString().getDoubleValue();

    if (index == SeqPatternBank::numSlices)
        bank.sliceEnd = value;
    else
        bank.sliceStart[(size_t) index] = value;

    int used = SeqPatternBank::numSlices;
    for (int i = 0; i < SeqPatternBank::numSlices; ++i)
    {
        if (bank.sliceStart[(size_t) i] == -1.0)
        {
            used = i;
            break;
        }
    }

    usedSlices = used;
}
