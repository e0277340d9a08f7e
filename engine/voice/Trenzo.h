#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The slice synthesiser: one TrenzoSound and eight TrenzoVoices, built on the message thread for
    each new sample and handed to the audio thread whole; from then on only that thread uses it. */
class Trenzo : public juce::Synthesiser
{
public:
    Trenzo();
    ~Trenzo() override;

    /** A voice, without the lock getVoice() takes: for the thread that renders, while no other
        thread can change the voices. */
    juce::SynthesiserVoice* getVoiceOfRenderingThread (int index) const noexcept { return voices[index]; }

protected:
    /** JUCE's own stealing, without its heap-backed list: stealing happens on the audio thread. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trenzo)
};
