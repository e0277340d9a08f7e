/*
 * Checks what happens when a host calls into the processor from a thread other than the message
 * thread. State is saved from one processor and restored into another on a helper thread, once
 * while the message thread pumps and once while it is blocked; a listener on the state tree or the
 * parameter value then shows where and when the change took effect. One test also builds a
 * processor on such a thread. The last needs no threads: it pushes notes and release messages
 * through a note FIFO into a keyboard state.
 */
#include "engine/rt/QvMidiNoteFifo.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "harness/MessagePump.h"
#include <gtest/gtest.h>
#include <thread>

namespace
{
constexpr int pitchStep1 = QvParamTable::indexOfId ("grid_pitchstep1");

/** Records, for every change the state tree announces, whether it came on the message thread. */
struct ThreadRecordingListener : public juce::ValueTree::Listener
{
    void record()
    {
        ++notifications;
        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++offMessageThread;
    }

    // Property changes and added or removed children are counted; a mere reorder of children is
    // not.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { record(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override             { record(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override      { record(); }

    // Atomic because callbacks may arrive on the host thread as well as on the message thread.
    std::atomic<int> notifications { 0 }, offMessageThread { 0 };
};

juce::MemoryBlock chunkOf (QvtrenzoAudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

/** Runs `work` on a thread of its own, as a VST3 host does, while this (message) thread pumps. */
void runOnHostThread (const std::function<void()>& work)
{
    std::atomic<bool> done { false };
    std::thread host ([&] { work(); done = true; });
    qvtest::MessagePump::pumpUntil ([&] { return done.load(); }, qvtest::MessagePump::eventBoundMs);
    // Joining before the return keeps `work` and `done`, both captured by reference, alive as long
    // as the thread uses them.
    host.join();
}
} // namespace

TEST (HostThread, RestoreFromAHostThreadChangesTheTreeOnlyOnTheMessageThread)
{
    QvtrenzoAudioProcessor source;
    source.setParameterByIndex (pitchStep1, 67.0f);
    source.presetNameValue = "From the host";
    const auto chunk = chunkOf (source);

    QvtrenzoAudioProcessor processor;
    ThreadRecordingListener listener;
    processor.getValueTreeState().state.addListener (&listener);

    runOnHostThread ([&] { processor.setStateInformation (chunk.getData(), (int) chunk.getSize()); });

    // Without this, a restore that changed nothing would pass the next check with zero.
    EXPECT_GT (listener.notifications.load(), 0);
    EXPECT_EQ (listener.offMessageThread.load(), 0);
    EXPECT_FLOAT_EQ (processor.getParameterByIndex (pitchStep1), 67.0f) << "applied before the call returned";

    juce::MemoryBlock saved;
    runOnHostThread ([&] { processor.getStateInformation (saved); });
    EXPECT_EQ (saved, chunkOf (processor));

    processor.getValueTreeState().state.removeListener (&listener);
}

TEST (HostThread, AProcessorBuiltOnAHostThreadIsUsable)
{
    std::unique_ptr<QvtrenzoAudioProcessor> processor;
    runOnHostThread ([&] { processor = std::make_unique<QvtrenzoAudioProcessor>(); });

    ASSERT_NE (processor, nullptr);
    processor->setParameterByIndex (pitchStep1, 70.0f);
    EXPECT_FLOAT_EQ (processor->getParameterByIndex (pitchStep1), 70.0f);
    EXPECT_TRUE (processor->getValueTreeState().state.getChildWithName ("uistate").isValid());
}

TEST (HostThread, ABlockedMessageThreadNeitherDeadlocksNorLosesARestore)
{
    QvtrenzoAudioProcessor source;
    source.setParameterByIndex (pitchStep1, 55.0f);
    const auto chunk = chunkOf (source);

    QvtrenzoAudioProcessor processor;
    processor.messageThreadWaitMs = 50;

    // The message thread doesn't pump while the host thread calls in: as when the host's own
    // message thread waits for the thread that restores.
    juce::MemoryBlock savedMeanwhile;
    std::thread host ([&]
    {
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor.getStateInformation (savedMeanwhile);
    });
    // This blocks the message thread without pumping, so the test gets past here only if both
    // calls return without its help.
    host.join();

    // 48 is what the new processor had before the restore; the 55 from the chunk is still waiting.
    EXPECT_FLOAT_EQ (processor.getParameterByIndex (pitchStep1), 48.0f) << "nothing touched off the message thread";
    // The parameter still reads 48, so these bytes must come from the waiting state.
    EXPECT_EQ (savedMeanwhile, chunk) << "a save meanwhile gives the newest state";

    qvtest::MessagePump::pumpUntil ([&] { return processor.getParameterByIndex (pitchStep1) == 55.0f; }, qvtest::MessagePump::eventBoundMs);
    EXPECT_FLOAT_EQ (processor.getParameterByIndex (pitchStep1), 55.0f) << "applied once the message thread runs";
}

TEST (HostThread, AllNotesOffAndAllSoundOffReleaseEveryKey)
{
    // Each release is sent on channel 1, yet key 64 held on channel 2 must go up too; the mask
    // 0xffff looks at all 16 channels.
    for (const auto& release : { juce::MidiMessage::allNotesOff (1), juce::MidiMessage::allSoundOff (1) })
    {
        SCOPED_TRACE (release.getDescription());
        QvMidiNoteFifo fifo;
        juce::MidiKeyboardState keys;

        fifo.push (juce::MidiMessage::noteOn (1, 60, 0.8f));
        fifo.push (juce::MidiMessage::noteOn (2, 64, 0.8f));
        fifo.drainInto (keys);
        ASSERT_TRUE (keys.isNoteOnForChannels (0xffff, 60) && keys.isNoteOnForChannels (0xffff, 64));

        fifo.push (release);
        fifo.drainInto (keys);
        EXPECT_FALSE (keys.isNoteOnForChannels (0xffff, 60));
        EXPECT_FALSE (keys.isNoteOnForChannels (0xffff, 64));
    }
}
