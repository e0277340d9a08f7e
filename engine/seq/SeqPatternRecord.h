#pragma once
#include "core/SnapStateDefaults.h"
#include "engine/QvConstants.h"
#include "engine/rt/QvRelaxed.h"
#include <juce_data_structures/juce_data_structures.h>
#include <array>

class SeqStepCurves;

/** One pattern: its stored tree and, decoded for the audio thread, every step value. The parameter
    intake writes the fields while the audio thread reads them, each as one relaxed word.

    A pattern's values are addressed by slot, the place of their ID in SnapStateDefaults::ids:
    each step row (qv::StepRow) for every step, then the sequence settings below. */
struct SeqPatternRecord
{
    template <typename T>
    using Steps = std::array<QvRelaxed<T>, qv::numSteps>;

    /** The fields after the step rows, in the order of SnapStateDefaults::sequenceIds. */
    enum Field { direction = qv::numStepRows, windowStart, windowSize, speed, grooveAmount, accentAmount, numFields };

    static constexpr int numStepSlots = qv::numStepRows * qv::numSteps;
    static constexpr int numSlots = SnapStateDefaults::numIds;
    static_assert (numSlots == numStepSlots + numFields - qv::numStepRows, "one field per sequence setting");

    static constexpr int fieldOf (int slot) noexcept { return slot < numStepSlots ? slot / qv::numSteps : qv::numStepRows + slot - numStepSlots; }

    SeqPatternRecord();

    /** Copies every decoded field (not the tree). */
    void copyValuesFrom (const SeqPatternRecord& other) noexcept;

    /** The value a pattern tree keeps for a parameter value of `slot`. */
    static juce::var storedForm (int slot, float value);
    /** The same value as a number, as a restore from the tree would read it back. */
    static double storedNumber (int slot, float value) noexcept;
    /** Decodes a stored value of `slot` into its field. */
    void set (int slot, double stored, const SeqStepCurves& curves) noexcept;

    juce::ValueTree tree;
    QvRelaxed<int> seq_dir { 0 }, seq_strt { 0 }, seq_size { qv::numSteps - 1 }, seq_spd { 0 };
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

private:
    // How each field is kept: the form its tree stores, and what the record makes of that.
    enum class Stored { whole, flag, number };
    enum class Decoded { whole, flag, number, attackTime, gateLength };
    struct Kind { Stored stored; Decoded decoded; };

    static constexpr Kind kinds[numFields] = {
        { Stored::whole,  Decoded::whole },       // slice
        { Stored::flag,   Decoded::flag },        // on/off
        { Stored::whole,  Decoded::whole },       // sub-division
        { Stored::whole,  Decoded::whole },       // shape
        { Stored::whole,  Decoded::flag },        // reverse
        { Stored::whole,  Decoded::whole },       // pitch
        { Stored::number, Decoded::number },      // probability
        { Stored::number, Decoded::attackTime },  // attack
        { Stored::number, Decoded::gateLength },  // gate
        { Stored::number, Decoded::number },      // level
        { Stored::whole,  Decoded::whole },       // direction
        { Stored::whole,  Decoded::whole },       // window start
        { Stored::whole,  Decoded::whole },       // window size
        { Stored::whole,  Decoded::whole },       // speed
        { Stored::number, Decoded::number },      // groove amount
        { Stored::number, Decoded::number },      // accent amount
    };
};
