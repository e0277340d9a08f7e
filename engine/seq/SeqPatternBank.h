#pragma once
#include "core/SnapStateDefaults.h"
#include "engine/seq/SeqPatternRecord.h"
#include "engine/seq/SeqStepCurves.h"
#include <array>

/** The data block the sequencer writes and the voices read: the patterns, the slice positions
    of the loaded sample and what the sequencer leaves per step for the voices. Fixed size, never
    reallocated, so plain pointers to it stay valid. */
class SeqPatternBank
{
public:
    static constexpr int numPatterns = qv::numPatterns;
    static constexpr int numSlices = qv::numSlices;
    static constexpr int numSteps = qv::numSteps;

    SeqPatternBank();

    /** Record `from` onto record `to`, the tree as a deep copy. Indices of no pattern do nothing. */
    void copyPattern (int from, int to);

    /** Makes `tree` the record's tree and decodes every field from it as the parameter intake
        would; a missing or non-numeric property reads as 0. */
    void setPatternFromTree (int index, const juce::ValueTree& tree);

    juce::ValueTree getPatternTree (int index) const;
    /** Adds each valid pattern tree, in pattern order, as a child element of `parent`. */
    void appendPatternXml (juce::XmlElement& parent) const;

    static bool isValidPattern (int index) noexcept { return index >= 0 && index < numPatterns; }
    SeqPatternRecord& record (int index) noexcept             { return patterns[(size_t) juce::jlimit (0, numPatterns - 1, index)]; }
    const SeqPatternRecord& record (int index) const noexcept { return patterns[(size_t) juce::jlimit (0, numPatterns - 1, index)]; }

    juce::SharedResourcePointer<SnapStateDefaults> defaults;
    juce::SharedResourcePointer<SeqStepCurves> curves;
    std::array<SeqPatternRecord, numPatterns> patterns;
    std::array<QvRelaxed<double>, numSlices> sliceStart;
    QvRelaxed<double> sliceEnd { 1.0 };
    std::array<QvRelaxed<double>, numSlices> sliceLength;
    std::array<QvRelaxed<int>, numSteps> roundRobin;
    std::array<QvRelaxed<int>, numSteps> resolvedSlice;
    std::atomic<int> currentPattern { 0 };
    /** Guards the pattern trees; never taken on the audio thread. */
    juce::CriticalSection lock;
};
