/*
 * Routes effect parameters to the nodes of the chain and carries a new effect order to the audio
 * thread. A parameter ID is looked up once to give a route, and later changes follow that route
 * without a string search. An order string is checked, turned into node indices and packed into
 * one word by setFxOrder; takeOverPendingFxOrder unpacks that word into the chain's processOrder.
 * The ID lists, the chain's nodes and the order's indices all share one numbering, so they must
 * change together.
 */
#include "engine/fx/qvFxMainEngine.h"

#include "engine/fx/QvFxNode_3BandEQ.h"
#include "engine/fx/QvFxNode_Comp.h"
#include "engine/fx/QvFxNode_Delay.h"
#include "engine/fx/QvFxNode_Drive.h"
#include "engine/fx/QvFxNode_Lofi.h"
#include "engine/fx/QvFxNode_ModFX.h"
#include "engine/fx/QvFxNode_Reverb.h"

qvFxMainEngine::qvFxMainEngine()
{
    // An ID's place in its list is the parameter index its node receives, so reordering a list
    // redirects its parameters. The on/off ID must stay first, since fxRouteOf finds the ramp
    // through entry 0.
    fxParamIds[fxNodeEQ]     = { "fx_eq_onoff", "fx_eq_logain", "fx_eq_midgain", "fx_eq_higain",
                                 "fx_eq_lofreq", "fx_eq_midfreq", "fx_eq_hifreq" };
    fxParamIds[fxNodeComp]   = { "fx_comp_onoff", "fx_comp_thresh", "fx_comp_ratio", "fx_comp_gain",
                                 "fx_comp_atk", "fx_comp_rel", "fx_comp_dw" };
    fxParamIds[fxNodeLofi]   = { "fx_lofi_onoff", "fx_lofi_mode", "fx_lofi_bit", "fx_lofi_gain",
                                 "fx_lofi_hp", "fx_lofi_lp", "fx_lofi_dw" };
    fxParamIds[fxNodeDrive]  = { "fx_drive_onoff", "fx_drive_drive", "fx_drive_dw", "fx_drive_hp",
                                 "fx_drive_lp" };
    fxParamIds[fxNodeComb]   = { "fx_comb_onoff", "fx_comb_rate", "fx_comb_wave", "fx_comb_dep",
                                 "fx_comb_wid", "fx_comb_del", "fx_comb_fb", "fx_comb_fbp", "fx_comb_dw" };
    fxParamIds[fxNodeDelay]  = { "fx_delay_onoff", "fx_delay_timel", "fx_delay_timelsync", "fx_delay_timer",
                                 "fx_delay_timersync", "fx_delay_fb", "fx_delay_fbx", "fx_delay_hp",
                                 "fx_delay_lp", "fx_delay_gain", "fx_delay_mix" };
    fxParamIds[fxNodeReverb] = { "fx_rev_onoff", "fx_rev_pre", "fx_rev_size", "fx_rev_dec",
                                 "fx_rev_damp", "fx_rev_gain", "fx_rev_mix" };

    // Not parsed here: the applied order already is 0 to 6.
    fxOrderValue = juce::String (defaultFxOrder);

    // The seven nodes, in FxNodeIndex order; the chain owns them.
    effectChain.addNode (new QvFxNode_3BandEQ());
    effectChain.addNode (new QvFxNode_Comp());
    effectChain.addNode (new QvFxNode_Lofi());
    effectChain.addNode (new QvFxNode_Drive());
    effectChain.addNode (new QvFxNode_ModFX());
    effectChain.addNode (new QvFxNode_Delay());
    effectChain.addNode (new QvFxNode_Reverb());
}

qvFxMainEngine::~qvFxMainEngine() = default;

// For example, fx_comp_ratio gives node 1, parameter 2 and no ramp, while fx_comp_onoff gives node
// 1, parameter 0 and ramp node 1. An unknown ID keeps -1 throughout, which fxParameterChanged
// ignores.
qvFxMainEngine::FxRoute qvFxMainEngine::fxRouteOf (const juce::String& parameterId) const
{
    FxRoute route;

    if (! parameterId.startsWith ("fx_"))
        return route;

    for (int node = 0; node < qv::numFxNodes && route.node < 0; ++node)
    {
        const auto position = fxParamIds[static_cast<size_t> (node)].indexOf (parameterId);

        if (position >= 0)
        {
            route.node = node;
            route.parameter = position;
        }
    }

    // A separate search, because an on/off ID is both a node parameter and a ramp switch.
    for (int node = 0; node < qv::numFxNodes && route.rampNode < 0; ++node)
        if (fxParamIds[static_cast<size_t> (node)][0] == parameterId)
            route.rampNode = node;

    return route;
}

void qvFxMainEngine::fxParameterChanged (const FxRoute& route, float value)
{
    if (route.node >= 0)
        effectChain.setNodeParameter (route.node, route.parameter, value);

    if (route.rampNode >= 0)
        effectChain.setNodeRampTarget (route.rampNode, value);
}

// Turns one-based ids into zero-based node indices: "TB:2 1 3 4 5 6 7" gives 1, 0, 2, 3, 4, 5, 6.
bool qvFxMainEngine::parseFxOrder (const juce::String& orderString, std::array<int, qv::numFxNodes>& order)
{
    // Outside text: only "TB:" and each effect id 1..7 exactly once is an order; anything else
    // is ignored whole.
    if (! orderString.startsWith ("TB:"))
        return false;

    juce::StringArray tokens;
    tokens.addTokens (orderString.substring (3), " \n\r\t", {});
    // Repeated blanks leave empty tokens, which would otherwise spoil the count.
    tokens.removeEmptyStrings (false);

    if (tokens.size() != qv::numFxNodes)
        return false;

    std::array<bool, qv::numFxNodes> seen {};
    std::array<int, qv::numFxNodes> parsed {};

    for (int k = 0; k < tokens.size(); ++k)
    {
        const auto& token = tokens[k];

        // The length limit keeps the number far from integer overflow; a leading zero as in "07"
        // still passes.
        if (token.length() > 2 || ! token.containsOnly ("0123456789"))
            return false;

        const auto index = token.getIntValue() - 1;

        // Seven tokens, each in range and none repeated, must be a full permutation, so no node is
        // left out or run twice.
        if (index < 0 || index >= qv::numFxNodes || seen[(size_t) index])
            return false;

        seen[(size_t) index] = true;
        parsed[(size_t) k] = index;
    }

    // Written only after every token has passed, so a refused string leaves the caller's order
    // whole.
    order = parsed;
    return true;
}

// Parsing and rewriting removes differences in spacing and leading zeros, so two texts for the
// same order compare equal.
juce::String qvFxMainEngine::canonicalFxOrder (const juce::String& orderString)
{
    std::array<int, qv::numFxNodes> order {};

    if (! parseFxOrder (orderString, order))
        return {};

    juce::String text ("TB:");

    for (size_t k = 0; k < order.size(); ++k)
        text << (k == 0 ? "" : " ") << order[k] + 1;

    return text;
}

bool qvFxMainEngine::setFxOrder (const juce::String& orderString)
{
    std::array<int, qv::numFxNodes> parsed {};

    if (! parseFxOrder (orderString, parsed))
        return false;

    // The text is kept as given, not in its canonical form.
    fxOrderValue = orderString;
    pendingFxOrder.set (packOrder (parsed));
    return true;
}

// Position k takes bits 4k to 4k + 3, and seven positions fill 28 of the 32 bits. The order 0 to 6
// packs to 0x6543210. Indices must stay below 16, or they would spill into the next position.
juce::uint32 qvFxMainEngine::packOrder (const std::array<int, qv::numFxNodes>& order) noexcept
{
    juce::uint32 packed = 0;

    for (size_t k = 0; k < order.size(); ++k)
        packed |= (juce::uint32) order[k] << (4 * k);

    return packed;
}

bool qvFxMainEngine::takeOverPendingFxOrder() noexcept
{
    juce::uint32 packed = 0;

    if (! pendingFxOrder.take (packed))
        return false;

    // Undoes packOrder: from 0x6543201, position 0 gets node 1 and position 1 gets node 0.
    for (size_t k = 0; k < effectChain.processOrder.size(); ++k)
        effectChain.processOrder[k] = (int) ((packed >> (4 * k)) & 0xf);

    return true;
}
