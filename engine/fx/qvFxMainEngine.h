#pragma once

#include <array>
#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/QvConstants.h"
#include "engine/fx/QvProcChain.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/rt/QvLatestValue.h"

// The processor's effect-engine base: embeds the chain with its seven nodes, maps the
// fx_ parameter IDs onto node parameters, parses the effect order string and holds the pending
// order and the effect-bypass ramp that the processor's audio callback uses.
class qvFxMainEngine
{
public:
    qvFxMainEngine();
    virtual ~qvFxMainEngine();

    static constexpr const char* defaultFxOrder = qv::defaultFxOrder;

    /** Where a parameter's changes go: a node parameter (node, its index in fxParamIds), and the
        node whose on/off ramp it switches. -1 where it goes nowhere. */
    struct FxRoute { int node = -1, parameter = -1, rampNode = -1; };

    /** The route of a parameter ID: a string search, made once when the routes are built. */
    FxRoute fxRouteOf (const juce::String& parameterId) const;
    /** Every change of a routed parameter, with its plain value, on the thread that changed it: the
        node parameter first, then the ramp. */
    void fxParameterChanged (const FxRoute& route, float value);
    /** Both for a parameter ID: for tests, never on the audio thread. */
    void fxParameterChanged (const juce::String& parameterId, float value) { fxParameterChanged (fxRouteOf (parameterId), value); }

    // Message thread: parses an effect order string, stores it in fxOrderValue and leaves the order
    // for the audio thread's next block. The string may come from stored state, so anything but "TB:"
    // followed by the ids 1 to 7, each once, is ignored whole: the order and fxOrderValue stay as
    // they are. Returns false in that case.
    bool setFxOrder (const juce::String& orderString);
    /** The node indices of an effect order string; false, leaving `order` alone, when it isn't one. */
    static bool parseFxOrder (const juce::String& orderString, std::array<int, qv::numFxNodes>& order);
    /** The order parseFxOrder accepts, written one way only: "TB:" and the seven ids, single blanks.
        Empty for a text it refuses. */
    static juce::String canonicalFxOrder (const juce::String& orderString);

    // Audio thread: takes an order set since the last block over into the chain's processOrder.
    // Returns true when a new order was taken over.
    bool takeOverPendingFxOrder() noexcept;
    bool isFxOrderPending() const noexcept { return pendingFxOrder.isPending(); }

    //==============================================================================================
    QvProcChain effectChain;
    bool fxWasActive = false;                    // audio thread only
    // The effect-bypass ramp, aiming at 1 - out_fxbyp; its target may be set on any thread.
    QvNodeRamp fxWetRamp { 1.0f };
    juce::Value fxOrderValue;
    std::array<juce::StringArray, qv::numFxNodes> fxParamIds;

private:
    // The order travels packed into one word, four bits a position, so that the audio thread can
    // never take half of one order and half of the next.
    static juce::uint32 packOrder (const std::array<int, qv::numFxNodes>& order) noexcept;
    QvLatestValue<juce::uint32> pendingFxOrder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qvFxMainEngine)
};
