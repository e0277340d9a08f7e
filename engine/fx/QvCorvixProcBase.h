#pragma once

#include "engine/QvInternalProcessor.h"
#include <juce_dsp/juce_dsp.h>

// Base of the seven effect nodes and of the output stage: a juce::AudioProcessor that
// the host never sees. The chain (or the processor, for the output stage) owns it and drives it
// through the virtual operations below.
class QvCorvixProcBase : public QvInternalProcessor
{
public:
    QvCorvixProcBase();
    explicit QvCorvixProcBase (const juce::String& name);
    ~QvCorvixProcBase() override;

    const juce::String getName() const override { return nodeName; }

    //==============================================================================================
    // New virtual operations, in slot order. processContext runs processAudioBlock on the context's
    // output block unless a node gives it a form of its own.
    virtual void processContext (const juce::dsp::ProcessContextReplacing<float>& context);
    virtual void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi);
    /** A change of the node parameter at `parameterIndex` (the order the node added them in); an index
        the node doesn't have is ignored. Runs on the audio thread under host automation. */
    virtual void nodeParameterChanged (int parameterIndex, float value);
    virtual void setTempo (float bpm);
    virtual void clearTails();

    /** The index of a node parameter ID, or -1. A string search: for setting up and for tests, never
        on the audio thread. */
    virtual int nodeParameterIndexOf (const juce::String& parameterId) const;
    /** nodeParameterChanged for a parameter named by its ID; -1 reaches no parameter. */
    void setNodeParameterById (const juce::String& parameterId, float value);

    //==============================================================================================
    double nodeSampleRate = 10000.0;
    int nodeBlockSize = 512;
    int nodeNumChannels = 2;
    float nodeTempo = 120.0f;

protected:
    // For the nodes' prepareToPlay: stores the rate, raises nodeBlockSize (never lowers it) and reads
    // the channel count of the main output bus.
    void storePrepareDetails (double sampleRate, int maximumBlockSize);

    // Creates a FloatParameter owned by this node and adds it to the node's parameter list; its index
    // is the number of parameters added before it.
    void addNodeParameter (const juce::String& parameterId, const juce::String& name,
                           float minimum, float maximum, float defaultValue);

    // Steps of the nodes' short ramps: floor(rate x 0.0004), 17 at 44.1 kHz, 19 at 48 kHz.
    static int rampStepsFor (double sampleRate) noexcept;

    // Hands the block to process in pieces that the work buffers can hold: at most maxChannels
    // channels (further ones pass untouched) and maxSamples samples each. Nothing runs before the
    // buffers exist, so an unprepared node passes the signal.
    template <typename ProcessPiece>
    static void processInPieces (juce::dsp::AudioBlock<float>& block, int maxChannels, int maxSamples,
                                 ProcessPiece&& process)
    {
        if (maxChannels <= 0 || maxSamples <= 0)
            return;

        auto usable = block.getSubsetChannelBlock (0, juce::jmin (block.getNumChannels(), (size_t) maxChannels));
        const auto numSamples = usable.getNumSamples();

        for (size_t start = 0; start < numSamples; start += (size_t) maxSamples)
        {
            auto piece = usable.getSubBlock (start, juce::jmin ((size_t) maxSamples, numSamples - start));
            process (piece);
        }
    }

private:
    juce::String nodeName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCorvixProcBase)
};
