#include "engine/QvTrenzo_MainEngine.h"

#include "engine/sample/OnsetDetector.h"
#include "engine/rt/QvRealtimeSanitizer.h"
#include "engine/voice/TrenzoSound.h"
#include "engine/voice/TrenzoVoice.h"
#include <utility>
#include "grid/wave/SlicePointsState.h"

namespace
{
constexpr int noteEventBytes = 4096;
// A stretch's MIDI held for the trigger's scan: a MIDI event's room in the buffer, with its
// position and size, for the longest message the scan reads.
constexpr int segmentMidiEventBytes = 16;

// The only events the MIDI trigger reads: three-byte note-ons and note-offs.
bool isNoteEvent (const juce::MidiMessageMetadata& event) noexcept
{
    return event.numBytes == 3 && (event.data[0] & 0xe0) == 0x80;
}
constexpr int sampleProducedMs = 20;
constexpr int buildSoundMs = 10;
constexpr int soundReadyMs = 1;
constexpr double maximumSoundSeconds = 120.0;
} // namespace

QvTrenzo_MainEngine::QvTrenzo_MainEngine (juce::AudioFormatManager& formatManager,
                                          SlicePointsState& slicePoints,
                                          juce::Value& chainerPositionValue,
                                          juce::Value& currentPatternValue,
                                          OnsetDetector& detector,
                                          QvMessageThreadPoller& poller)
    : sequencer (chainerPositionValue, bank, slicePoints, currentPatternValue, shapeTable1, shapeTable2),
      onsetDetector (&detector),
      formatManagerRef (formatManager),
      loader (formatManager, detector, *this)
{
    sequencer.setNotePlayer (this);

    // The processor stops the poller before it destroys us.
    poller.add ([this] { pollAudioThreadRequests(); });

    for (auto& position : voicePositions)
        position.store (0.0f);

    noteEvents.ensureSize (noteEventBytes);
    segmentMidi.ensureSize (maxSegmentMidiEvents * segmentMidiEventBytes);

    // It finds no file and ends; every later load runs on the thread that asks for it.
    soundPendingAck = false;
    loader.startThread (juce::Thread::Priority::highest);
}

QvTrenzo_MainEngine::~QvTrenzo_MainEngine()
{
    // A load still running on a host's thread ends before what it hands its sample to goes.
    loader.abandonLoads();
    stopTimer (soundReadyTimer);
    synth.reset();
    builtSynth.reset();

    // The multi-timer base outlives the members; no callback may reach them once they are gone.
    stopTimer (sampleProducedTimer);
    stopTimer (buildSoundTimer);
}

void QvTrenzo_MainEngine::reserved1() {}

void QvTrenzo_MainEngine::updateTempoDerivedValues()
{
    loopLookaheadRate = std::abs (1.0 / (60.0 / tempo * 16.0) * 1.01);
    const auto rate = spec.sampleRate > 0.0 ? spec.sampleRate : 1000.0;
    ppqPerSample = 1.0 / (60.0 / tempo * 4.0 * 0.5) / rate;
}

void QvTrenzo_MainEngine::prepareEngine (const juce::dsp::ProcessSpec& newSpec)
{
    spec.maximumBlockSize = juce::jmax (spec.maximumBlockSize, newSpec.maximumBlockSize);
    spec.sampleRate = newSpec.sampleRate;
    inverseSampleRate = 1.0 / juce::jmax (spec.sampleRate, 1000.0);
    updateTempoDerivedValues();

    // No block runs during a prepare, so the audio thread's synthesiser may be changed here.
    if (synth != nullptr)
        synth->setCurrentPlaybackSampleRate (spec.sampleRate);

    sequencer.prepare (spec);
    releaseSamples.store (static_cast<int> (fadeOutSeconds * spec.sampleRate));
    loader.setSpec (spec);

    // The stored sample is converted again at the new rate; when it cannot be, the sound is
    // rebuilt from the sample the loader still holds.
    const auto path = getSamplePath();

    if (path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile())
        loader.load (path);

    soundReady = false;
    soundPendingAck = true;
}

void QvTrenzo_MainEngine::renderEngine (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                                        double& tempoOut, bool& restart, int pendingPattern, int notePosition)
{
    const auto n = buffer.getNumSamples();

    // The message thread offers the newest synthesiser, after freeing the one let go of last, before
    // it raises the flag: once the flag is seen, that synthesiser can be taken over here.
    const auto ready = soundReady.load();

    if (ready && synthHandover.takeOver (synth))
        for (int i = 0; i < qv::numVoices; ++i)
            synthVoices[(size_t) i] = dynamic_cast<TrenzoVoice*> (synth->getVoiceOfRenderingThread (i));

    if (! ready)
    {
        // Timers are the message thread's business: it polls this flag and starts timer 2.
        if (soundPendingAck.exchange (false))
            buildRequested.raise();

        buffer.clear();
        return;
    }

    BlockTransport transport;
    const auto* head = getPlayHead();

    if (head != nullptr)
        if (auto info = head->getPosition())
        {
            transport.position = *info;
            transport.hasPosition = true;
        }

    const auto& position = transport.position;
    transport.playing = position.getIsPlaying();

    if (transport.playing)
    {
        const auto hostTempo = position.getBpm().orFallback (120.0);

        if (hostTempo > 0.0 && std::not_equal_to<double>() ((double) (float) hostTempo, tempo))
        {
            tempo = hostTempo;
            sequencer.setTempo ((float) hostTempo);
            updateTempoDerivedValues();
        }
    }

    tempoOut = tempo;
    findTransportPoints (transport, n);

    noteEvents.clear();
    voiceBuffer = &buffer;
    voicesPlayedTo = 0;
    clockFollowsHost = false;

    // The block is only a window on the run: it is rendered in stretches that end where the host's
    // state changes inside it (a MIDI note that triggers, the loop's jump back, the loop's end coming
    // near, the first beat), and each stretch is what a block of its own would be there.
    const auto watchMidi = midiTrig.enabled.load();
    auto nextMidi = midi.cbegin();
    const auto midiEnd = midi.cend();

    for (int start = 0; start < n;)
    {
        auto end = n;

        if (watchMidi)
        {
            while (nextMidi != midiEnd && (*nextMidi).samplePosition < start)
                ++nextMidi;

            for (auto it = nextMidi; it != midiEnd; ++it)
                if (const auto at = (*it).samplePosition; at > start && isNoteEvent (*it))
                {
                    end = juce::jmin (end, at);
                    break;
                }
        }

        for (const auto point : { transport.armAt, transport.jumpAt, transport.beatAt })
            if (point > start)
                end = juce::jmin (end, point);

        segmentMidi.clear();

        if (watchMidi)
            for (auto it = nextMidi; it != midiEnd && (*it).samplePosition < end; ++it)
                if (isNoteEvent (*it) && segmentMidi.getNumEvents() < maxSegmentMidiEvents)
                    segmentMidi.addEvent ((*it).data, (*it).numBytes, (*it).samplePosition - start);

        renderStretch (transport, restart, pendingPattern, notePosition, start, end);
        start = end;
    }

    playNotesBefore (n);
    voiceBuffer = nullptr;

    if (synth != nullptr)
        publishVoicePositions();
}

double QvTrenzo_MainEngine::BlockTransport::ppqAt (int sample) const noexcept
{
    const auto ppq = ppqAtStart + sample * ppqPerSampleOfHost;
    return jumpAt >= 0 && sample >= jumpAt ? loopStart + (ppq - loopEnd) : ppq;
}

void QvTrenzo_MainEngine::findTransportPoints (BlockTransport& transport, int n) const
{
    const auto& position = transport.position;
    transport.ppqAtStart = position.getPpqPosition().orFallback (0.0);
    const auto rate = spec.sampleRate > 0.0 ? spec.sampleRate : 1000.0;
    transport.ppqPerSampleOfHost = position.getBpm().orFallback (120.0) / 60.0 / rate;

    if (! transport.playing || ! transport.hasPosition || ! (transport.ppqPerSampleOfHost > 0.0))
        return;

    const auto loop = position.getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints {});
    transport.loopStart = loop.ppqStart;
    transport.loopEnd = loop.ppqEnd;
    const auto ppq = transport.ppqAtStart;
    const auto step = transport.ppqPerSampleOfHost;

    // The first sample at which the position reaches `target`, within the block; -1 when none. A
    // host counts the position in its own way: one that lands on the target a hair below it by
    // rounding still reaches it there.
    const auto firstReaching = [&] (double exactTarget)
    {
        const auto target = exactTarget - 1.0e-9;
        const auto guess = std::ceil ((target - ppq) / step);

        if (! (guess < (double) n))
            return -1;

        auto at = juce::jmax (0, (int) guess);
        while (at > 0 && ppq + (at - 1) * step >= target)
            --at;
        while (at < n && ppq + at * step < target)
            ++at;

        return at < n ? at : -1;
    };

    // A host that loops goes back at the sample where the position reaches the loop's end, and one
    // that plays on past the end (started there) never jumps.
    if (position.getIsLooping() && ppq >= loop.ppqStart && ppq < loop.ppqEnd && loop.ppqEnd > loop.ppqStart)
    {
        transport.jumpAt = firstReaching (loop.ppqEnd);
        const auto arm = firstReaching (loop.ppqEnd - loopWatchDistance - inverseSampleRate * loopLookaheadRate);

        if (arm > 0 && (transport.jumpAt < 0 || arm < transport.jumpAt))
            transport.armAt = arm;
    }

    // A count-in before the song's start plays nothing: the sequence starts where the position
    // reaches quarter note 0, or, in a host that starts on a beat, at the first beat after it.
    if (ppq < 0.0)
        transport.beatAt = firstReaching (0.0);

    if (startOnBeat && waitingForBeat)
    {
        for (int i = juce::jmax (1, transport.beatAt); i < n; ++i)
        {
            if (firstBeatWithin (transport.ppqAt (i)))
            {
                transport.beatAt = i;
                break;
            }
        }
    }
}

bool QvTrenzo_MainEngine::firstBeatWithin (double ppq) const noexcept
{
    const auto beatFraction = std::fmod (std::fmod (ppq, 1.0) + ppqPerSample, 1.0);
    return beatFraction > 0.017 && beatFraction < 0.1;
}

void QvTrenzo_MainEngine::renderStretch (const BlockTransport& transport, bool& restart, int pendingPattern,
                                         int notePosition, int start, int end)
{
    const auto& position = transport.position;
    const auto length = end - start;
    bool synced = false;
    int loopSignal = -1;

    if (transport.playing && transport.hasPosition)
    {
        // A stretch that starts where a count-in reaches quarter note 0 starts on it, however the
        // position rounds there.
        const auto ppq = start > 0 && start == transport.beatAt ? juce::jmax (transport.ppqAt (start), 0.0)
                                                                 : transport.ppqAt (start);
        const auto loop = position.getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints {});
        const auto looping = position.getIsLooping() && ppq >= loop.ppqStart && ppq <= loop.ppqEnd;
        const auto jumped = start > 0 && start == transport.jumpAt;
        bool alignChainer = false;

        if (ppq >= 0.0)
        {
            if (startOnBeat && waitingForBeat && firstBeatWithin (ppq))
                waitingForBeat = false;

            if (! startOnBeat || ! waitingForBeat)
            {
                // The clock follows the host from the block's first playing stretch and from a jump.
                if (! clockFollowsHost || jumped)
                    sequencer.syncToPpq (ppq);

                clockFollowsHost = true;
                alignChainer = std::exchange (firstSyncPending, false);
                synced = true;
            }

            if (synced && looping)
            {
                // Watched a sample ahead, as a block of one sample would be.
                const auto ahead = inverseSampleRate * loopLookaheadRate;

                if (loop.ppqEnd - (ppq + ahead) < loopWatchDistance && ! loopNearEnd)
                {
                    loopNearEnd = true;
                }
                else if (loopNearEnd)
                {
                    loopSignal = lastPpq > ppq ? 0 : -1;

                    if (ppq - loop.ppqStart < 0.5)
                        loopNearEnd = false;
                }

                lastPpq = (float) ppq;
            }
        }

        if (synced && restartPending)
        {
            sequencer.resetSequence();
            restart = true;
            restartPending = false;
        }

        if (alignChainer)
            sequencer.alignChainer (ppq);

        // A loop switched off must never leave the jump-back watch armed: it holds every new step.
        if (! position.getIsLooping())
        {
            loopNearEnd = false;
            lastPpq = -1.0f;
        }
    }
    else
    {
        waitingForBeat = true;
        restartPending = true;
        firstSyncPending = true;
        loopNearEnd = false;
        lastPpq = -1.0f;
    }

    auto trigger = midiTrigTemplate;
    stepQueue.clear();
    midiTrig.scan (segmentMidi, trigger, stepQueue);

    // A pattern chosen by a MIDI note counts from its note on, in this stretch and the block's later ones.
    const auto patternSample = notePosition < 0 || notePosition >= end ? -1 : juce::jmax (notePosition - start, 0);

    sequencer.setBlockOffset (start);
    sequencer.renderSteps (noteEvents, trigger, stepQueue, synced, sampleLength, releaseSamples.load(), loopSignal,
                           loopNearEnd, pendingPattern, patternSample, length);
}

void QvTrenzo_MainEngine::playNotesBefore (int end)
{
    // A render of no samples would take every later note at once.
    if (synth == nullptr || voiceBuffer == nullptr || end <= voicesPlayedTo)
        return;

    // juce::Synthesiser takes its own lock for every block and every note. Only this thread
    // ever touches this synthesiser (a new one replaces it whole, through the hand-over), so
    // the lock is never contended and cannot make the audio thread wait. The voices' own code
    // is checked again inside.
    const QvRealtimeSanitizer::ScopedExemption uncontendedSynthesiserLock;
    synth->renderNextBlock (*voiceBuffer, noteEvents, voicesPlayedTo, end - voicesPlayedTo);
    voicesPlayedTo = end;
}

void QvTrenzo_MainEngine::publishVoicePositions()
{
    const auto length = sampleLength.load();

    for (int i = 0; i < qv::numVoices; ++i)
    {
        auto value = 0.0f;

        if (auto* voice = synthVoices[(size_t) i])
            if (voice->isVoiceActive() && length > 0.0)
                value = (float) (voice->getPublishedPosition() / length);

        // Each position stands alone for the editor's cursors: a plain store, not a fenced exchange.
        voicePositions[(size_t) i].store (value, std::memory_order_relaxed);
    }
}

void QvTrenzo_MainEngine::engineParameterChanged (int sequencerPosition, float value)
{
    sequencer.setParameter (sequencerPosition, value);
}

void QvTrenzo_MainEngine::pollAudioThreadRequests()
{
    sequencer.publishToMessageThread();
    synthHandover.freeRetired();

    if (buildRequested.take())
        startTimer (buildSoundTimer, buildSoundMs);
}

void QvTrenzo_MainEngine::timerCallback (int timerId)
{
    stopTimer (timerId);

    switch (timerId)
    {
        case sampleProducedTimer:
            // A build already under way holds the older sample; its ready signal must not
            // cover the newer one.
            stopTimer (soundReadyTimer);
            soundReady = false;
            soundPendingAck = true;
            break;

        case buildSoundTimer:
            buildSound();
            break;

        case soundReadyTimer:
            if (builtSynth != nullptr)
            {
                sampleLength = builtSampleLength;
                synthHandover.offer (std::move (builtSynth));
            }

            soundReady = true;
            soundPendingAck = false;
            break;

        default:
            break;
    }
}

void QvTrenzo_MainEngine::takeLoadedSample (const juce::dsp::AudioBlock<float>& block)
{
    sampleBlock = block;
    startTimer (sampleProducedTimer, sampleProducedMs);
}

void QvTrenzo_MainEngine::buildSound()
{
    std::unique_ptr<TrenzoSound> sound;
    double length = 0.0;

    {
        const juce::ScopedLock sl (loader.getBufferLock());

        if (sampleBlock.getNumSamples() < 1)
            return;

        juce::BigInteger notes;
        notes.setRange (0, 128, true);

        // The buffer's own rate: after a prepare at a new rate whose reload failed, the voices
        // still play the old sample at its pitch.
        sound = std::make_unique<TrenzoSound> ("sample", sampleBlock, notes, loader.getBufferSampleRate(),
                                               fadeInSeconds, fadeOutSeconds, maximumSoundSeconds);
        length = (double) sampleBlock.getNumSamples();
    }

    auto fresh = std::make_unique<Trenzo>();
    fresh->addSound (sound.release());

    for (int i = 0; i < qv::numVoices; ++i)
        fresh->addVoice (new TrenzoVoice (spec, bank, shapeTable1, shapeTable2));

    fresh->setNoteStealingEnabled (true);
    // Every note starts and ends on its own sample: JUCE's sub-blocks of at least 32 samples would
    // move a note-on or a note-off that follows another event closely.
    fresh->setMinimumRenderingSubdivisionSize (1, true);
    fresh->setCurrentPlaybackSampleRate (spec.sampleRate);
    builtVoices = fresh->getNumVoices();

    soundReady = false;
    builtSynth = std::move (fresh);
    builtSampleLength = length;
    startTimer (soundReadyTimer, soundReadyMs);
}

void QvTrenzo_MainEngine::loadSample (const juce::String& path)
{
    if (loader.isThreadRunning())
        return;

    soundPendingAck = false;
    soundReady = false;

    {
        const juce::ScopedLock sl (samplePathLock);
        samplePath = path;
    }

    loader.load (path);
}

juce::String QvTrenzo_MainEngine::getSamplePath() const
{
    const juce::ScopedLock sl (samplePathLock);
    return samplePath;
}

juce::Value QvTrenzo_MainEngine::getPlayingStepValue()
{
    return sequencer.getPlayingStepValue();
}

void QvTrenzo_MainEngine::copyPattern (int from, int to) { bank.copyPattern (from, to); }

juce::ValueTree QvTrenzo_MainEngine::getPatternTree (int index) { return bank.getPatternTree (index); }

int QvTrenzo_MainEngine::getUsedSliceCount() const { return sequencer.getUsedSlices(); }

int QvTrenzo_MainEngine::getCurrentSeqSize() const
{
    return bank.record (sequencer.getSelectedPattern()).seq_size;
}

int QvTrenzo_MainEngine::getNumVoices() const { return builtVoices.load(); }
