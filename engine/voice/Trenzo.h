#pragma once
#include <juce_audio_basics/juce_audio_basics.h>

/** The slice synthesiser: one TrenzoSound and eight TrenzoVoices, replaced as a whole on the
    message thread when a new sample is built. */
class Trenzo : public juce::Synthesiser
{
public:
    Trenzo();
    ~Trenzo() override;

    /** The lock the synthesiser holds while it renders and while voices or sounds change: the
        engine holds it too while it reads the voices' play positions. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

protected:
    /** JUCE's own stealing, without its heap-backed list: stealing happens on the audio thread. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int midiChannel,
                                              int midiNoteNumber) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Trenzo)
};
