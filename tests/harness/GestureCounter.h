#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <map>

namespace qvtest
{
/** Listens to a processor as a host does and counts, per parameter index, the change gestures
    begun and ended and the value changes reported. Message thread only. */
class GestureCounter : private juce::AudioProcessorListener
{
public:
    explicit GestureCounter (juce::AudioProcessor& processorToWatch);
    ~GestureCounter() override;

    int getBegins (int parameterIndex) const;
    int getEnds (int parameterIndex) const;
    int getChanges (int parameterIndex) const;

    /** Every parameter whose gestures began, with how many; the same for ends. */
    const std::map<int, int>& getAllBegins() const noexcept { return begins; }
    const std::map<int, int>& getAllEnds() const noexcept { return ends; }

    void reset();

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    static int find (const std::map<int, int>& counts, int index);

    juce::AudioProcessor& processor;
    std::map<int, int> begins, ends, changes;

    JUCE_DECLARE_NON_COPYABLE (GestureCounter)
};
} // namespace qvtest
