/*
 * Pins down the parameter list a host sees and how plain values settle on it. A hand-written table
 * of families is expanded into one row per parameter, and each row is compared with the live
 * processor. Further tests work on QvParamTable alone: ids and names must be unique, and the
 * lookup must be the exact inverse of the id list. The last test sends values through the
 * processor's parameters and reads back what was stored after clamping and snapping.
 */
#include "core/QvtrenzoAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
// The published parameter list, written out family by family with its host indices, independent
// of how the instrument builds it. Interval 0 is a continuous range.
struct ExpectedFamily
{
    // Both ends are inclusive, so { 0, 15 } stands for 16 parameters.
    int firstIndex, lastIndex;
    const char* idPrefix;
    // May be null, in which case the expansion leaves the name empty and the comparison skips it.
    const char* title;
    // In plain units rather than normalised: pitch has 48 here, which the parameter itself reports
    // as 0.5.
    float start, end, interval, defaultValue;
};

// The rows cover indices 0 to 362 without a gap or an overlap. Putting a parameter anywhere but at
// the end moves each later index, so the rows after it need renumbering and the indices hosts see
// change with them.
const ExpectedFamily expectedFamilies[] = {
    { 0, 15, "grid_slicestep", "Slice Step", 0, 35, 1, 35 },
    { 16, 31, "grid_onoffstep", "OnOff Step", 0, 1, 1, 1 },
    { 32, 47, "grid_sdivstep", "Sub-Div Step", 0, 7, 1, 0 },
    { 48, 63, "grid_wavestep", "Wave Step", 0, 51, 1, 0 },
    { 64, 79, "grid_revstep", "Rev Step", 0, 1, 1, 0 },
    { 80, 95, "grid_pitchstep", "Pitch Step", 0, 96, 1, 48 },
    { 96, 111, "grid_probstep", "Prob Step", 0, 1, 0, 1 },
    { 112, 127, "grid_atkstep", "Attack Step", 0, 1, 0, 0 },
    { 128, 143, "grid_decstep", "Gate Step", 0, 1, 0, 1 },
    { 144, 159, "grid_volstep", "Volume Step", 0, 2, 0, 1 },
    { 160, 175, "grid_lockstep", "Lock Step", 0, 1, 1, 0 },
    { 176, 176, "seq_dir", "SEQ Dir", 0, 5, 1, 0 },
    { 177, 177, "seq_strt", "SEQ Start", 0, 15, 1, 0 },
    { 178, 178, "seq_size", "SEQ Size", 0, 15, 1, 15 },
    { 179, 179, "seq_spd", "SEQ Speed", 0, 3, 1, 0 },
    { 180, 180, "groove_amt", "Groove Amount", 0, 1.5f, 0, 0 },
    { 181, 181, "acc_amt", "Acc Amount", 0, 1, 0, 0 },
    { 182, 182, "fx_eq_onoff", "FX EQ OnOff", 0, 1, 1, 0 },
    { 183, 183, "fx_eq_logain", "FX EQ LoGain", 0, 1, 0, 0.5f },
    { 184, 184, "fx_eq_lofreq", "FX EQ LoFreq", 0, 1, 0, 0.5f },
    { 185, 185, "fx_eq_midgain", "FX EQ MidGain", 0, 1, 0, 0.5f },
    { 186, 186, "fx_eq_midfreq", "FX EQ MidFreq", 0, 1, 0, 0.5f },
    { 187, 187, "fx_eq_higain", "FX EQ HiGain", 0, 1, 0, 0.5f },
    { 188, 188, "fx_eq_hifreq", "FX EQ HiFreq", 0, 1, 0, 0.5f },
    { 189, 189, "fx_comp_onoff", "FX Comp OnOff", 0, 1, 1, 0 },
    { 190, 190, "fx_comp_thresh", "FX Comp Thresh", 0, 1, 0, 1 },
    { 191, 191, "fx_comp_ratio", "FX Comp Ratio", 0, 1, 0, 0 },
    { 192, 192, "fx_comp_gain", nullptr, 0, 1, 0, 0 }, // its own name, checked below
    { 193, 193, "fx_comp_atk", "FX Comp Attack", 0, 1, 0, 0.5f },
    { 194, 194, "fx_comp_rel", "FX Comp Release", 0, 1, 0, 0.5f },
    { 195, 195, "fx_comp_dw", "FX Comp Dry/Wet", 0, 1, 0, 1 },
    { 196, 196, "fx_lofi_onoff", "FX Lofi OnOff", 0, 1, 1, 0 },
    { 197, 197, "fx_lofi_mode", "FX Lofi Mode", 0, 1, 0.3333f, 0 },
    { 198, 198, "fx_lofi_bit", "FX Lofi Bit", 0, 1, 0, 1 },
    { 199, 199, "fx_lofi_gain", "FX Lofi Gain", 0, 1, 0, 0 },
    { 200, 200, "fx_lofi_hp", "FX Lofi HP", 0, 1, 0, 0 },
    { 201, 201, "fx_lofi_lp", "FX Lofi LP", 0, 1, 0, 1 },
    { 202, 202, "fx_lofi_dw", "FX Lofi Dry/Wet", 0, 1, 0, 1 },
    { 203, 203, "fx_drive_onoff", "FX Drive OnOff", 0, 1, 1, 0 },
    { 204, 204, "fx_drive_drive", "FX Drive Drive", 0, 1, 0, 0 },
    { 205, 205, "fx_drive_dw", "FX Drive Dry/Wet", 0, 1, 0, 1 },
    { 206, 206, "fx_drive_hp", "FX Drive HP", 0, 1, 0, 0 },
    { 207, 207, "fx_drive_lp", "FX Drive LP", 0, 1, 0, 1 },
    { 208, 208, "fx_comb_onoff", "FX Comb OnOff", 0, 1, 1, 0 },
    { 209, 209, "fx_comb_rate", "FX Comb Rate", 0, 1, 0, 0.5f },
    { 210, 210, "fx_comb_wave", "FX Comb Wave", 0, 1, 1, 0 },
    { 211, 211, "fx_comb_dep", "FX Comb Depth", 0, 1, 0, 0.5f },
    { 212, 212, "fx_comb_wid", "FX Comb Width", 0, 1, 1, 0 },
    { 213, 213, "fx_comb_del", "FX Comb Delay", 0, 1, 0, 0.5f },
    { 214, 214, "fx_comb_fb", "FX Comb FB", 0, 1, 0, 0.5f },
    { 215, 215, "fx_comb_fbp", "FX Comb FB Pol", 0, 1, 1, 0 },
    { 216, 216, "fx_comb_dw", "FX Comb Dry/Wet", 0, 1, 0, 0.5f },
    { 217, 217, "fx_delay_onoff", "FX Delay OnOff", 0, 1, 1, 0 },
    { 218, 218, "fx_delay_timel", "FX Delay Time L", 0, 1, 0, 0.35f },
    { 219, 219, "fx_delay_timelsync", "FX Delay Sync L", 0, 1, 1, 0 },
    { 220, 220, "fx_delay_timer", "FX Delay Time R", 0, 1, 0, 0.35f },
    { 221, 221, "fx_delay_timersync", "FX Delay Sync R", 0, 1, 1, 0 },
    { 222, 222, "fx_delay_fb", "FX Delay FB", 0, 1, 0, 0.5f },
    { 223, 223, "fx_delay_fbx", "FX Delay FB X", 0, 1, 1, 0 },
    { 224, 224, "fx_delay_hp", "FX Delay HP", 0, 1, 0, 0 },
    { 225, 225, "fx_delay_lp", "FX Delay LP", 0, 1, 0, 1 },
    { 226, 226, "fx_delay_gain", "FX Delay Gain", 0, 1, 0, 0 },
    { 227, 227, "fx_delay_mix", "FX Delay D/W", 0, 1, 0, 0.5f },
    { 228, 228, "fx_rev_onoff", "FX Reverb OnOff", 0, 1, 1, 0 },
    { 229, 229, "fx_rev_pre", "FX Reverb Pre", 0, 1, 0, 0 },
    { 230, 230, "fx_rev_dec", "FX Reverb Decay", 0, 1, 0, 0.5f },
    { 231, 231, "fx_rev_damp", "FX Reverb Damp", 0, 1, 0, 0.2f },
    { 232, 232, "fx_rev_gain", "FX Reverb Gain", 0, 1, 0, 0 },
    { 233, 233, "fx_rev_mix", "FX Reverb Mix", 0, 1, 0, 0.5f },
    { 234, 249, "grv_adj", "Groove Adj Knob", 0, 1, 0, 0.5f },
    { 250, 253, "slctable1_slice", "Slice Table1 Slice", 0, 100, 1, 0 },
    { 254, 257, "slctable1_menu", "Slice Table1 Menu", 0, 32, 1, 0 },
    { 258, 261, "slctable2_slice", "Slice Table2 Slice", 0, 100, 1, 0 },
    { 262, 265, "slctable2_menu", "Slice Table2 Menu", 0, 32, 1, 0 },
    { 266, 269, "shptable1_shape", "Shape Table1 Slice", 0, 100, 1, 0 },
    { 270, 273, "shptable1_menu", "Shape Table1 Menu", 0, 47, 1, 0 },
    { 274, 277, "shptable2_shape", "Shape Table2 Slice", 0, 100, 1, 0 },
    { 278, 281, "shptable2_menu", "Shape Table2 Menu", 0, 47, 1, 0 },
    { 282, 285, "acc_slider", "Accent Slider", 0, 1, 0, 1 },
    { 286, 286, "out_width", "Out Width", 0, 2, 0, 1 },
    { 287, 287, "out_gain", "Out Gain", 0, 12, 0, 0 },
    { 288, 288, "out_lev", "Out Level", 0, 1, 0, 1 },
    { 289, 289, "out_limit", "Out Limiter", 0, 1, 1, 0 },
    { 290, 290, "out_fxbyp", "Out FX BYP", 0, 1, 1, 0 },
    { 291, 291, "ptrn_snap", "Pattern Snap", 0, 23, 1, 0 },
    { 292, 292, "ptrn_chn_onoff", "Pattern Chain OnOff", 0, 1, 1, 0 },
    { 293, 293, "ptrn_chn_sync", "Pattern Chain Sync", 0, 1, 1, 1 },
    { 294, 294, "ptrn_chn_inc", "Pattern Chain Inc", 0, 2, 1, 0 },
    { 295, 295, "ptrn_chn_strt", "Pattern Chain Strt", 0, 63, 1, 0 },
    { 296, 296, "ptrn_chn_size", "Pattern Chain Size", 0, 63, 1, 3 },
    { 297, 297, "ptrn_chn_sec", "Pattern Chain Section", 0, 3, 1, 0 },
    { 298, 361, "ptrn_chn_stpsnap", "Pattern Chain Snap", 0, 23, 1, 0 },
    { 362, 362, "ptrn_snapmidi", "Pattern Snap Midi", 0, 1, 1, 0 },
};

// One parameter after expansion. It carries a copy of its family, so range and default can be read
// without going back to the table.
struct ExpectedRow
{
    int index;
    juce::String id, name;
    ExpectedFamily family;
};

// Turns families into single parameters. Slice Step, with 16 members, starts with id
// grid_slicestep1 and name "Slice Step01"; Slice Table1 Slice, with 4, starts with
// slctable1_slice1 and "Slice Table1 Slice1"; SEQ Dir, alone in its family, stays seq_dir and "SEQ
// Dir".
std::vector<ExpectedRow> expandExpectedRows()
{
    std::vector<ExpectedRow> rows;

    for (const auto& family : expectedFamilies)
    {
        const auto count = family.lastIndex - family.firstIndex + 1;

        for (int n = 1; n <= count; ++n)
        {
            // A family of one gets no number at all, which is why seq_dir is a valid id and
            // seq_dir0 is not.
            const auto number = count == 1 ? juce::String() : juce::String (n);
            // Only names are padded, and only in families of 16 or more. Ids stay unpadded
            // throughout, so the two suffixes must not be swapped.
            const auto suffix = count >= 16 ? number.paddedLeft ('0', 2) : number;
            // The host index is the first index plus n - 1, because n counts from 1. The null test
            // has to come before the title is joined to the suffix.
            rows.push_back ({ family.firstIndex + n - 1, family.idPrefix + number,
                              family.title != nullptr ? family.title + suffix : juce::String(), family });
        }
    }

    return rows;
}

using Parameter = juce::AudioProcessorValueTreeState::Parameter;
} // namespace

TEST (ParameterTable, EveryHostParameterMatchesThePublishedList)
{
    QvtrenzoAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto rows = expandExpectedRows();

    // Both sizes are fatal checks, as the loop uses each row's index to reach into the processor's
    // list.
    ASSERT_EQ (rows.size(), (size_t) QvParamTable::numParameters);
    ASSERT_EQ (parameters.size(), QvParamTable::numParameters);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.id.toStdString());
        // The host list holds base-class pointers; the id and range are available only on the
        // derived type. A failed cast gives null, and the next line stops the test before it is
        // dereferenced.
        auto* parameter = dynamic_cast<Parameter*> (parameters[row.index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterIndex(), row.index);
        EXPECT_EQ (parameter->paramID, row.id);
        // Empty only for fx_comp_gain, whose name is covered by its prefix and by the uniqueness
        // test.
        if (row.name.isNotEmpty())
        {
            // 100 is the longest name the caller accepts, far above the length of these titles, so
            // nothing is cut off.
            EXPECT_EQ (parameter->getName (100), row.name);
        }
        // The label repeats the name instead of giving a unit.
        EXPECT_EQ (parameter->getLabel(), parameter->getName (100));

        const auto& range = parameter->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, row.family.start);
        EXPECT_FLOAT_EQ (range.end, row.family.end);
        EXPECT_FLOAT_EQ (range.interval, row.family.interval);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        EXPECT_FALSE (range.symmetricSkew);

        // getDefaultValue is normalised, so it is converted back first: for pitch 0.5 becomes 48,
        // for the chain size 3/63 becomes 3.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.family.defaultValue);
        // Nothing has been set since construction, so the current value must still be the default.
        EXPECT_FLOAT_EQ (processor.getParameterByIndex (row.index), row.family.defaultValue);
        // A meta parameter is one whose change can alter other parameters. The pattern selector is
        // the only one marked so.
        EXPECT_EQ (parameter->isMetaParameter(), row.id == "ptrn_snap");
        EXPECT_TRUE (parameter->isAutomatable());
        // Holds for on/off switches as well: a 0..1 range with step 1 is still reported as neither
        // discrete nor boolean, so a host's own generic controls see an ordinary ranged parameter.
        EXPECT_FALSE (parameter->isDiscrete());
        EXPECT_FALSE (parameter->isBoolean());
    }
}

TEST (ParameterTable, IdsAndNamesAreUnique)
{
    const QvParamTable table;
    std::set<juce::String> ids, names;

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        // insert() returns false in `second` when the value is already in the set, so a duplicate
        // fails at its second appearance and prints itself.
        EXPECT_TRUE (ids.insert (table.getId (i)).second) << table.getId (i);
        EXPECT_TRUE (names.insert (table.getName (i)).second) << table.getName (i);
    }

    EXPECT_TRUE (table.getName (192).startsWith ("FX Comp "));
}

TEST (ParameterTable, IndexLookupFindsEveryIdAndOnlyTheIdsTheTableMakes)
{
    const QvParamTable table;

    // A round trip through id and back, for all indices.
    for (int i = 0; i < QvParamTable::numParameters; ++i)
        EXPECT_EQ (table.indexOf (table.getId (i)), i) << table.getId (i);

    // Near misses that a loose number parser would accept: a leading zero, a plus sign, a trailing
    // space, a number just outside the family, a number on a single parameter, other letter case,
    // or a bare prefix. Each must give -1 rather than a neighbour's index.
    for (const auto* id : { "grid_slicestep0", "grid_slicestep01", "grid_slicestep17", "grid_slicestep", "grid_slicestep1 ",
                            "grid_slicestep+1", "GRID_slicestep1", "ptrn_snap1", "ptrn_snapmidi2", "ptrn_chn_stpsnap65",
                            "ptrn_chn_stpsnap1000", "acc_slider5", "seq_dir0", "", "grid_" })
        EXPECT_EQ (table.indexOf (id), -1) << id;
}

TEST (ParameterTable, PlainValuesSnapToTheParameterStep)
{
    struct Case { const char* id; float set, expected; };
    // The lofi mode steps by 0.3333, so its legal values are 0, 0.3333, 0.6666 and 0.9999. Setting
    // 0.5 is 1.50015 steps, which rounds to 2 and gives 0.6666; 0.2 is about 0.6 steps and rounds
    // to 1; 1.0 is 3.0003 steps and rounds to 3.
    const Case cases[] = {
        { "grid_pitchstep1", 47.6f, 48.0f },
        { "grid_pitchstep1", 47.4f, 47.0f },
        { "grid_probstep1", 0.37f, 0.37f },   // continuous keeps the value
        { "fx_lofi_mode", 1.0f, 0.9999f },    // the top step lies below the range end
        { "fx_lofi_mode", 0.5f, 0.6666f },
        { "fx_lofi_mode", 0.2f, 0.3333f },
        { "grid_slicestep3", 40.0f, 35.0f },  // clamped to the range
        { "out_gain", -3.0f, 0.0f },
    };

    // One processor serves all cases. Each case sets its own parameter anew, so a value left by an
    // earlier case doesn't affect the result.
    QvtrenzoAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " <- " + juce::String (c.set));
        auto* parameter = state.getParameter (c.id);
        // The host call takes a normalised value, so the plain one is converted first: 47.6 lies
        // near 0.496 in the range 0..96.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (c.set));
        // The raw value is in plain units, already snapped, which is why it can be compared with
        // the plain expectation.
        EXPECT_NEAR (state.getRawParameterValue (c.id)->load(), c.expected, 1.0e-4f);
    }

    // A normalised 1.0 lands on the top step, not on the range end.
    auto* mode = state.getParameter ("fx_lofi_mode");
    mode->setValueNotifyingHost (1.0f);
    // 0.9999 and 1.0 lie just 1e-4 apart, so the tolerance is tighter here than in the loop.
    EXPECT_NEAR (state.getRawParameterValue ("fx_lofi_mode")->load(), 0.9999f, 1.0e-6f);
}
