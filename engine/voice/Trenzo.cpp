#include "engine/voice/Trenzo.h"
#include "engine/rt/QvRealtimeSanitizer.h"
#include <algorithm>
#include <array>

Trenzo::Trenzo() = default;
Trenzo::~Trenzo() = default;

juce::SynthesiserVoice* Trenzo::findVoiceToSteal (juce::SynthesiserSound* soundToPlay, int, int midiNoteNumber) const
{
    // Called with the synthesiser's lock held, which the engine exempts from the real-time checks.
    const QvRealtimeSanitizer::ScopedChecksResumed ownCode;

    // The oldest notes go first; the lowest and highest notes still held are kept unless nothing
    // else can go.
    std::array<juce::SynthesiserVoice*, 32> usable {};
    size_t count = 0;
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        if (count == usable.size() || ! voice->canPlaySound (soundToPlay))
            continue;

        usable[count++] = voice;

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    std::sort (usable.begin(), usable.begin() + (long) count,
               [] (const juce::SynthesiserVoice* a, const juce::SynthesiserVoice* b) { return a->wasStartedBefore (*b); });

    if (top == low)
        top = nullptr;

    const auto begin = usable.begin(), end = usable.begin() + (long) count;
    auto firstWhere = [&] (auto&& condition) -> juce::SynthesiserVoice*
    {
        const auto found = std::find_if (begin, end, condition);
        return found != end ? *found : nullptr;
    };

    auto unprotected = [&] (const juce::SynthesiserVoice* v) { return v != low && v != top; };

    if (auto* v = firstWhere ([&] (auto* voice) { return voice->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return v;
    if (auto* v = firstWhere ([&] (auto* voice) { return unprotected (voice) && voice->isPlayingButReleased(); }))
        return v;
    if (auto* v = firstWhere ([&] (auto* voice) { return unprotected (voice) && ! voice->isKeyDown(); }))
        return v;
    if (auto* v = firstWhere ([&] (auto* voice) { return unprotected (voice); }))
        return v;

    // Only the protected notes are left: steal the top one rather than the bass.
    return top != nullptr ? top : low;
}
