#pragma once
#include <juce_audio_processors/juce_audio_processors.h>

class QvtrenzoAudioProcessor;

/** The one element that carries an instance's whole state: the host chunk, a preset's content and
    the clipboard text. Writing lists everything in a fixed order; reading treats the element as
    outside input and makes every value safe before it reaches the instrument. */
class QvStateElement
{
public:
    explicit QvStateElement (QvtrenzoAudioProcessor& owner) : processor (owner) {}

    void write (juce::XmlElement& element) const;

    /** False, changing nothing, for an element that is not ours. */
    bool read (const juce::XmlElement& element);

    /** A pattern tree from a stored child: every pattern value present, each within its
        parameter's range (missing or unusable ones take their defaults), nothing else. */
    static juce::ValueTree normalisePatternTree (const juce::ValueTree& stored);

private:
    QvtrenzoAudioProcessor& processor;
};
