#pragma once

#include <array>
#include <atomic>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/QvConstants.h"
#include "engine/QvInternalProcessor.h"
#include "engine/fx/dsp/QvNodeRamp.h"
#include "engine/fx/QvCorvixProcBase.h"
#include "engine/rt/QvChangeFlag.h"

// The effect nodes in creation order; an id in the effect order string is index + 1.
enum FxNodeIndex : int
{
    fxNodeEQ = 0,
    fxNodeComp,
    fxNodeLofi,
    fxNodeDrive,
    fxNodeComb,
    fxNodeDelay,
    fxNodeReverb
};

// The effect chain: owns the seven nodes, the order in which they run and one on/off
// ramp per node. Its audio entry point is processEffects, not processBlock. A switch crossfades
// between a node's input and its output, so the signal at that position never dips.
class QvProcChain : public QvInternalProcessor
{
public:
    // Reference-counted holder that owns one node and deletes it with its last reference.
    class Node : public juce::ReferenceCountedObject
    {
    public:
        using Ptr = juce::ReferenceCountedObjectPtr<Node>;

        explicit Node (QvCorvixProcBase* nodeToOwn) : processor (nodeToOwn) {}
        QvCorvixProcBase* getProcessor() const noexcept { return processor.get(); }

    private:
        std::unique_ptr<QvCorvixProcBase> processor;
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Node)
    };

    using Ramp = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    QvProcChain();
    ~QvProcChain() override;

    //==============================================================================================
    // juce::AudioProcessor overrides: each passes on to the nodes.
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    double getTailLengthSeconds() const override;
    void reset() override;
    void setNonRealtime (bool isNonRealtime) noexcept override;
    void setPlayHead (juce::AudioPlayHead* newPlayHead) override;

    //==============================================================================================
    // Own operations
    Node::Ptr addNode (QvCorvixProcBase* node);                          // takes ownership
    void setNodeParameter (int node, int parameterIndex, float value);   // any thread
    void setNodeRampTarget (int node, float target);                     // any thread
    void processEffects (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi,
                         double tempo, bool restart);                    // audio thread, no lock

    int getNumNodes() const noexcept;
    QvCorvixProcBase* getNode (int index) const noexcept;               // nullptr when out of range

    //==============================================================================================
    double lastTempo = 10.0;
    juce::ReferenceCountedArray<Node> nodes;
    std::array<int, qv::numFxNodes> processOrder { { 0, 1, 2, 3, 4, 5, 6 } };
    std::array<QvChangeFlag, qv::numFxNodes> needsReset;
    std::array<QvNodeRamp, qv::numFxNodes> nodeRamps;

private:
    // Ramp targets set on the parameter thread are taken over when the audio thread next draws from
    // the ramps (start of the next block, or prepare).
    void takeOverRampTargets() noexcept;

    // Runs every position of the order over a block that the crossfade buffer can hold.
    void processPositions (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) noexcept;

    // Runs a node whose ramp moves (or rests between 0 and 1), one ramp value g per sample. Rising,
    // the node takes g x input and (1 - g) x input is added to its output; falling, the output is
    // mixed with the input as (1 - g) x input + g x output.
    void crossfadeNode (QvCorvixProcBase& node, Ramp& ramp, juce::dsp::AudioBlock<float>& block,
                        juce::MidiBuffer& midi) noexcept;

    // A node's input while its ramp moves; sized in prepareToPlay.
    juce::AudioBuffer<float> nodeInput;
    juce::HeapBlock<float> rampWeights;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvProcChain)
};
