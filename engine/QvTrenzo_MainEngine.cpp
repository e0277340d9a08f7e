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

    juce::AudioPlayHead::PositionInfo position;
    const auto* head = getPlayHead();
    auto hasPosition = false;

    if (head != nullptr)
        if (auto info = head->getPosition())
        {
            position = *info;
            hasPosition = true;
        }

    const auto playing = position.getIsPlaying();

    if (playing)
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

    bool synced = false;
    int loopSignal = -1;

    if (playing && hasPosition)
    {
        const auto ppq = position.getPpqPosition().orFallback (0.0);
        const auto loop = position.getLoopPoints().orFallback (juce::AudioPlayHead::LoopPoints {});
        const auto looping = position.getIsLooping() && ppq >= loop.ppqStart && ppq <= loop.ppqEnd;
        bool alignChainer = false;

        if (ppq >= 0.0)
        {
            if (! startOnBeat || ! waitingForBeat)
            {
                sequencer.syncToPpq (ppq);
                alignChainer = std::exchange (firstSyncPending, false);
                synced = true;
            }
            else
            {
                auto beatFraction = std::fmod (ppq, 1.0);
                sequencer.syncToPpq (ppq);

                for (int i = 0; i < n; ++i)
                {
                    beatFraction = std::fmod (beatFraction + ppqPerSample, 1.0);

                    if (beatFraction > 0.017 && beatFraction < 0.1)
                    {
                        waitingForBeat = false;
                        synced = true;
                        sequencer.syncToPpq (ppq);
                        alignChainer = alignChainer || std::exchange (firstSyncPending, false);
                    }
                }
            }

            if (synced && looping)
            {
                const auto ahead = n * inverseSampleRate * loopLookaheadRate;

                if (loop.ppqEnd - (ppq + ahead) < 0.05 && ! loopNearEnd)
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

        noteEvents.clear();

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
        noteEvents.clear();
    }

    auto trigger = midiTrigTemplate;
    stepQueue.clear();
    midiTrig.scan (midi, trigger, stepQueue);

    voiceBuffer = &buffer;
    voicesPlayedTo = 0;
    sequencer.renderSteps (noteEvents, trigger, stepQueue, synced, sampleLength, releaseSamples.load(), loopSignal,
                           loopNearEnd, pendingPattern, notePosition, n);
    playNotesBefore (n);
    voiceBuffer = nullptr;

    if (synth != nullptr)
        publishVoicePositions();
}

void QvTrenzo_MainEngine::playNotesBefore (int end)
{
    if (synth == nullptr || voiceBuffer == nullptr || end < voicesPlayedTo)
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
