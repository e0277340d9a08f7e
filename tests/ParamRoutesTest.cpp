#include "core/QvParamRoutes.h"
#include "engine/seq/SeqParamIdList.h"
#include <gtest/gtest.h>
#include <iostream>

namespace
{
// The string path's choice for an ID, decided as the processor, the engine and the effect engine decided it.
juce::String stringPathChoice (const juce::String& id, const qvFxMainEngine& engine)
{
    const juce::SharedResourcePointer<SeqParamIdList> paramIds;
    juce::StringArray words;

    if (paramIds->contains (id))
        words.add ("seq " + juce::String (paramIds->indexOf (id)));

    if (id.startsWith ("fx_"))
    {
        for (int node = 0; node < qv::numFxNodes; ++node)
        {
            const auto position = engine.fxParamIds[(size_t) node].indexOf (id);

            if (position >= 0)
            {
                words.add ("fx " + juce::String (node) + "/" + juce::String (position));
                break;
            }
        }

        for (int node = 0; node < qv::numFxNodes; ++node)
        {
            if (engine.fxParamIds[(size_t) node][0] == id)
            {
                words.add ("ramp " + juce::String (node));
                break;
            }
        }
    }

    if (id == "out_width" || id == "out_gain" || id == "out_lev" || id == "out_limit")
    {
        const juce::StringArray stage { "out_width", "out_gain", "out_lev", "out_limit" };
        words.add ("out " + juce::String (stage.indexOf (id)));
    }
    else if (id == "out_fxbyp")       words.add ("fxbyp");
    else if (id == "ptrn_snap")       words.add ("snap");
    else if (id == "ptrn_snapmidi")   words.add ("snapmidi");

    return words.isEmpty() ? juce::String ("none") : words.joinIntoString (" ");
}
} // namespace

TEST (ParameterRoutes, EveryParameterReachesTheHandlerItReachedBefore)
{
    const QvParamTable table;
    const qvFxMainEngine engine;
    const QvParamRoutes routes (table, engine);

    for (int index = 0; index < QvParamTable::numParameters; ++index)
    {
        const auto& id = table.getId (index);
        EXPECT_EQ (routes[index].describe(), stringPathChoice (id, engine)) << index << " " << id;

        if (std::getenv ("QV_PRINT_ROUTES") != nullptr)
            std::cout << "        \"" << id << ": " << routes[index].describe() << "\\n\"\n";
    }
}
