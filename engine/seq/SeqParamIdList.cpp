/*
 * Builds one flat list by appending block after block, so that each ID lands at the index the
 * Position enum computes for it.
 */
#include "engine/seq/SeqParamIdList.h"

SeqParamIdList::SeqParamIdList()
{
    ids = juce::SharedResourcePointer<SnapStateDefaults>()->ids;

    auto family = [this] (const char* prefix, int count)
    {
        // Names count from 1 but positions from 0, so grv_adj1 sits at grooveStep + 0.
        for (int n = 1; n <= count; ++n)
            ids.add (prefix + juce::String (n));
    };

    for (auto* prefix : { "slctable1_slice", "slctable1_menu", "slctable2_slice", "slctable2_menu",
                          "shptable1_shape", "shptable1_menu", "shptable2_shape", "shptable2_menu" })
        family (prefix, qv::numPickEntries);

    family ("grv_adj", qv::numSteps);
    family ("acc_slider", qv::numAccentSliders);
    ids.addArray ({ "ptrn_snap", "ptrn_chn_onoff", "ptrn_chn_inc", "ptrn_chn_strt", "ptrn_chn_size" });
    family ("ptrn_chn_stpsnap", qv::numChainerPositions);
    ids.add ("ptrn_chn_sync");

    jassert (ids.size() == numIds);
}
