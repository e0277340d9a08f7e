#pragma once
#include "engine/rt/QvRelaxed.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>

/** One pattern: its stored tree and, decoded for the audio thread, every step value. The parameter
    intake writes the fields while the audio thread reads them, each as one relaxed word. */
struct SeqPatternRecord
{
    static constexpr int numSteps = 16;

    template <typename T>
    using Steps = std::array<QvRelaxed<T>, numSteps>;

    SeqPatternRecord();

    /** Copies every decoded field (not the tree). */
    void copyValuesFrom (const SeqPatternRecord& other) noexcept;

    juce::ValueTree tree;
    QvRelaxed<int> seq_dir { 0 }, seq_strt { 0 }, seq_size { 15 }, seq_spd { 0 };
    Steps<int> slice;
    Steps<bool> onOff;
    Steps<int> subDiv;
    Steps<int> shape;
    Steps<bool> reverse;
    Steps<int> pitch;
    Steps<double> probability;
    Steps<double> attack;
    Steps<double> gate;
    Steps<double> level;
    QvRelaxed<double> groove_amt { 0.0 }, acc_amt { 0.0 };
};
