#include "engine/seq/QvTrenzo_TrigSeq.h"
#include "engine/rt/QvMessageThreadPoller.h"
#include "grid/wave/SlicePointsState.h"

namespace
{
// Playing step after a resync that already started the next cycle's first step, until the clock wraps.
constexpr int nextCycleTaken = qv::numSteps;
// A step's notes are step + numSteps * n: the round robins the MIDI note numbers leave room for.
constexpr int numRoundRobins = 128 / qv::numSteps;

// A new note's mono cut of the notes before falls this many samples before the end of its block.
constexpr int monoCutBeforeEnd = 11;

bool choosesSliceAtRandom (int slice) noexcept { return slice >= qv::randomSlice && slice <= qv::sliceTable2; }

/** The step boundary nearest to a clock phase, as a resync re-finds it, and how far the phase lies from it. */
struct NearestStep { int step; float fromBoundary; };

NearestStep nearestStep (double phase) noexcept
{
    const auto f = std::fmod ((float) phase + 0.001f, 1.0f) * 16.001f;
    auto frac = std::fmod (f, 1.0f);
    if (frac > 0.9f)
        frac = 1.0f - frac;

    return { (int) std::floor (f + 0.5f), frac };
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
        if (current < step)
            return { i, step, current };
    }

    return { -1, 0, current };
}

void QvTrenzo_TrigSeq::beginPiece (StepState& state)
{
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
    const auto n = numSamples;
    const BlockInput input { trigger, sampleLength, releaseSamples, midiPattern, midiPatternSample };
    StepState state;
    beginPiece (state);

    if (! playing || n <= 0)
    {
        if (! playing && wasPlaying)
        {
            wasPlaying = false;
            releaseAllNotes (notes, juce::jmax (n - 1, 0));
            playingStepMirror.set (-1);
            chainerPositionMirror.set (-1);
        }

        return finishPiece (notes, state, input, queue, { 0, n });
    }

    wasPlaying = true;
    // Blocks are never longer than prepared: the processor splits larger host blocks.
    jassert (n <= phaseCapacity);
    const auto count = juce::jmin (n, phaseCapacity);
    const auto* phase = phaseBuffer.get();
    const auto wrapped = clock.advance (phaseBuffer.get(), count);
    const auto wrapIndex = wrapped ? clock.lastWrapIndex : -1;

    // With a wrap inside the block the scan resets there; resetting from its first sample on
    // would start the old cycle's last step once more.
    const auto endStep = clockStepOf (phase[count - 1], grooveShiftAfter (playingStep));
    if (endStep == 0 && playingStep == qv::numSteps - 1 && wrapIndex < 0)
        playingStep = -1;

    // A wrap counts once per block, wherever it falls: a wrap on the block boundary must still count.
    // It counts where the clock passes it, so the steps before it still belong to the old cycle.
    auto wrapToCount = wrapped && playingStep != nextCycleTaken;

    // Held near a loop's end, no step starts. A block as long as a cycle may end on the step it began on.
    auto scanning = ! hold && (playingStep != endStep || wrapIndex >= 0);
    // A figure waits out a block whose step boundary lies behind the played step.
    const auto boundary = ! hold && playingStep != endStep;
    auto resyncAt = resyncOffset != -1 ? juce::jlimit (0, count - 1, resyncOffset) : -1;

    enum class Event { none, start, resync, hit };
    auto severalEvents = false;
    auto result = -1;
    Piece piece;

    for (;;)
    {
        auto event = Event::none;
        auto at = count;
        FoundStart found;

        if (resyncAt >= 0)
        {
            event = Event::resync;
            at = resyncAt;
        }
        else if (scanning)
        {
            found = findStepStart (phase, piece.start, count, wrapIndex, playingStep);

            if (found.at >= 0)
            {
                event = Event::start;
                at = found.at;
            }
        }

        const auto figureWaits = piece.start == 0 && boundary && event == Event::none;

        // A hit due before the next step start has a piece of its own.
        if (subDivision.active && event != Event::resync && ! figureWaits)
        {
            const auto hitAt = piece.start + juce::jmax (subDivision.countdown, 0);

            if (hitAt < at)
            {
                event = Event::hit;
                at = hitAt;
            }
        }

        auto next = -1;  // the block's next start or hit after this piece's

        if (event == Event::start)
        {
            playingStep = found.playingBefore;

            if (wrapToCount && wrapIndex <= at)
            {
                ++wrapCount;
                wrapToCount = false;
            }

            startStep (state, found.step, wrapCount, at - piece.start, true);
            next = findStepStart (phase, at + 1, count, wrapIndex, playingStep).at;
        }
        else if (event == Event::resync)
        {
            next = resyncStep (state, phase, count, wrapIndex, at, hold, scanning, wrapToCount);
            resyncAt = -1;
        }
        else if (event == Event::hit)
        {
            next = found.at;
        }

        if (subDivision.active && event != Event::none)
        {
            const auto nextHit = event != Event::hit ? piece.start + subDivision.countdown
                                 : subDivision.remaining > 1 ? at + subDivision.spacingSamples() : -1;

            if (nextHit > at && nextHit < count && (next < 0 || nextHit < next))
                next = nextHit;
        }

        // A block with one start or hit is one piece, as it always was. With more, each piece ends
        // where the mono cut of the notes before lands on its note.
        severalEvents = severalEvents || next >= 0;
        const auto end = event != Event::none && severalEvents ? juce::jmin (at + monoCutBeforeEnd, next >= 0 ? next : n)
                                                               : n;
        piece.length = end - piece.start;

        if (event == Event::start || event == Event::resync)
        {
            if (subDivision.active)
                subDivision.countdown -= piece.length;
        }
        else if (subDivision.active && ! figureWaits)
        {
            runLaterSubDivisionHit (state, piece.length);
        }

        if (state.trigger)
            checkTrigger (state, midiPattern, midiPatternSample, piece.start);

        if (const auto played = finishPiece (notes, state, input, queue, piece); played >= 0)
            result = played;

        // A wrap passed after a resync took the next cycle's first step: that step plays on.
        if (event != Event::resync && wrapIndex >= piece.start && wrapIndex < end && playingStep == nextCycleTaken)
            playingStep = 0;

        if (end >= n)
            break;

        if (notePlayer != nullptr)
            notePlayer->playNotesBefore (end);

        piece.start = end;
        state = {};
        beginPiece (state);
    }

    if (wrapToCount)
        ++wrapCount;

    return result;
}

int QvTrenzo_TrigSeq::finishPiece (juce::MidiBuffer& notes, StepState& state, const BlockInput& input,
                                   MidiTrigStepQueue& queue, Piece piece)
{
    auto serveQueuedStep = [&]
    {
        state.trigger = state.happened = false;

        if (! queue.empty())
        {
            state.trigger = state.happened = true;
            state.played = queue.pop();
            state.offset = 0;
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

    countDownNotes (notes, piece);

    if (state.trigger)
        emitNote (notes, state, input.sampleLength, input.releaseSamples, piece);

    showPlayedStep (state, piece.length);

    while (moreQueued)
    {
        moreQueued = false;
        serveQueuedStep();

        if (state.trigger)
            emitNote (notes, state, input.sampleLength, input.releaseSamples, piece);

        showPlayedStep (state, piece.length);
    }

    return state.trigger ? state.played : -1;
}

void QvTrenzo_TrigSeq::startStep (StepState& state, int clockStep, int wraps, int offset, bool ordinaryRun)
{
    chainer.advance();
    playingStep = clockStep;
    state.trigger = true;
    state.offset = offset;
    subDivHit = false;

    const auto& r = bank.record (state.pattern);
    state.played = stepIndex (clockStep, r.seq_dir, r.seq_strt, r.seq_size + 1, wraps, stepTable.data());

    const auto firstHitSounds = subDivision.start (r.subDiv[(size_t) state.played], state.played);

    if (subDivision.active)
    {
        // Counted from the piece's start until its length is known.
        subDivision.countdown = offset + subDivision.spacingSamples();
        state.trigger = firstHitSounds;

        // A silent first hit never reaches the note stage, yet the step still counts for the chainer.
        if (! firstHitSounds && ordinaryRun)
            chainer.countStep();
    }
}

int QvTrenzo_TrigSeq::resyncStep (StepState& state, const double* phase, int count, int wrapIndex, int at, bool hold,
                                  bool& scanning, bool& wrapToCount)
{
    // The clock at the block's end stands for the clock at the jump, unless another step starts in
    // the block: then the jump's own sample tells.
    auto near = nearestStep (phase[at]);
    const auto next = hold ? -1 : findStepStart (phase, at + 1, count, wrapIndex, juce::jmin (near.step, nextCycleTaken)).at;

    if (next < 0)
        near = nearestStep (clock.phase);

    scanning = next >= 0;
    wrapToCount = next >= 0 && near.step < qv::numSteps && wrapIndex > at;

    if (near.step >= qv::numSteps)
    {
        // Rounding up from the last half-step lands on the next cycle's first step, a
        // wrap ahead of the clock: no step of the old cycle may start before it.
        wrapCount = 1;
        startStep (state, 0, 1, at, false);
        playingStep = nextCycleTaken;
    }
    else
    {
        wrapCount = 0;
        startStep (state, near.step, 0, at, false);
    }

    state.trigger = state.trigger && near.fromBoundary < 0.15f;
    return next;
}

void QvTrenzo_TrigSeq::runLaterSubDivisionHit (StepState& state, int numSamples)
{
    if (subDivision.countdown >= numSamples)
    {
        subDivision.countdown -= numSamples;
        return;
    }

    // A hit already due when the block began sounds at its first sample.
    const auto hitAt = juce::jmax (subDivision.countdown, 0);

    if (--subDivision.remaining <= 0)
        subDivision.active = false;
    else
        subDivision.countdown = hitAt + subDivision.spacingSamples() - numSamples;

    subDivHit = true;

    if (subDivision.popFlag())
    {
        state.trigger = true;
        state.played = subDivision.step;
        state.offset = hitAt;
    }
}

void QvTrenzo_TrigSeq::checkTrigger (StepState& state, int midiPattern, int midiPatternSample, int pieceStart)
{
    state.happened = true;

    if (midiPatternSample >= 0 && midiPatternSample <= pieceStart + state.offset)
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

void QvTrenzo_TrigSeq::emitNote (juce::MidiBuffer& notes, StepState& state, double sampleLength, int releaseSamples,
                                 Piece piece)
{
    const auto n = piece.length;
    const auto at = piece.start + state.offset;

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

    if (monoMode && sounds)
        releaseAllNotes (notes, piece.start + juce::jmax (n - monoCutBeforeEnd, 0));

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
    notes.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), at);

    bank.currentPattern.exchange (state.pattern);

    const auto minimumRatio = subDivision.active ? 1.0 : 0.0625;
    const auto ratio = juce::jlimit (minimumRatio, 16.0, std::pow (2.0, (r.pitch[step] - 48) / 12.0));
    const auto inverse = (float) (1.0 / ratio);

    const auto next = slice < used - 1 ? bank.sliceStart[(size_t) slice + 1].load() : bank.sliceEnd.load();
    const auto length = (float) ((next - bank.sliceStart[(size_t) slice]) * sampleLength);
    bank.sliceLength[(size_t) slice] = length;

    const auto gateFactor = (float) (r.gate[step] * 0.9 + 0.1);
    const auto intervalFactor = subDivision.active ? SeqSubDivision::intervals[(size_t) subDivision.figure] : 1.0f;
    const auto gated = (int) (((inverse * length) * gateFactor) * intervalFactor);
    const auto left = (int) ((float) gated - ((float) (n - state.offset) + (float) releaseSamples * inverse));

    addPendingNote (notes, note, juce::jmax (left, 100), at);
}

void QvTrenzo_TrigSeq::showPlayedStep (const StepState& state, int numSamples)
{
    if (state.happened && numSamples > 0 && state.offset >= 0 && state.offset < numSamples)
        playingStepMirror.set (state.played);
}

//==============================================================================
void QvTrenzo_TrigSeq::countDownNotes (juce::MidiBuffer& notes, Piece piece)
{
    const auto pieceStart = noteClock;
    noteClock += piece.length;

    if (earliestEnd > noteClock)
        return;

    int kept = 0;
    auto earliest = std::numeric_limits<juce::int64>::max();

    for (int i = 0; i < numPendingNotes; ++i)
    {
        const auto entry = pendingNotes[(size_t) i];

        if (entry.endsAt <= noteClock)
        {
            notes.addEvent (juce::MidiMessage::noteOff (1, entry.note, (juce::uint8) 0),
                            piece.start + (int) juce::jmax (entry.endsAt - pieceStart, (juce::int64) 0));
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

void QvTrenzo_TrigSeq::releaseAllNotes (juce::MidiBuffer& notes, int samplePosition)
{
    for (int i = 0; i < numPendingNotes; ++i)
        notes.addEvent (juce::MidiMessage::noteOff (1, pendingNotes[(size_t) i].note, (juce::uint8) 0), samplePosition);

    numPendingNotes = 0;
    earliestEnd = std::numeric_limits<juce::int64>::max();
}

void QvTrenzo_TrigSeq::addPendingNote (juce::MidiBuffer& notes, int note, int samplesLeft, int samplePosition)
{
    // Full: the oldest note ends where the new one starts, so nothing is left sounding without an end.
    if (numPendingNotes == maxPendingNotes)
    {
        notes.addEvent (juce::MidiMessage::noteOff (1, pendingNotes[0].note, (juce::uint8) 0), samplePosition);
        std::move (pendingNotes.begin() + 1, pendingNotes.end(), pendingNotes.begin());
        --numPendingNotes;
    }

    // Counted from the next countdown's block start, as the clock already stands there.
    const auto endsAt = noteClock + samplesLeft;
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
