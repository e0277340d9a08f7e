#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

class QvParameterAttachment;

/** The one message-thread timer that brings every parameter attachment up to date. It exists and
    runs only while attachments do: the first one registered creates it, the last one gone
    deletes it. The audio thread never reaches it. */
class QvAttachmentPoller : private juce::Timer
{
public:
    /** 40 Hz: a widget follows an automated value within 25 ms. */
    static constexpr int intervalMs = 25;

    /** Message thread. */
    static void add (QvParameterAttachment& attachment);
    static void remove (QvParameterAttachment& attachment);

    /** Message thread: one poll now, as the timer would run it. Lets a caller that just set a
        parameter see its widgets follow without waiting for the timer. */
    static void pollNow();

    static bool isRunning() noexcept;
    static int getNumAttachments() noexcept;
    /** Message thread: each parameter bound to a widget now, once. */
    static std::vector<juce::RangedAudioParameter*> getAttachedParameters();

    ~QvAttachmentPoller() override;

private:
    QvAttachmentPoller();
    void timerCallback() override;
    void poll();

    std::vector<QvParameterAttachment*> attachments;
    bool polling = false;

    JUCE_DECLARE_NON_COPYABLE (QvAttachmentPoller)
};
