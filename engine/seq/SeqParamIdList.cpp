#include "engine/seq/SeqParamIdList.h"

SeqParamIdList::SeqParamIdList()
{
    auto family = [this] (const char* prefix, int count)
    {
        for (int n = 1; n <= count; ++n)
            ids.add (prefix + juce::String (n));
    };

    for (auto* prefix : { "grid_slicestep", "grid_onoffstep", "grid_sdivstep", "grid_wavestep", "grid_revstep",
                          "grid_pitchstep", "grid_atkstep", "grid_decstep", "grid_volstep", "grid_probstep" })
        family (prefix, 16);

    ids.addArray ({ "groove_amt", "seq_dir", "seq_strt", "seq_size", "seq_spd" });

    for (auto* prefix : { "slctable1_slice", "slctable1_menu", "slctable2_slice", "slctable2_menu",
                          "shptable1_shape", "shptable1_menu", "shptable2_shape", "shptable2_menu" })
        family (prefix, 4);

    family ("grv_adj", 16);
    family ("acc_slider", 4);
    ids.addArray ({ "acc_amt", "ptrn_snap", "ptrn_chn_onoff", "ptrn_chn_inc", "ptrn_chn_strt", "ptrn_chn_size" });
    family ("ptrn_chn_stpsnap", 64);
    ids.add ("ptrn_chn_sync");

    jassert (ids.size() == numIds);
}
