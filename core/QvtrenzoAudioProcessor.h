#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_dsp/juce_dsp.h>
#include "core/PluginSettingState.h"
#include "core/QvChunkPlayHead.h"
#include "engine/rt/QvMidiNoteFifo.h"
#include "engine/rt/QvMessageThreadPoller.h"
#include "engine/rt/QvMeterFeed.h"
#include "core/QvParamBase.h"
#include "core/QvParamRoutes.h"
#include "core/QvSamplePreview.h"
#include "core/QvStateUndoStep.h"
#include "engine/sample/OnsetDetector.h"
#include "engine/QvTrenzo_MainOutProc.h"
#include "engine/fx/qvFxMainEngine.h"
#include "grid/wave/SlicePointsState.h"
#include "engine/rt/QvChangeFlag.h"

/** The instrument as the host sees it: owns the engine (through its parameter handler), the effect
    chain, the output stage, the meters' feeds and the shared values that the editor observes. */
class QvtrenzoAudioProcessor : public juce::AudioProcessor,
                               public qvFxMainEngine,
                               public QvParamBase,
                               public PluginSettingState,
                               public juce::MidiKeyboardState::Listener
{
public:
    /** Processor timer ids; every one is a one-shot. */
    enum ProcessorTimerId
    {
        beginUndoTransaction = 0,
        markPresetModifiedTimer = 2,
        reapplySamplePathTimer = 5,
        endInitialRestore = 6,
        resetEffectsAfterNewSample = 7,
        refreshEditor = 9,
        applyPendingPattern = 10,
        selectPatternFromMidi = 11,
        applyCopiedPattern = 12
    };

    QvtrenzoAudioProcessor();
    ~QvtrenzoAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    /** Hosts may call these two from a thread of their own; the work runs on the message thread,
        which owns the state tree. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** How long a host's thread waits for the message thread before it goes on without it. */
    int messageThreadWaitMs = 2000;

    //==============================================================================
    void timerCallback (int timerId) override;
    using PluginSettingState::timerCallback;
    void parameterChangedAt (int index, float newValue) override;

    void handleNoteOn (juce::MidiKeyboardState*, int, int, float) override {}
    void handleNoteOff (juce::MidiKeyboardState*, int, int, float) override {}

    juce::Value getPlayingStepValue();

    /** Re-applies the current pattern to the parameters 50 ms from now, after a pattern copy. */
    void applyCopiedPatternSoon() { startProcessorTimer (applyCopiedPattern, 50); }

    //==============================================================================
    // Sample path and the settings kept in uistate
    void setSamplePath (const juce::String& path);
    void reapplySamplePath();
    void setMonoMode (bool on);
    /** The engine's mono flag from uistate's monomode, as an opening editor asks for it: nothing
        is written, so an untouched preset stays unmarked. */
    void applyStoredMonoMode();
    void setMidiTrigMode (float mode);
    void setMidiTrigOnOff (float on);
    void setDetectorOnOff (float on);
    void setDetectorSens (float sensitivity);

    /** The displayed name of a sample path: the text after its last '/' or '\'. */
    static juce::String fileNameOf (const juce::String& path);

    //==============================================================================
    // The state element: host chunk, preset content and clipboard text
    void writeStateToXml (juce::XmlElement& element);
    juce::XmlElement createStateXml();
    void loadStateFromXml (const juce::XmlElement* element);
    juce::String getStateAsXmlText();
    /** The paste: a state element in the text is applied as one undo step. */
    void loadStateFromXmlText (const juce::String& text);

    /** Runs `change` (a preset load, a paste, a reset of every parameter) as one undo step: one
        undo gives back the whole state from before it, one redo the state it left. Nothing it
        changes enters the history otherwise. */
    void applyAsOneUndoStep (const std::function<void()>& change);
    /** The state before a change whose end comes a message-loop turn later (preset pages whose
        controls pass a load on asynchronously); recordStateStep takes it once the change is done. */
    QvStateUndoStep::Snapshot stateBeforeStep() { return takeUndoSnapshot(); }
    /** Records the change from `before` to the state now as one undo step. */
    void recordStateStep (QvStateUndoStep::Snapshot before);

    /** The prepared configuration; the block size only grows. */
    const juce::dsp::ProcessSpec& getProcessSpec() const noexcept { return processSpec; }

    //==============================================================================
    juce::MidiKeyboardState keyboardState;
private:
    juce::dsp::ProcessSpec processSpec { 1000.0, 5, 2 };
public:
    juce::AudioFormatManager formatManager;
    /** The sample browser's preview, which replaces the instrument's sound while it plays. */
    QvSamplePreview preview { formatManager };
    juce::Value samplePathValue;
    /** Each output channel's blocks, for the level meters of whichever editor is open. */
    std::array<QvMeterFeed, 2> meterFeeds;
    juce::Value playingStepFallbackValue;
    std::unique_ptr<QvTrenzo_MainOutProc> outputStage;
    SlicePointsState slicePoints;
    QvChangeFlag publishPatternPending;
    juce::Value currentPatternValue;
    juce::Value chainerPositionValue;
    OnsetDetector onsetDetector;
    QvChangeFlag samplePathChanged;
    /** Raised on the message thread (an effect-chain preset step); the next block that runs the
        effects clears their state first. */
    QvChangeFlag effectChainResetRequested;
    void requestEffectChainReset() noexcept { effectChainResetRequested.raise(); }
    std::atomic<bool> midiTriggerOn { false };
    juce::String missingSampleName;  // message thread only
    std::atomic<bool> sampleMissingFlag { false };
    juce::Value editorRefreshValue;
    std::atomic<int> pendingPattern { -1 };

private:
    std::atomic<bool> midiPatternSelectOn { false };

    void startProcessorTimer (int id, int ms) { juce::MultiTimer::startTimer (id, ms); }
    void stopProcessorTimer (int id)          { juce::MultiTimer::stopTimer (id); }

    /** Starts a processor timer from any thread: at once on the message thread, and elsewhere (host
        automation arrives on the audio thread) through a flag that the next poll turns into the
        start, since starting a timer takes JUCE's timer lock. */
    void requestProcessorTimer (int id, int ms) noexcept;
    void startRequestedTimers();

    /** One host block of at most the prepared size. */
    void processChunk (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    int selectPatternFromMidiNotes (const juce::MidiBuffer& midi);
    void renderEngine (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, int notePosition,
                       double& tempo, bool& restart);
    void pollAudioThreadRequests();

    void restoreFromHost (const juce::XmlElement& element);
    QvStateUndoStep::Snapshot takeUndoSnapshot();
    void applyUndoSnapshot (const QvStateUndoStep::Snapshot& snapshot);
    std::unique_ptr<juce::XmlElement> takeQueuedRestore();
    void applyQueuedRestore();

    /** Where each parameter's changes go; built before the parameters, whose defaults take it. */
    const QvParamRoutes parameterRoutes { paramTable, *this };
    /** Holds one chunk's share of an oversized host block; sized in prepareToPlay. */
    juce::MidiBuffer chunkMidi;
    QvChunkPlayHead enginePlayHead;
    QvMidiNoteFifo keyboardNotes;
    /** The instance's one poll of what other threads hand over; the engine adds its own poll when
        built, and the destructor stops it before the engine goes. */
    QvMessageThreadPoller poller;
    /** A host restore that the message thread couldn't take up in time; the poll applies it. */
    std::unique_ptr<juce::XmlElement> queuedRestore;
    juce::CriticalSection queuedRestoreLock;
    /** Timers asked for off the message thread: one bit per timer id, and each one's interval. */
    std::atomic<juce::uint32> requestedTimers { 0 };
    std::array<std::atomic<int>, applyCopiedPattern + 1> requestedIntervals {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvtrenzoAudioProcessor)
};
