#pragma once
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The single definition of the instrument's automatable parameters, in host order.
    Stored IDs never change: saved states and host automation address parameters by them. */
struct QvParamTable
{
    static constexpr int numParameters = 363;
    static constexpr int patternSnapIndex = 291;

    QvParamTable();

    const juce::String& getId (int index) const noexcept               { return ids[(size_t) index]; }
    const juce::String& getName (int index) const noexcept             { return names[(size_t) index]; }
    const juce::String& getLabel (int index) const noexcept            { return names[(size_t) index]; }
    juce::NormalisableRange<float> getRange (int index) const noexcept { return ranges[(size_t) index]; }
    float getDefault (int index) const noexcept                        { return defaults[(size_t) index]; }
    bool isMetaParameter (int index) const noexcept                    { return metaParameters.contains (index); }

    /** Index of a parameter ID, or -1. */
    int indexOf (const juce::String& id) const noexcept;

    std::array<juce::String, numParameters> ids;
    std::array<juce::String, numParameters> names;
    std::array<juce::NormalisableRange<float>, numParameters> ranges;
    std::array<float, numParameters> defaults {};
    juce::Array<int> metaParameters;
};
