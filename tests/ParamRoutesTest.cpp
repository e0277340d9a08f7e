#include "core/QvParamRoutes.h"
#include <gtest/gtest.h>

// Every parameter reaches the handlers it reached when changes were dispatched by comparing IDs. The
// table was recorded from that string path, with which every route was compared while both existed:
// one row per family of the parameter table, in table order. A family of several numbered parameters
// goes to consecutive sequencer positions from its first one's on (or nowhere, like the lock steps).
// Words: "seq" a sequencer position, "fx" an effect node and its parameter, "ramp" the node an on/off
// switches, "out" an output stage setting, "fxbyp", "snap" and "snapmidi" the processor's own.
TEST (ParameterRoutes, EveryParameterReachesTheHandlerItReachedBefore)
{
    const struct { const char* family; const char* route; } recorded[] = {
        { "grid_slicestep", "seq 0" }, { "grid_onoffstep", "seq 16" }, { "grid_sdivstep", "seq 32" },
        { "grid_wavestep", "seq 48" }, { "grid_revstep", "seq 64" }, { "grid_pitchstep", "seq 80" },
        { "grid_probstep", "seq 96" }, { "grid_atkstep", "seq 112" }, { "grid_decstep", "seq 128" },
        { "grid_volstep", "seq 144" }, { "grid_lockstep", "none" }, { "seq_dir", "seq 160" },
        { "seq_strt", "seq 161" }, { "seq_size", "seq 162" }, { "seq_spd", "seq 163" }, { "groove_amt", "seq 164" },
        { "acc_amt", "seq 165" }, { "fx_eq_onoff", "fx 0/0 ramp 0" }, { "fx_eq_logain", "fx 0/1" },
        { "fx_eq_lofreq", "fx 0/4" }, { "fx_eq_midgain", "fx 0/2" }, { "fx_eq_midfreq", "fx 0/5" },
        { "fx_eq_higain", "fx 0/3" }, { "fx_eq_hifreq", "fx 0/6" }, { "fx_comp_onoff", "fx 1/0 ramp 1" },
        { "fx_comp_thresh", "fx 1/1" }, { "fx_comp_ratio", "fx 1/2" }, { "fx_comp_gain", "fx 1/3" },
        { "fx_comp_atk", "fx 1/4" }, { "fx_comp_rel", "fx 1/5" }, { "fx_comp_dw", "fx 1/6" },
        { "fx_lofi_onoff", "fx 2/0 ramp 2" }, { "fx_lofi_mode", "fx 2/1" }, { "fx_lofi_bit", "fx 2/2" },
        { "fx_lofi_gain", "fx 2/3" }, { "fx_lofi_hp", "fx 2/4" }, { "fx_lofi_lp", "fx 2/5" },
        { "fx_lofi_dw", "fx 2/6" }, { "fx_drive_onoff", "fx 3/0 ramp 3" }, { "fx_drive_drive", "fx 3/1" },
        { "fx_drive_dw", "fx 3/2" }, { "fx_drive_hp", "fx 3/3" }, { "fx_drive_lp", "fx 3/4" },
        { "fx_comb_onoff", "fx 4/0 ramp 4" }, { "fx_comb_rate", "fx 4/1" }, { "fx_comb_wave", "fx 4/2" },
        { "fx_comb_dep", "fx 4/3" }, { "fx_comb_wid", "fx 4/4" }, { "fx_comb_del", "fx 4/5" },
        { "fx_comb_fb", "fx 4/6" }, { "fx_comb_fbp", "fx 4/7" }, { "fx_comb_dw", "fx 4/8" },
        { "fx_delay_onoff", "fx 5/0 ramp 5" }, { "fx_delay_timel", "fx 5/1" }, { "fx_delay_timelsync", "fx 5/2" },
        { "fx_delay_timer", "fx 5/3" }, { "fx_delay_timersync", "fx 5/4" }, { "fx_delay_fb", "fx 5/5" },
        { "fx_delay_fbx", "fx 5/6" }, { "fx_delay_hp", "fx 5/7" }, { "fx_delay_lp", "fx 5/8" },
        { "fx_delay_gain", "fx 5/9" }, { "fx_delay_mix", "fx 5/10" }, { "fx_rev_onoff", "fx 6/0 ramp 6" },
        { "fx_rev_pre", "fx 6/1" }, { "fx_rev_dec", "fx 6/3" }, { "fx_rev_damp", "fx 6/4" },
        { "fx_rev_gain", "fx 6/5" }, { "fx_rev_mix", "fx 6/6" }, { "grv_adj", "seq 198" },
        { "slctable1_slice", "seq 166" }, { "slctable1_menu", "seq 170" }, { "slctable2_slice", "seq 174" },
        { "slctable2_menu", "seq 178" }, { "shptable1_shape", "seq 182" }, { "shptable1_menu", "seq 186" },
        { "shptable2_shape", "seq 190" }, { "shptable2_menu", "seq 194" }, { "acc_slider", "seq 214" },
        { "out_width", "out 0" }, { "out_gain", "out 1" }, { "out_lev", "out 2" }, { "out_limit", "out 3" },
        { "out_fxbyp", "fxbyp" }, { "ptrn_snap", "seq 218 snap" }, { "ptrn_chn_onoff", "seq 219" },
        { "ptrn_chn_sync", "seq 287" }, { "ptrn_chn_inc", "seq 220" }, { "ptrn_chn_strt", "seq 221" },
        { "ptrn_chn_size", "seq 222" }, { "ptrn_chn_sec", "none" }, { "ptrn_chn_stpsnap", "seq 223" },
        { "ptrn_snapmidi", "snapmidi" },
    };

    const QvParamTable table;
    const qvFxMainEngine effects;
    const QvParamRoutes routes (table, effects);

    ASSERT_EQ (std::size (recorded), std::size (QvParamTable::families));
    int index = 0;

    for (size_t f = 0; f < std::size (recorded); ++f)
    {
        const auto& family = QvParamTable::families[f];
        const auto& row = recorded[f];
        ASSERT_EQ (juce::String (family.idPrefix), row.family);

        for (int member = 0; member < family.count; ++member, ++index)
        {
            auto expected = juce::String (row.route);

            if (member > 0 && expected.startsWith ("seq "))
                expected = "seq " + juce::String (expected.getTrailingIntValue() + member);

            EXPECT_EQ (routes[index].describe(), expected) << index << " " << table.getId (index);
        }
    }

    EXPECT_EQ (index, QvParamTable::numParameters);
}
