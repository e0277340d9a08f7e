#include "core/QvtrenzoAudioProcessor.h"
#include "core/QvSafeXmlReader.h"
#include "engine/rt/QvMessageThreadCall.h"
#include "core/QvStateElement.h"
#include "core/QvUiSettings.h"
#include "core/QvEditorFactory.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "engine/fx/dsp/QvRampLength.h"

namespace
{
constexpr int firstPatternNote = 24;
constexpr int lastPatternNote = firstPatternNote + qv::numPatterns - 1;
constexpr int maxMidiBytesPerChunk = 4096;

/** Writes each parameter's value into its tree node past the undo manager. A value set through a
    parameter itself (a preset page's control) reaches the tree only at the state's next flush,
    which would record it as an edit of its own. */
void storeParameterValuesInTree (juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids)
{
    for (const auto& id : ids)
        if (auto* raw = state.getRawParameterValue (id))
        {
            auto node = state.state.getChildWithProperty ("id", id);
            const auto value = raw->load();
            if (node.isValid() && (float) (double) node.getProperty ("value", 0.0) != value)
                node.setProperty ("value", (double) value, nullptr);
        }
}
} // namespace

QvtrenzoAudioProcessor::QvtrenzoAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      QvParamBase (static_cast<juce::AudioProcessor&> (*this))
{
    samplePathValue = juce::String();
    formatManager.registerBasicFormats();
    outputStage = std::make_unique<QvTrenzo_MainOutProc>();
    engine = std::make_unique<QvTrenzo_MainEngine> (formatManager, slicePoints, chainerPositionValue,
                                                    currentPatternValue, onsetDetector, poller);

    const juce::PluginHostType host;
    if (host.isLogic() || host.isSteinberg())
        engine->enableStartOnBeat();

    // The value-tree state's timer and ours run on the message thread from the moment they exist,
    // while hosts may construct us on a thread of their own: build the tree where they run.
    const std::function<void()> buildState = [this]
    {
        initialised = false;
        createParametersAndState();
        initialised = true;

        loadSettings();

        // The history starts with the instance: its defaults are nothing to undo.
        undoManager.clearUndoHistory();

        startProcessorTimer (endInitialRestore, 1000);
        startProcessorTimer (refreshEditor, 150);
        poller.add ([this] { pollAudioThreadRequests(); });
        poller.start();
    };

    // A message thread that doesn't answer is blocked, and so can't race us.
    if (! QvMessageThreadCall::runAndWait (buildState, messageThreadWaitMs))
        buildState();
}

QvtrenzoAudioProcessor::~QvtrenzoAudioProcessor()
{
    juce::Timer::stopTimer();
    saveSettings();

    for (int id = beginUndoTransaction; id <= applyCopiedPattern; ++id)
        stopProcessorTimer (id);

    poller.stop();

    // The engine refers to members of this class (format manager, slice points, values, onset
    // detector), which are destroyed before the base that owns it: delete it while they exist.
    engine.reset();
}

//==============================================================================
const juce::String QvtrenzoAudioProcessor::getName() const { return "QV-Trenzo"; }
double QvtrenzoAudioProcessor::getTailLengthSeconds() const { return 0.5; }
bool QvtrenzoAudioProcessor::acceptsMidi() const { return true; }
bool QvtrenzoAudioProcessor::producesMidi() const { return false; }
bool QvtrenzoAudioProcessor::isMidiEffect() const { return false; }
bool QvtrenzoAudioProcessor::hasEditor() const { return true; }
int QvtrenzoAudioProcessor::getNumPrograms() { return 1; }
int QvtrenzoAudioProcessor::getCurrentProgram() { return 0; }
void QvtrenzoAudioProcessor::setCurrentProgram (int) {}
const juce::String QvtrenzoAudioProcessor::getProgramName (int) { return {}; }
void QvtrenzoAudioProcessor::changeProgramName (int, const juce::String&) {}
void QvtrenzoAudioProcessor::releaseResources() {}

bool QvtrenzoAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.isEmpty() && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

juce::AudioProcessorEditor* QvtrenzoAudioProcessor::createEditor()
{
    return createQvTrenzoEditor (*this);
}

juce::Value QvtrenzoAudioProcessor::getPlayingStepValue()
{
    if (engine != nullptr)
        return engine->getPlayingStepValue();

    return playingStepFallbackValue;
}

//==============================================================================
void QvtrenzoAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    if (std::equal_to<double>() (sampleRate, processSpec.sampleRate)
        && (juce::uint32) maximumExpectedSamplesPerBlock <= processSpec.maximumBlockSize)
        return;

    processSpec.sampleRate = sampleRate;
    processSpec.maximumBlockSize = juce::jmax (processSpec.maximumBlockSize, (juce::uint32) maximumExpectedSamplesPerBlock);
    processSpec.numChannels = (juce::uint32) getTotalNumOutputChannels();
    const auto preparedBlock = (int) processSpec.maximumBlockSize;

    enginePlayHead.setSampleRate (sampleRate);
    preview.setSampleRate (sampleRate);
    chunkMidi.ensureSize (maxMidiBytesPerChunk);

    engine->prepareEngine (processSpec);

    fxWetRamp.prepare (QvRampLength::nodeSteps (sampleRate));

    effectChain.setPlayConfigDetails (2, 2, sampleRate, preparedBlock);
    for (int i = 0; i < effectChain.getNumNodes(); ++i)
        effectChain.getNode (i)->setPlayConfigDetails (2, 2, sampleRate, preparedBlock);

    effectChain.prepareToPlay (sampleRate, preparedBlock);
    outputStage->prepareToPlay (sampleRate, preparedBlock);

    // The limiter's look-ahead delays everything by 1 ms, limiter on or off.
    setLatencySamples (outputStage->getLatencySamples());
}

void QvtrenzoAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, numSamples);

    enginePlayHead.setHostPlayHead (getPlayHead());

    if (! playHeadPassed)
    {
        playHeadPassed = true;
        engine->setPlayHead (&enginePlayHead);
    }

    if (numSamples == 0)
        return;

    // A host may hand over more than it prepared us for; every buffer downstream is sized for the
    // prepared maximum, so such a block is rendered in chunks of at most that size.
    const auto maxChunk = (int) processSpec.maximumBlockSize;

    if (numSamples <= maxChunk)
    {
        processChunk (buffer, midi);
        return;
    }

    for (int start = 0; start < numSamples; start += maxChunk)
    {
        const auto length = juce::jmin (maxChunk, numSamples - start);
        juce::AudioBuffer<float> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start, length);

        chunkMidi.clear();
        chunkMidi.addEvents (midi, start, length, -start);
        enginePlayHead.setChunkOffset (start);

        processChunk (chunk, chunkMidi);
    }
}

int QvtrenzoAudioProcessor::selectPatternFromMidiNotes (const juce::MidiBuffer& midi)
{
    if (! midiPatternSelectOn.load())
        return -1;

    int notePosition = -1, pattern = -1;

    for (const auto metadata : midi)
    {
        const auto* data = metadata.data;

        if (metadata.numBytes >= 3 && (data[0] & 0xf0) == 0x90 && data[2] > 0
            && data[1] >= firstPatternNote && data[1] <= lastPatternNote)
        {
            pattern = data[1] - firstPatternNote;
            notePosition = metadata.samplePosition;
        }
    }

    if (pattern >= 0)
    {
        pendingPattern = pattern;
        publishPatternPending.raise();
    }

    return notePosition;
}

void QvtrenzoAudioProcessor::renderEngine (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int notePosition,
                                           double& tempo, bool& restart)
{
    engine->renderEngine (buffer, midi, tempo, restart, pendingPattern.load(), notePosition);
}

void QvtrenzoAudioProcessor::processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const auto numSamples = buffer.getNumSamples();
    const auto notePosition = selectPatternFromMidiNotes (midi);

    double tempo = 0.0;
    bool restart = false;

    if (preview.isPlaying())
    {
        // The sequencer keeps time while the browser's preview replaces the instrument's sound.
        buffer.clear();
        renderEngine (buffer, midi, notePosition, tempo, restart);
        preview.renderPreview (buffer);
    }
    else
    {
        if (midiTriggerOn.load())
            for (const auto metadata : midi)
                keyboardNotes.push (metadata.data, metadata.numBytes);

        buffer.clear();
        renderEngine (buffer, midi, notePosition, tempo, restart);

        fxWetRamp.takeOverTarget();
        takeOverPendingFxOrder();

        if (effectChainResetRequested.take())
            effectChain.reset();

        juce::dsp::AudioBlock<float> block (buffer);

        if (fxWetRamp.isMoving())
            block.multiplyBy (fxWetRamp.get());

        if (fxWetRamp.getNextValue() > 0.0f)
        {
            fxWasActive = true;
            effectChain.processEffects (block, midi, tempo, restart);
        }
        else if (fxWasActive)
        {
            effectChain.reset();
            fxWasActive = false;
        }

        if (samplePathChanged.take())
            effectChain.reset();

        outputStage->processBlock (buffer, midi);

        // Whatever handed the stage a NaN or infinity may hold more of it in an effect's tail.
        if (outputStage->silencedLastBlock())
            effectChain.reset();
    }

    for (int channel = 0; channel < (int) meterFeeds.size(); ++channel)
        meterFeeds[(size_t) channel].pushValues (buffer.getReadPointer (channel), numSamples);
}

//==============================================================================
void QvtrenzoAudioProcessor::pollAudioThreadRequests()
{
    applyQueuedRestore();

    preview.setVolume ((double) getValueTreeState().state.getChildWithName ("uistate").getProperty ("prevvol", QvUiSettings::defaultOf ("prevvol")));

    keyboardNotes.drainInto (keyboardState);

    if (! midiTriggerOn.load())
        keyboardState.allNotesOff (1);

    if (publishPatternPending.take())
    {
        currentPatternValue = pendingPattern.load();
        startProcessorTimer (selectPatternFromMidi, 5);
    }

    startRequestedTimers();
}

void QvtrenzoAudioProcessor::requestProcessorTimer (int id, int ms) noexcept
{
    if (QvMessageThreadPoller::isThisTheMessageThread())
    {
        startProcessorTimer (id, ms);
        return;
    }

    requestedIntervals[(size_t) id].store (ms, std::memory_order_relaxed);
    requestedTimers.fetch_or (1u << id, std::memory_order_release);
}

void QvtrenzoAudioProcessor::startRequestedTimers()
{
    // Started up to one poll period later than they were asked for; each restarts, as at once.
    const auto requested = requestedTimers.exchange (0, std::memory_order_acquire);

    for (int id = 0; id < (int) requestedIntervals.size(); ++id)
        if ((requested & (1u << id)) != 0)
            startProcessorTimer (id, requestedIntervals[(size_t) id].load (std::memory_order_relaxed));
}

void QvtrenzoAudioProcessor::timerCallback (int timerId)
{
    stopProcessorTimer (timerId);

    switch (timerId)
    {
        case beginUndoTransaction:       beginNewTransaction(); break;
        case markPresetModifiedTimer:    markPresetModified(); break;
        case reapplySamplePathTimer:     reapplySamplePath(); break;
        case endInitialRestore:          initialRestore = false; break;
        case resetEffectsAfterNewSample: samplePathChanged.raise(); break;

        case refreshEditor:
            if (getActiveEditor() != nullptr)
                editorRefreshValue = (int) editorRefreshValue.getValue() != 0 ? 0 : 1;
            break;

        case applyPendingPattern:        applyPattern (pendingPattern.load(), false); break;
        case applyCopiedPattern:
            // Until the first pattern change nothing is pending: the current pattern is ptrn_snap's.
            applyPattern (pendingPattern.load() >= 0 ? pendingPattern.load()
                                                     : (int) getParameterByIndex (QvParamTable::patternSnapIndex),
                          true);
            break;

        case selectPatternFromMidi:
            setParameterByIndex (QvParamTable::patternSnapIndex, (float) pendingPattern.load());
            startProcessorTimer (applyPendingPattern, 10);
            break;

        default: break;
    }
}

void QvtrenzoAudioProcessor::parameterChangedAt (int index, float newValue)
{
    if (! juce::isPositiveAndBelow (index, QvParamTable::numParameters))
        return;

    const auto& route = parameterRoutes[index];

    if (engine != nullptr && route.sequencerPosition >= 0)
        engine->engineParameterChanged (route.sequencerPosition, newValue);

    fxParameterChanged (route.effect, newValue);

    switch (route.own)
    {
        case QvParamRoute::outputStage:
            outputStage->nodeParameterChanged (route.outputParameter, newValue);
            break;

        case QvParamRoute::effectBypass:
            fxWetRamp.setTargetValue (1.0f - newValue);
            break;

        case QvParamRoute::patternSnap:
            if (initialised && ! restoring.load())
            {
                const auto pattern = (int) newValue;

                if (pattern != pendingPattern.load())
                {
                    pendingPattern = pattern;
                    requestProcessorTimer (applyPendingPattern, 5);
                }
            }
            break;

        case QvParamRoute::patternSnapMidi:
            midiPatternSelectOn = newValue > 0.5f;
            break;

        case QvParamRoute::none:
            break;
    }

    // Host automation calls this on the audio thread (JUCE's VST3 wrapper applies it there).
    if (initialised && ! restoring.load())
    {
        requestProcessorTimer (markPresetModifiedTimer, 300);
        requestProcessorTimer (beginUndoTransaction, 60);
    }
}

//==============================================================================
juce::String QvtrenzoAudioProcessor::fileNameOf (const juce::String& path)
{
    return path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
}

void QvtrenzoAudioProcessor::setSamplePath (const juce::String& path)
{
    samplePathValue = path;

    if (engine != nullptr)
    {
        engine->loadSample (path);
        startProcessorTimer (resetEffectsAfterNewSample, 50);
    }

    if (const auto name = fileNameOf (path); name.isNotEmpty())
        sampleNameValue = name;
}

void QvtrenzoAudioProcessor::reapplySamplePath()
{
    const auto path = samplePathValue.toString();
    const auto name = fileNameOf (path);

    // Only an absolute path names a file here; anything else is as missing as a deleted file.
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        missingSampleName = name;
        sampleMissingFlag = true;
        return;
    }

    sampleNameValue = name;
    sampleMissingFlag = false;

    if (engine != nullptr)
        engine->loadSample (juce::File (path).getFullPathName());
}

void QvtrenzoAudioProcessor::setMonoMode (bool on)
{
    if (engine != nullptr)
        engine->getSequencer().monoMode = on;

    setUiStateProperty ("uistate", "monomode", on ? 1.0 : 0.0);
    startProcessorTimer (markPresetModifiedTimer, 300);
}

void QvtrenzoAudioProcessor::applyStoredMonoMode()
{
    if (engine != nullptr)
        engine->getSequencer().monoMode = (double) valueTreeState.state.getChildWithName ("uistate")["monomode"] > 0.0;
}

void QvtrenzoAudioProcessor::setMidiTrigMode (float mode)
{
    setUiStateProperty ("uistate", "miditrig_mode", mode);

    if (engine != nullptr)
        engine->getMidiTrigger().setMode ((int) mode);

    startProcessorTimer (markPresetModifiedTimer, 300);
}

void QvtrenzoAudioProcessor::setMidiTrigOnOff (float on)
{
    setUiStateProperty ("uistate", "miditrig_onoff", on);

    if (engine != nullptr)
        engine->getMidiTrigger().setEnabled (on > 0.0f);

    midiTriggerOn = on > 0.0f;
    startProcessorTimer (markPresetModifiedTimer, 300);
}

void QvtrenzoAudioProcessor::setDetectorOnOff (float on)          { setUiStateProperty ("uistate", "detector_onoff", on); }
void QvtrenzoAudioProcessor::setDetectorSens (float sensitivity)  { setUiStateProperty ("uistate", "detector_sens", sensitivity); }

//==============================================================================
void QvtrenzoAudioProcessor::writeStateToXml (juce::XmlElement& element)
{
    QvStateElement (*this).write (element);
}

juce::XmlElement QvtrenzoAudioProcessor::createStateXml()
{
    juce::XmlElement element (rootTag);
    writeStateToXml (element);
    return element;
}

void QvtrenzoAudioProcessor::loadStateFromXml (const juce::XmlElement* element)
{
    const auto pause = pauseUndoRecording();

    if (element == nullptr || ! QvStateElement (*this).read (*element))
        return;

    // An edit made just before the load belongs to the state it replaced, not to the one loaded.
    requestedTimers.fetch_and (~(1u << markPresetModifiedTimer), std::memory_order_acq_rel);
    stopProcessorTimer (markPresetModifiedTimer);

    if (samplePathValue.toString().isNotEmpty())
        startProcessorTimer (reapplySamplePathTimer, 10);
}

juce::String QvtrenzoAudioProcessor::getStateAsXmlText()
{
    return createStateXml().toString();
}

void QvtrenzoAudioProcessor::loadStateFromXmlText (const juce::String& text)
{
    // Clipboard text is outside input; text that isn't ours leaves nothing to undo either. Only a
    // whole element is taken: a cut one would set everything after the cut to its default.
    if (auto element = QvSafeXmlReader::parseWhole (text); element != nullptr && element->hasTagName (rootTag))
        applyAsOneUndoStep ([this, &element] { loadStateFromXml (element.get()); });
}

void QvtrenzoAudioProcessor::applyAsOneUndoStep (const std::function<void()>& change)
{
    auto before = takeUndoSnapshot();
    {
        const auto pause = pauseUndoRecording();
        change();
    }

    recordStateStep (std::move (before));
}

void QvtrenzoAudioProcessor::recordStateStep (QvStateUndoStep::Snapshot before)
{
    // What controls set is in the step already; it must not come back later as an edit of its own.
    storeParameterValuesInTree (valueTreeState, parameterIds);

    undoManager.beginNewTransaction();
    undoManager.perform (new QvStateUndoStep (std::move (before), takeUndoSnapshot(),
                                              [this] (const QvStateUndoStep::Snapshot& s) { applyUndoSnapshot (s); }));
    // Edits that follow, even within the 60 ms of one made before, are steps of their own.
    undoManager.beginNewTransaction();
}

QvStateUndoStep::Snapshot QvtrenzoAudioProcessor::takeUndoSnapshot()
{
    return { createStateXml().toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()), lastPresetFolder };
}

void QvtrenzoAudioProcessor::applyUndoSnapshot (const QvStateUndoStep::Snapshot& snapshot)
{
    const auto element = juce::parseXML (snapshot.stateText);
    if (element == nullptr)
        return;

    // The sample playing already is not built again: an undone reset brings its sound back at once.
    const auto samplePathBefore = samplePathValue.toString();
    loadStateFromXml (element.get());
    if (samplePathValue.toString() == samplePathBefore && ! sampleMissingFlag.load())
        stopProcessorTimer (reapplySamplePathTimer);

    setLastPresetFolder (snapshot.presetPath);
    // Whichever editor is open re-reads what its panels cache, as after a load.
    startProcessorTimer (refreshEditor, 70);
}

void QvtrenzoAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    std::unique_ptr<juce::XmlElement> element;

    const std::function<void()> save = [this, &element]
    {
        applyQueuedRestore();
        suspendProcessing (true);
        element = std::make_unique<juce::XmlElement> (createStateXml());
        suspendProcessing (false);
    };

    if (! QvMessageThreadCall::runAndWait (save, messageThreadWaitMs))
    {
        // The message thread is blocked, most likely on the host that called us: it can't touch
        // the tree meanwhile, and the host must get its chunk. A restore it couldn't take up yet
        // is the newest state.
        {
            const juce::ScopedLock sl (queuedRestoreLock);
            if (queuedRestore != nullptr)
                element = std::make_unique<juce::XmlElement> (*queuedRestore);
        }

        if (element == nullptr)
            save();
    }

    copyXmlToBinary (*element, destData);
}

void QvtrenzoAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto element = getXmlFromBinary (data, sizeInBytes);

    if (element == nullptr)
        return;

    const std::function<void()> restore = [this, &element]
    {
        // A restore queued earlier is older than this one.
        takeQueuedRestore();
        restoreFromHost (*element);
    };

    if (! QvMessageThreadCall::runAndWait (restore, messageThreadWaitMs))
    {
        // Don't lose it: the message-thread poll applies it as soon as that thread runs again.
        const juce::ScopedLock sl (queuedRestoreLock);
        queuedRestore = std::move (element);
    }
}

void QvtrenzoAudioProcessor::restoreFromHost (const juce::XmlElement& element)
{
    suspendProcessing (true);
    loadStateFromXml (&element);
    // A session opened is where the user's history starts: what came before it is gone.
    if (element.hasTagName (rootTag))
        undoManager.clearUndoHistory();
    startProcessorTimer (refreshEditor, 250);
    suspendProcessing (false);
}

std::unique_ptr<juce::XmlElement> QvtrenzoAudioProcessor::takeQueuedRestore()
{
    const juce::ScopedLock sl (queuedRestoreLock);
    return std::move (queuedRestore);
}

void QvtrenzoAudioProcessor::applyQueuedRestore()
{
    if (auto element = takeQueuedRestore())
        restoreFromHost (*element);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QvtrenzoAudioProcessor();
}
