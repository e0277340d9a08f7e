#pragma once

#include <array>
#include <atomic>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/QvConstants.h"
#include "engine/rt/QvMessageThreadPoller.h"
#include "engine/midi/MidiTrigNoteMap.h"
#include "engine/QvAudioProcBase.h"
#include "engine/rt/QvRealtimeHandover.h"
#include "engine/rt/QvRelaxed.h"
#include "engine/seq/QvTrenzo_TrigSeq.h"
#include "engine/sample/SampleLoader.h"
#include "engine/voice/ShapeCurveLibrary.h"
#include "engine/voice/Trenzo.h"
#include "engine/rt/QvChangeFlag.h"

class OnsetDetector;
class SlicePointsState;
class TrenzoVoice;

/** The slice-playback engine: turns the host's play head and the parameters into slice notes and
    renders them through eight voices.

    A new sample reaches the audio thread through three one-shot timers on the message thread
    (1: a sample was produced, 2: build sound and voices, 0: ready); the engine is silent from the
    start of a load or a prepare until the chain has run. The audio thread starts no timer: it
    raises a flag that the message thread's poll turns into timer 2.

    Timer 2 builds a whole new synthesiser (sound and voices); timer 0 offers it to the audio
    thread as it raises the ready flag, and the audio thread swaps it in at the start of its next
    block without waiting for anything. The one it replaced is freed on the message thread. Once
    handed over, a synthesiser is touched by the audio thread only. */
class QvTrenzo_MainEngine : public QvAudioProcBase,
                            public juce::MultiTimer,
                            private SeqNotePlayer
{
public:
    QvTrenzo_MainEngine (juce::AudioFormatManager& formatManager,
                         SlicePointsState& slicePoints,
                         juce::Value& chainerPositionValue,
                         juce::Value& currentPatternValue,
                         OnsetDetector& onsetDetector,
                         QvMessageThreadPoller& poller);
    ~QvTrenzo_MainEngine() override;

    //==============================================================================================
    // QvAudioProcBase
    void reserved1() override;
    void prepareEngine (const juce::dsp::ProcessSpec& newSpec) override;
    void renderEngine (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi,
                       double& tempoOut, bool& restart, int pendingPattern, int notePosition) override;
    void engineParameterChanged (int sequencerPosition, float value) override;

    // juce::MultiTimer (engine timer ids 0 to 2)
    enum TimerId { soundReadyTimer = 0, sampleProducedTimer = 1, buildSoundTimer = 2 };
    void timerCallback (int timerId) override;

    /** Called by the loader, with its buffer lock held, when it has produced a sample. */
    void takeLoadedSample (const juce::dsp::AudioBlock<float>& block);

    //==============================================================================================
    // Operations
    void loadSample (const juce::String& path);
    juce::Value getPlayingStepValue();          // a Value sharing the playing-step source (-1 when stopped)
    void copyPattern (int from, int to);
    juce::ValueTree getPatternTree (int index);
    int getUsedSliceCount() const;
    int getCurrentSeqSize() const;
    int getNumVoices() const;                   // the built synthesiser's voice count: 0 before the first sound, else 8

    juce::String getSamplePath() const;
    double getSampleLength() const noexcept                { return sampleLength.load(); }
    bool isSoundReady() const noexcept                     { return soundReady.load(); }
    bool isLoaderThreadRunning() const                     { return loader.isThreadRunning(); }
    const SampleLoader& getLoader() const noexcept         { return loader; }

    /** The slice notes the sequencer wrote for the last block. */
    const juce::MidiBuffer& getNoteEvents() const noexcept { return noteEvents; }
    QvTrenzo_TrigSeq& getSequencer() noexcept              { return sequencer; }
    SeqPatternBank& getPatternBank() noexcept              { return bank; }
    MidiTrigNoteMap& getMidiTrigger() noexcept             { return midiTrig; }

    //==============================================================================================
    // Members read by the processor and the editor
    std::array<std::atomic<float>, qv::numVoices> voicePositions; // fraction of the sample, 0 when idle

protected:
    /** The host's transport as a block starts, and the samples inside the block where it changes:
        where the loop's end comes near (-1: nowhere in the block), where the position goes back to
        the loop's start, and where a waiting start may begin (quarter note 0 after a count-in, or
        the first beat in hosts that start on one). */
    struct BlockTransport
    {
        juce::AudioPlayHead::PositionInfo position;
        bool hasPosition = false, playing = false;
        double ppqAtStart = 0.0, ppqPerSampleOfHost = 0.0, loopStart = 0.0, loopEnd = 0.0;
        int armAt = -1, jumpAt = -1, beatAt = -1;

        /** The position at a sample of the block, after the loop's jump where there is one. */
        double ppqAt (int sample) const noexcept;
    };

    /** The loop's end counts as near within this many quarter notes: no new step starts there. */
    static constexpr double loopWatchDistance = 0.05;
    static constexpr int maxSegmentMidiEvents = 64;

    void findTransportPoints (BlockTransport& transport, int numSamples) const;
    bool firstBeatWithin (double ppq) const noexcept;
    void renderStretch (const BlockTransport& transport, bool& restart, int pendingPattern, int notePosition,
                        int start, int end);
    void updateTempoDerivedValues();
    void buildSound();
    void publishVoicePositions();
    void playNotesBefore (int end) override;
    void pollAudioThreadRequests();

    juce::String samplePath;
    QvRelaxed<double> sampleLength { 0.0 };
    double fadeInSeconds = 0.0035;
    double fadeOutSeconds = 0.005;
    std::atomic<int> releaseSamples { 0 };
    juce::dsp::AudioBlock<float> sampleBlock;
    juce::SharedResourcePointer<ShapeCurveLibrary> shapes;
    SeqPatternBank bank;
    WeightedPickTable shapeTable1, shapeTable2;
    /** The audio thread's synthesiser, the hand-over of new ones from the message thread, and the
        newest one built there until it is offered. After the bank and the shape tables, which
        their voices refer to. */
    std::unique_ptr<Trenzo> synth;
    QvRealtimeHandover<Trenzo> synthHandover;
    /** The audio thread's synthesiser's voices, looked up once when it is taken over rather than
        cast every block. */
    std::array<TrenzoVoice*, qv::numVoices> synthVoices {};
    std::unique_ptr<Trenzo> builtSynth;
    double builtSampleLength = 0.0;
    std::atomic<int> builtVoices { 0 };
    QvTrenzo_TrigSeq sequencer;
    juce::MidiBuffer noteEvents;
    /** The MIDI of the stretch of the block being rendered, from the stretch's start. */
    juce::MidiBuffer segmentMidi;
    /** The sequencer's clock already runs with the host in this block. */
    bool clockFollowsHost = false;
    /** The block the voices play into while the sequencer writes it, and how far they have played. */
    juce::AudioBuffer<float>* voiceBuffer = nullptr;
    int voicesPlayedTo = 0;
    double loopLookaheadRate = 0.1;
    double inverseSampleRate = 1.0 / 48000.0;
    bool loopNearEnd = false;
    std::atomic<bool> soundReady { false };
    float lastPpq = -1.0f;
    bool firstSyncPending = true;
    OnsetDetector* onsetDetector = nullptr;
    MidiTrigNoteMap midiTrig;
    const MidiTrigResult midiTrigTemplate;
    MidiTrigStepQueue stepQueue;

    juce::AudioFormatManager& formatManagerRef;
    SampleLoader loader;
    std::atomic<bool> soundPendingAck { false };
    /** Raised by the audio thread in place of starting timer 2 itself. */
    QvChangeFlag buildRequested;
    /** Guards samplePath, which loads on the message thread and prepares elsewhere both use. */
    juce::CriticalSection samplePathLock;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_MainEngine)
};
