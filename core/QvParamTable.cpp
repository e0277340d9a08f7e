#include "core/QvParamTable.h"

namespace
{
struct Family
{
    const char* idPrefix;
    const char* title;
    int count;      // 1 for a single parameter
    float start, end, interval, defaultValue;
};

// Index order is host order. Families of 16 and 64 take a two-digit number in their display
// names, families of 4 a plain one; a count of 1 is a single parameter without a number.
constexpr Family families[] = {
    { "grid_slicestep",   "Slice Step",   16, 0.0f, 35.0f, 1.0f, 35.0f },
    { "grid_onoffstep",   "OnOff Step",   16, 0.0f, 1.0f,  1.0f, 1.0f },
    { "grid_sdivstep",    "Sub-Div Step", 16, 0.0f, 7.0f,  1.0f, 0.0f },
    { "grid_wavestep",    "Wave Step",    16, 0.0f, 51.0f, 1.0f, 0.0f },
    { "grid_revstep",     "Rev Step",     16, 0.0f, 1.0f,  1.0f, 0.0f },
    { "grid_pitchstep",   "Pitch Step",   16, 0.0f, 96.0f, 1.0f, 48.0f },
    { "grid_probstep",    "Prob Step",    16, 0.0f, 1.0f,  0.0f, 1.0f },
    { "grid_atkstep",     "Attack Step",  16, 0.0f, 1.0f,  0.0f, 0.0f },
    { "grid_decstep",     "Gate Step",    16, 0.0f, 1.0f,  0.0f, 1.0f },
    { "grid_volstep",     "Volume Step",  16, 0.0f, 2.0f,  0.0f, 1.0f },
    { "grid_lockstep",    "Lock Step",    16, 0.0f, 1.0f,  1.0f, 0.0f },

    { "seq_dir",    "SEQ Dir",       1, 0.0f, 5.0f,  1.0f, 0.0f },
    { "seq_strt",   "SEQ Start",     1, 0.0f, 15.0f, 1.0f, 0.0f },
    { "seq_size",   "SEQ Size",      1, 0.0f, 15.0f, 1.0f, 15.0f },
    { "seq_spd",    "SEQ Speed",     1, 0.0f, 3.0f,  1.0f, 0.0f },
    { "groove_amt", "Groove Amount", 1, 0.0f, 1.5f,  0.0f, 0.0f },
    { "acc_amt",    "Acc Amount",    1, 0.0f, 1.0f,  0.0f, 0.0f },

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

    { "grv_adj",         "Groove Adj Knob",    16, 0.0f, 1.0f,   0.0f, 0.5f },
    { "slctable1_slice", "Slice Table1 Slice",  4, 0.0f, 100.0f, 1.0f, 0.0f },
    { "slctable1_menu",  "Slice Table1 Menu",   4, 0.0f, 32.0f,  1.0f, 0.0f },
    { "slctable2_slice", "Slice Table2 Slice",  4, 0.0f, 100.0f, 1.0f, 0.0f },
    { "slctable2_menu",  "Slice Table2 Menu",   4, 0.0f, 32.0f,  1.0f, 0.0f },
    { "shptable1_shape", "Shape Table1 Slice",  4, 0.0f, 100.0f, 1.0f, 0.0f },
    { "shptable1_menu",  "Shape Table1 Menu",   4, 0.0f, 47.0f,  1.0f, 0.0f },
    { "shptable2_shape", "Shape Table2 Slice",  4, 0.0f, 100.0f, 1.0f, 0.0f },
    { "shptable2_menu",  "Shape Table2 Menu",   4, 0.0f, 47.0f,  1.0f, 0.0f },
    { "acc_slider",      "Accent Slider",       4, 0.0f, 1.0f,   0.0f, 1.0f },

    { "out_width",      "Out Width",             1, 0.0f, 2.0f,  0.0f, 1.0f },
    { "out_gain",       "Out Gain",              1, 0.0f, 12.0f, 0.0f, 0.0f },
    { "out_lev",        "Out Level",             1, 0.0f, 1.0f,  0.0f, 1.0f },
    { "out_limit",      "Out Limiter",           1, 0.0f, 1.0f,  1.0f, 0.0f },
    { "out_fxbyp",      "Out FX BYP",            1, 0.0f, 1.0f,  1.0f, 0.0f },
    { "ptrn_snap",      "Pattern Snap",          1, 0.0f, 23.0f, 1.0f, 0.0f },
    { "ptrn_chn_onoff", "Pattern Chain OnOff",   1, 0.0f, 1.0f,  1.0f, 0.0f },
    { "ptrn_chn_sync",  "Pattern Chain Sync",    1, 0.0f, 1.0f,  1.0f, 1.0f },
    { "ptrn_chn_inc",   "Pattern Chain Inc",     1, 0.0f, 2.0f,  1.0f, 0.0f },
    { "ptrn_chn_strt",  "Pattern Chain Strt",    1, 0.0f, 63.0f, 1.0f, 0.0f },
    { "ptrn_chn_size",  "Pattern Chain Size",    1, 0.0f, 63.0f, 1.0f, 3.0f },
    { "ptrn_chn_sec",   "Pattern Chain Section", 1, 0.0f, 3.0f,  1.0f, 0.0f },

    { "ptrn_chn_stpsnap", "Pattern Chain Snap", 64, 0.0f, 23.0f, 1.0f, 0.0f },
    { "ptrn_snapmidi",    "Pattern Snap Midi",   1, 0.0f, 1.0f,  1.0f, 0.0f },
};
} // namespace

QvParamTable::QvParamTable()
{
    metaParameters.add (patternSnapIndex);

    size_t index = 0;
    for (const auto& family : families)
    {
        for (int n = 1; n <= family.count; ++n)
        {
            jassert (index < (size_t) numParameters);
            const auto number = juce::String (n);

            if (family.count == 1)
            {
                ids[index] = family.idPrefix;
                names[index] = family.title;
            }
            else
            {
                ids[index] = family.idPrefix + number;
                names[index] = family.title + (family.count >= 16 ? number.paddedLeft ('0', 2) : number);
            }

            ranges[index] = juce::NormalisableRange<float> (family.start, family.end, family.interval);
            defaults[index] = family.defaultValue;
            ++index;
        }
    }

    jassert (index == (size_t) numParameters);
}

int QvParamTable::indexOf (const juce::String& id) const noexcept
{
    for (int i = 0; i < numParameters; ++i)
        if (ids[(size_t) i] == id)
            return i;

    return -1;
}
