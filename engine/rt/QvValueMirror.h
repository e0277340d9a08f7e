#pragma once
#include <juce_data_structures/juce_data_structures.h>

/** An integer that the audio or a parameter thread sets and a juce::Value shows. Those threads
    must not write a juce::Value, so they store into an atomic, and publish(), run by a
    message-thread timer, carries the latest value over. Writes made to the Value on the message
    thread flow back into the atomic. */
class QvValueMirror : private juce::Value::Listener
{
public:
    /** Message thread. `target` must outlive the mirror. */
    QvValueMirror (juce::Value& target, int initial);
    ~QvValueMirror() override;

    void set (int newValue) noexcept { latest.store (newValue, std::memory_order_relaxed); }
    int get() const noexcept         { return latest.load (std::memory_order_relaxed); }

    /** Message thread. */
    void publish();

private:
    void valueChanged (juce::Value&) override;

    juce::Value value;
    std::atomic<int> latest;
    int published;
};
