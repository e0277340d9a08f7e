#pragma once

#include <array>
#include <atomic>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/QvConstants.h"
#include "engine/fx/QvProcChain.h"

// Seven node indices written on the message thread and read on the audio thread: each entry is an
// atomic int, so the hand-over is free of data races, and the whole array converts to the chain's
// std::array<int, 7> (effectChain.processOrder = pendingFxOrder;).
struct FxOrderArray
{
    FxOrderArray() noexcept
    {
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i].store (static_cast<int> (i));
    }

    std::atomic<int>& operator[] (size_t index) noexcept             { return entries[index]; }
    const std::atomic<int>& operator[] (size_t index) const noexcept { return entries[index]; }
    static constexpr size_t size() noexcept                          { return qv::numFxNodes; }

    operator std::array<int, qv::numFxNodes>() const noexcept
    {
        std::array<int, qv::numFxNodes> copy {};

        for (size_t i = 0; i < entries.size(); ++i)
            copy[i] = entries[i].load (std::memory_order_relaxed);

        return copy;
    }

    std::array<std::atomic<int>, qv::numFxNodes> entries;
};

// The processor's effect-engine base: embeds the chain with its seven nodes, maps the
// fx_ parameter IDs onto node parameters, parses the effect order string and holds the pending
// order and the effect-bypass ramp that the processor's audio callback uses.
class qvFxMainEngine
{
public:
    qvFxMainEngine();
    virtual ~qvFxMainEngine();

    static constexpr const char* defaultFxOrder = qv::defaultFxOrder;

    // Every parameter change, with its plain value, on the thread that changed it.
    void fxParameterChanged (const juce::String& parameterId, float value);

    // Message thread: parses an effect order string into pendingFxOrder, stores it in fxOrderValue
    // and raises fxOrderChanged last. The string may come from stored state, so anything but "TB:"
    // followed by the ids 1 to 7, each once, is ignored whole: the order and fxOrderValue stay as
    // they are. Returns false in that case.
    bool setFxOrder (const juce::String& orderString);
    /** The node indices of an effect order string; false, leaving `order` alone, when it isn't one. */
    static bool parseFxOrder (const juce::String& orderString, std::array<int, qv::numFxNodes>& order);

    // Audio thread: when fxOrderChanged is set, clears it and copies pendingFxOrder into the chain's
    // processOrder. Returns true when a new order was taken over.
    bool takeOverPendingFxOrder() noexcept;

    // The effect-bypass ramp target (1 - out_fxbyp) crosses threads: setFxWetTarget may be called on
    // any thread; applyPendingFxWetTarget, on the audio thread before drawing from fxWetRamp, moves
    // the newest target into the ramp (JUCE's setTargetValue semantics).
    void setFxWetTarget (float target) noexcept;
    void applyPendingFxWetTarget() noexcept;

    //==============================================================================================
    QvProcChain effectChain;
    std::atomic<bool> fxOrderChanged { false };
    bool fxWasActive = false;                    // audio thread only
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> fxWetRamp { 1.0f };
    FxOrderArray pendingFxOrder;                 // 0 to 6 at construction
    juce::Value fxOrderValue;
    std::array<juce::StringArray, qv::numFxNodes> fxParamIds;

private:
    std::atomic<float> pendingFxWetTarget { 1.0f };
    std::atomic<bool> fxWetTargetPending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qvFxMainEngine)
};
