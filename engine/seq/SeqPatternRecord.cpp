/*
 * Converts pattern values between three forms: the raw parameter value, the form the tree stores
 * and the decoded field. The kinds table picks both conversions for a field, and fieldOf finds the
 * field of a slot. A parameter value goes through storedNumber before set can decode it, while a
 * value read from a tree goes straight to set. Both routes thus end in the same field value.
 */
#include "engine/seq/SeqPatternRecord.h"
#include "engine/seq/SeqStepCurves.h"

namespace
{
// Outside values may be anything; a whole number stays far inside an int.
int wholeOf (double value) noexcept { return (int) juce::jlimit (-1.0e6, 1.0e6, value); }
} // namespace

SeqPatternRecord::SeqPatternRecord()
{
    for (size_t step = 0; step < (size_t) qv::numSteps; ++step)
    {
        slice[step] = qv::restSlice;
        onOff[step] = true;
        subDiv[step] = 0;
        shape[step] = 0;
        reverse[step] = false;
        pitch[step] = 48;
        probability[step] = 1.0;
        attack[step] = 0.0;
        gate[step] = 1.0;
        level[step] = 1.0;
    }
}

// Takes the decoded values as they are, so attack and gate don't pass through their curves a
// second time. The fields are copied one by one, not as a single atomic change.
void SeqPatternRecord::copyValuesFrom (const SeqPatternRecord& other) noexcept
{
    seq_dir = other.seq_dir;
    seq_strt = other.seq_strt;
    seq_size = other.seq_size;
    seq_spd = other.seq_spd;
    slice = other.slice;
    onOff = other.onOff;
    subDiv = other.subDiv;
    shape = other.shape;
    reverse = other.reverse;
    pitch = other.pitch;
    probability = other.probability;
    attack = other.attack;
    gate = other.gate;
    level = other.level;
    groove_amt = other.groove_amt;
    acc_amt = other.acc_amt;
}

double SeqPatternRecord::storedNumber (int slot, float value) noexcept
{
    switch (kinds[fieldOf (slot)].stored)
    {
        case Stored::flag:  return value > 0.0f ? 1.0 : 0.0;
        // Truncates toward zero, so 2.9 is stored as 2. Reverse is stored this way too: 0.5
        // becomes 0 and decodes as off, whereas on/off stores 0.5 as 1.
        case Stored::whole: return wholeOf (value);
        case Stored::number: break;
    }

    return (double) value;
}

juce::var SeqPatternRecord::storedForm (int slot, float value)
{
    const auto number = storedNumber (slot, value);

    // Gives the var a bool, int or double type to match the field, where storedNumber alone would
    // make each one a double.
    switch (kinds[fieldOf (slot)].stored)
    {
        case Stored::flag:  return number > 0.0;
        case Stored::whole: return (int) number;
        case Stored::number: break;
    }

    return number;
}

void SeqPatternRecord::set (int slot, double stored, const SeqStepCurves& curves) noexcept
{
    const auto field = fieldOf (slot);
    // With 16 steps, slot 35 is field 2, step 3. Sequence settings have no step, and their cases
    // below ignore the 0.
    const auto step = (size_t) (slot < numStepSlots ? slot % qv::numSteps : 0);

    auto value = stored;
    switch (kinds[field].decoded)
    {
        // Limits the range again because a value from a tree hasn't been through storedNumber.
        case Decoded::whole:      value = wholeOf (stored); break;
        case Decoded::flag:       value = stored > 0.0 ? 1.0 : 0.0; break;
        case Decoded::attackTime: value = curves.attack (stored); break;
        case Decoded::gateLength: value = curves.gate (stored); break;
        case Decoded::number:     break;
    }

    // Step rows and sequence settings can share one switch because the Field enum starts at
    // numStepRows, right after the last row.
    switch (field)
    {
        case qv::sliceRow:       slice[step] = (int) value; break;
        case qv::onOffRow:       onOff[step] = value > 0.0; break;
        case qv::subDivRow:      subDiv[step] = (int) value; break;
        case qv::shapeRow:       shape[step] = (int) value; break;
        case qv::reverseRow:     reverse[step] = value > 0.0; break;
        case qv::pitchRow:       pitch[step] = (int) value; break;
        case qv::probabilityRow: probability[step] = value; break;
        case qv::attackRow:      attack[step] = value; break;
        case qv::gateRow:        gate[step] = value; break;
        case qv::levelRow:       level[step] = value; break;
        case direction:          seq_dir = (int) value; break;
        case windowStart:        seq_strt = (int) value; break;
        case windowSize:         seq_size = (int) value; break;
        case speed:              seq_spd = (int) value; break;
        case grooveAmount:       groove_amt = value; break;
        case accentAmount:       acc_amt = value; break;
        default:                 break;
    }
}
