/*
 * Each row of a constant list describes one parameter or a numbered run of them, and the order of
 * the rows gives every parameter its index. The static members turn that list into a count and
 * named indices at compile time; a constructed table adds the expanded strings, ranges and
 * defaults in parallel arrays under the same index. Adding or resizing a row moves the indices
 * behind it, and the named ones follow because they are looked up by ID. Lookups by ID report a
 * miss with -1, whereas the array getters take their index unchecked.
 */
#pragma once
#include "core/QvParamFamily.h"
#include "engine/QvConstants.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The single definition of the instrument's automatable parameters, in host order.
    Stored IDs never change: saved states and host automation address parameters by them. */
struct QvParamTable
{
    using F = QvParamFamily;

    // Index order is host order. Families of 16 and 64 take a two-digit number in their display
    // names, families of 4 a plain one.
    static constexpr QvParamFamily families[] = {
        { qv::stepRowIdPrefixes[qv::sliceRow],       "Slice Step",   qv::numSteps, 0.0f, F::last (qv::numSliceChoices),  1.0f, (float) qv::restSlice },
        { qv::stepRowIdPrefixes[qv::onOffRow],       "OnOff Step",   qv::numSteps, 0.0f, 1.0f,                          1.0f, 1.0f },
        { qv::stepRowIdPrefixes[qv::subDivRow],      "Sub-Div Step", qv::numSteps, 0.0f, F::last (qv::numSubDivFigures), 1.0f, 0.0f },
        { qv::stepRowIdPrefixes[qv::shapeRow],       "Wave Step",    qv::numSteps, 0.0f, 51.0f,                         1.0f, 0.0f },
        { qv::stepRowIdPrefixes[qv::reverseRow],     "Rev Step",     qv::numSteps, 0.0f, 1.0f,                          1.0f, 0.0f },
        { qv::stepRowIdPrefixes[qv::pitchRow],       "Pitch Step",   qv::numSteps, 0.0f, 96.0f,                         1.0f, 48.0f },
        { qv::stepRowIdPrefixes[qv::probabilityRow], "Prob Step",    qv::numSteps, 0.0f, 1.0f,                          0.0f, 1.0f },
        { qv::stepRowIdPrefixes[qv::attackRow],      "Attack Step",  qv::numSteps, 0.0f, 1.0f,                          0.0f, 0.0f },
        { qv::stepRowIdPrefixes[qv::gateRow],        "Gate Step",    qv::numSteps, 0.0f, 1.0f,                          0.0f, 1.0f },
        { qv::stepRowIdPrefixes[qv::levelRow],       "Volume Step",  qv::numSteps, 0.0f, 2.0f,                          0.0f, 1.0f },
        { qv::stepLockIdPrefix,                      "Lock Step",    qv::numSteps, 0.0f, 1.0f,                          1.0f, 0.0f },

        { "seq_dir",    "SEQ Dir",       1, 0.0f, 5.0f,                  1.0f, 0.0f },
        { "seq_strt",   "SEQ Start",     1, 0.0f, F::last (qv::numSteps), 1.0f, 0.0f },
        { "seq_size",   "SEQ Size",      1, 0.0f, F::last (qv::numSteps), 1.0f, F::last (qv::numSteps) },
        { "seq_spd",    "SEQ Speed",     1, 0.0f, 3.0f,                  1.0f, 0.0f },
        { "groove_amt", "Groove Amount", 1, 0.0f, 1.5f,                  0.0f, 0.0f },
        { "acc_amt",    "Acc Amount",    1, 0.0f, 1.0f,                  0.0f, 0.0f },

        { "fx_eq_onoff",   "FX EQ OnOff",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_eq_logain",  "FX EQ LoGain",  1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_eq_lofreq",  "FX EQ LoFreq",  1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_eq_midgain", "FX EQ MidGain", 1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_eq_midfreq", "FX EQ MidFreq", 1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_eq_higain",  "FX EQ HiGain",  1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_eq_hifreq",  "FX EQ HiFreq",  1, 0.0f, 1.0f, 0.0f, 0.5f },

        { "fx_comp_onoff",  "FX Comp OnOff",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_comp_thresh", "FX Comp Thresh",  1, 0.0f, 1.0f, 0.0f, 1.0f },
        { "fx_comp_ratio",  "FX Comp Ratio",   1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_comp_gain",   "FX Comp Makeup",  1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_comp_atk",    "FX Comp Attack",  1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comp_rel",    "FX Comp Release", 1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comp_dw",     "FX Comp Dry/Wet", 1, 0.0f, 1.0f, 0.0f, 1.0f },

        { "fx_lofi_onoff", "FX Lofi OnOff",   1, 0.0f, 1.0f, 1.0f,    0.0f },
        { "fx_lofi_mode",  "FX Lofi Mode",    1, 0.0f, 1.0f, 0.3333f, 0.0f },
        { "fx_lofi_bit",   "FX Lofi Bit",     1, 0.0f, 1.0f, 0.0f,    1.0f },
        { "fx_lofi_gain",  "FX Lofi Gain",    1, 0.0f, 1.0f, 0.0f,    0.0f },
        { "fx_lofi_hp",    "FX Lofi HP",      1, 0.0f, 1.0f, 0.0f,    0.0f },
        { "fx_lofi_lp",    "FX Lofi LP",      1, 0.0f, 1.0f, 0.0f,    1.0f },
        { "fx_lofi_dw",    "FX Lofi Dry/Wet", 1, 0.0f, 1.0f, 0.0f,    1.0f },

        { "fx_drive_onoff", "FX Drive OnOff",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_drive_drive", "FX Drive Drive",   1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_drive_dw",    "FX Drive Dry/Wet", 1, 0.0f, 1.0f, 0.0f, 1.0f },
        { "fx_drive_hp",    "FX Drive HP",      1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_drive_lp",    "FX Drive LP",      1, 0.0f, 1.0f, 0.0f, 1.0f },

        { "fx_comb_onoff", "FX Comb OnOff",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_comb_rate",  "FX Comb Rate",    1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comb_wave",  "FX Comb Wave",    1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_comb_dep",   "FX Comb Depth",   1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comb_wid",   "FX Comb Width",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_comb_del",   "FX Comb Delay",   1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comb_fb",    "FX Comb FB",      1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_comb_fbp",   "FX Comb FB Pol",  1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_comb_dw",    "FX Comb Dry/Wet", 1, 0.0f, 1.0f, 0.0f, 0.5f },

        { "fx_delay_onoff",     "FX Delay OnOff",  1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_delay_timel",     "FX Delay Time L", 1, 0.0f, 1.0f, 0.0f, 0.35f },
        { "fx_delay_timelsync", "FX Delay Sync L", 1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_delay_timer",     "FX Delay Time R", 1, 0.0f, 1.0f, 0.0f, 0.35f },
        { "fx_delay_timersync", "FX Delay Sync R", 1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_delay_fb",        "FX Delay FB",     1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_delay_fbx",       "FX Delay FB X",   1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_delay_hp",        "FX Delay HP",     1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_delay_lp",        "FX Delay LP",     1, 0.0f, 1.0f, 0.0f, 1.0f },
        { "fx_delay_gain",      "FX Delay Gain",   1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_delay_mix",       "FX Delay D/W",    1, 0.0f, 1.0f, 0.0f, 0.5f },

        { "fx_rev_onoff", "FX Reverb OnOff", 1, 0.0f, 1.0f, 1.0f, 0.0f },
        { "fx_rev_pre",   "FX Reverb Pre",   1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_rev_dec",   "FX Reverb Decay", 1, 0.0f, 1.0f, 0.0f, 0.5f },
        { "fx_rev_damp",  "FX Reverb Damp",  1, 0.0f, 1.0f, 0.0f, 0.2f },
        { "fx_rev_gain",  "FX Reverb Gain",  1, 0.0f, 1.0f, 0.0f, 0.0f },
        { "fx_rev_mix",   "FX Reverb Mix",   1, 0.0f, 1.0f, 0.0f, 0.5f },

        { "grv_adj",         "Groove Adj Knob",    qv::numSteps,       0.0f, 1.0f,                  0.0f, 0.5f },
        { "slctable1_slice", "Slice Table1 Slice", qv::numPickEntries,   0.0f, 100.0f,                1.0f, 0.0f },
        { "slctable1_menu",  "Slice Table1 Menu",  qv::numPickEntries,   0.0f, (float) qv::numSlices, 1.0f, 0.0f },
        { "slctable2_slice", "Slice Table2 Slice", qv::numPickEntries,   0.0f, 100.0f,                1.0f, 0.0f },
        { "slctable2_menu",  "Slice Table2 Menu",  qv::numPickEntries,   0.0f, (float) qv::numSlices, 1.0f, 0.0f },
        { "shptable1_shape", "Shape Table1 Slice", qv::numPickEntries,   0.0f, 100.0f,                1.0f, 0.0f },
        { "shptable1_menu",  "Shape Table1 Menu",  qv::numPickEntries,   0.0f, 47.0f,                 1.0f, 0.0f },
        { "shptable2_shape", "Shape Table2 Slice", qv::numPickEntries,   0.0f, 100.0f,                1.0f, 0.0f },
        { "shptable2_menu",  "Shape Table2 Menu",  qv::numPickEntries,   0.0f, 47.0f,                 1.0f, 0.0f },
        { "acc_slider",      "Accent Slider",      qv::numAccentSliders, 0.0f, 1.0f,                  0.0f, 1.0f },

        { "out_width",      "Out Width",             1, 0.0f, 2.0f,                            0.0f, 1.0f },
        { "out_gain",       "Out Gain",              1, 0.0f, 12.0f,                           0.0f, 0.0f },
        { "out_lev",        "Out Level",             1, 0.0f, 1.0f,                            0.0f, 1.0f },
        { "out_limit",      "Out Limiter",           1, 0.0f, 1.0f,                            1.0f, 0.0f },
        { "out_fxbyp",      "Out FX BYP",            1, 0.0f, 1.0f,                            1.0f, 0.0f },
        { "ptrn_snap",      "Pattern Snap",          1, 0.0f, F::last (qv::numPatterns),         1.0f, 0.0f },
        { "ptrn_chn_onoff", "Pattern Chain OnOff",   1, 0.0f, 1.0f,                            1.0f, 0.0f },
        { "ptrn_chn_sync",  "Pattern Chain Sync",    1, 0.0f, 1.0f,                            1.0f, 1.0f },
        { "ptrn_chn_inc",   "Pattern Chain Inc",     1, 0.0f, 2.0f,                            1.0f, 0.0f },
        { "ptrn_chn_strt",  "Pattern Chain Strt",    1, 0.0f, F::last (qv::numChainerPositions), 1.0f, 0.0f },
        { "ptrn_chn_size",  "Pattern Chain Size",    1, 0.0f, F::last (qv::numChainerPositions), 1.0f, 3.0f },
        { "ptrn_chn_sec",   "Pattern Chain Section", 1, 0.0f, 3.0f,                            1.0f, 0.0f },

        { "ptrn_chn_stpsnap", "Pattern Chain Snap", qv::numChainerPositions, 0.0f, F::last (qv::numPatterns), 1.0f, 0.0f },
        { "ptrn_snapmidi",    "Pattern Snap Midi",  1,                       0.0f, 1.0f,                    1.0f, 0.0f },
    };

    // The sum of the rows' counts: a single parameter adds one, a step row adds qv::numSteps. It
    // sizes the arrays below and the route array of QvParamRoutes, and the constructor asserts
    // that it fills exactly this many entries. Valid indices run from 0 to numParameters - 1.
    static constexpr int numParameters = F::total (families);

    /** Index of a parameter ID, or -1; usable where a constant is needed. */
    static constexpr int indexOfId (std::string_view id) noexcept { return F::indexIn (families, id); }
    /** Index of step `step` (0-based) of a pattern step row. */
    static constexpr int stepIndex (qv::StepRow row, int step) noexcept
    {
        // The prefix finds the row's first entry, and the other steps follow it without gaps. IDs
        // count from 1 and steps from 0, so step 3 is the entry whose ID ends in 4. The step is
        // added unchecked and must lie between 0 and qv::numSteps - 1: for the slice row,
        // qv::numSteps would already land on the first OnOff step.
        return F::firstIndexIn (families, qv::stepRowIdPrefixes[row]) + step;
    }

    // The parameters the processor addresses by index.
    static constexpr int patternSnapIndex = F::indexIn (families, "ptrn_snap");
    // The ID ptrn_snap is the beginning of this one and stands earlier in the list, so the two
    // indices differ only because whole IDs are looked up, not prefixes. As the last row is this
    // single parameter, the index equals numParameters - 1.
    static constexpr int patternSnapMidiIndex = F::indexIn (families, "ptrn_snapmidi");
    // The same ID ends the output section, so this equals lastOutputIndex. QvParamRoutes asks for
    // an output-stage parameter before it compares this index, so the bypass route is chosen only
    // when outputParameterOf gives a negative number for out_fxbyp.
    static constexpr int effectBypassIndex = F::indexIn (families, "out_fxbyp");
    // Looked up by prefix because the lock IDs carry a number. The lock of 0-based step s sits at
    // this index plus s, since the constructor writes a family's entries one after another.
    static constexpr int firstStepLockIndex = F::firstIndexIn (families, qv::stepLockIdPrefix);
    // Start and size are neighbouring single rows, so seqSizeIndex is this plus 1. Each is still
    // looked up by its own ID, which keeps both right if a row is put between them.
    static constexpr int seqStartIndex = F::indexIn (families, "seq_strt");
    // The range is the same as that of seq_strt, but the default is the top of it where the start
    // defaults to 0.
    static constexpr int seqSizeIndex = F::indexIn (families, "seq_size");
    /** The output section, which the output lock keeps through a preset load. */
    static constexpr int firstOutputIndex = F::indexIn (families, "out_width");
    // The end is inclusive: out_width, out_gain, out_lev, out_limit and out_fxbyp make this
    // firstOutputIndex + 4, so a loop over the section has to include it. Membership goes by
    // position alone. A row placed between the two ends joins the section, and one placed after
    // out_fxbyp, as ptrn_snap is, stays outside.
    static constexpr int lastOutputIndex = F::indexIn (families, "out_fxbyp");

    // Fills all the arrays, which the getters then only read. It builds two strings per parameter,
    // so a table is better kept than constructed for a single lookup; the static members need no
    // instance.
    QvParamTable();

    // The reference points into this table and is valid only while the table lives. The index must
    // be 0 to numParameters - 1. A -1 from indexOf has to be caught before the call, as the cast
    // would turn it into a huge position. The same precondition holds for the name, range and
    // default.
    const juce::String& getId (int index) const noexcept               { return ids[(size_t) index]; }
    // Numbered families append the number straight to the title, with no space: "Groove Adj Knob"
    // in a family of 16 becomes "Groove Adj Knob01", while a family of 4 would end in a plain 1.
    const juce::String& getName (int index) const noexcept             { return names[(size_t) index]; }
    const juce::String& getLabel (int index) const noexcept            { return names[(size_t) index]; }
    // Returned as a copy, so changing the result leaves the table as it is. No skew is set, so
    // values map linearly: in the pitch rows' range of 0 to 96, 48 becomes 0.5. An interval of 1
    // snaps to whole numbers, and an interval of 0 leaves the value continuous.
    juce::NormalisableRange<float> getRange (int index) const noexcept { return ranges[(size_t) index]; }
    // Given in the units of the range, not normalised: a pitch step answers 48. Where a value from
    // 0 to 1 is wanted, it must first go through the range's convertTo0to1, which makes 0.5 of it.
    float getDefault (int index) const noexcept                        { return defaults[(size_t) index]; }
    // A meta parameter is one whose change can move other parameters, which a host may want to
    // know. The constructor enters only patternSnapIndex. An index that isn't in the list, -1
    // included, simply gives false.
    bool isMetaParameter (int index) const noexcept                    { return metaParameters.contains (index); }

    /** Index of a parameter ID, or -1. */
    int indexOf (const juce::String& id) const noexcept { return indexOfId (id.toRawUTF8()); }

    // This and the three arrays after it are parallel: entry i of each describes the same
    // parameter, so they must be filled and reordered together.
    std::array<juce::String, numParameters> ids;
    // Display text only. Lookups go by ID, so a name can change without breaking a saved state.
    std::array<juce::String, numParameters> names;
    // Built from the row's start, end and interval, so all entries of one family share the same
    // limits.
    std::array<juce::NormalisableRange<float>, numParameters> ranges;
    // The braces zero the floats, which would otherwise be indeterminate until the constructor
    // writes them; the elements of the other arrays have constructors of their own.
    std::array<float, numParameters> defaults {};
    // Holds indices, not IDs, and is searched linearly, which costs little while it has one entry.
    juce::Array<int> metaParameters;
};
