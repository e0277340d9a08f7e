#include "engine/fx/QvProcChain.h"

#include "engine/fx/dsp/QvRampLength.h"

#include <cmath>

QvProcChain::QvProcChain()
{
    for (int i = 0; i < qv::numFxNodes; ++i)
    {
        const auto n = static_cast<size_t> (i);
        needsReset[n].raise();
    }
}

QvProcChain::~QvProcChain()
{
    nodes.clear();
}

//==================================================================================================
void QvProcChain::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    for (auto& ramp : nodeRamps)
        ramp.prepare (QvRampLength::switchSteps (sampleRate)); // a moving ramp lands on its target

    nodeInput.setSize (juce::jmax (2, getMainBusNumOutputChannels()), juce::jmax (1, maximumExpectedSamplesPerBlock));
    nodeInput.clear();
    rampWeights.calloc ((size_t) nodeInput.getNumSamples());

    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            processor->prepareToPlay (sampleRate, maximumExpectedSamplesPerBlock);
}

void QvProcChain::releaseResources()
{
    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            processor->releaseResources();
}

double QvProcChain::getTailLengthSeconds() const
{
    double tail = 0.0;

    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            tail = juce::jmax (tail, processor->getTailLengthSeconds());

    return tail;
}

void QvProcChain::reset()
{
    // Reached from the audio thread, so it takes no lock: the node array is only written while the
    // engine is built, before anything processes.
    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            processor->reset();
}

void QvProcChain::setNonRealtime (bool isNonRealtime) noexcept
{
    const juce::ScopedLock sl (getCallbackLock());
    juce::AudioProcessor::setNonRealtime (isNonRealtime);

    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            processor->reset();
}

void QvProcChain::setPlayHead (juce::AudioPlayHead* newPlayHead)
{
    const juce::ScopedLock sl (getCallbackLock());
    juce::AudioProcessor::setPlayHead (newPlayHead);

    for (auto* node : nodes)
        if (auto* processor = node->getProcessor())
            processor->setPlayHead (newPlayHead);
}

//==================================================================================================
QvProcChain::Node::Ptr QvProcChain::addNode (QvCorvixProcBase* node)
{
    Node::Ptr holder (new Node (node));

    auto newNodes = nodes;
    newNodes.add (holder);

    {
        const juce::ScopedLock sl (getCallbackLock());
        nodes.swapWith (newNodes);
    }

    return holder;
}

int QvProcChain::getNumNodes() const noexcept
{
    return nodes.size();
}

QvCorvixProcBase* QvProcChain::getNode (int index) const noexcept
{
    if (auto* holder = nodes.getObjectPointer (index))
        return holder->getProcessor();

    return nullptr;
}

void QvProcChain::setNodeParameter (int node, int parameterIndex, float value)
{
    auto* processor = getNode (node);

    if (processor == nullptr)
        return;

    const auto& parameters = processor->getParameters();

    // A node's parameters have no listeners: setValue reaches the node itself, without the listener
    // lock that notifying would take on the audio thread, where host automation arrives.
    if (juce::isPositiveAndBelow (parameterIndex, parameters.size()))
        parameters.getUnchecked (parameterIndex)->setValue (value);
}

void QvProcChain::setNodeRampTarget (int node, float target)
{
    if (! juce::isPositiveAndBelow (node, qv::numFxNodes))
        return;

    const auto n = static_cast<size_t> (node);
    nodeRamps[n].setTargetValue (target);
    needsReset[n].raise();
}

void QvProcChain::takeOverRampTargets() noexcept
{
    for (auto& ramp : nodeRamps)
        ramp.takeOverTarget();
}

void QvProcChain::processEffects (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi,
                                  double tempo, bool restart)
{
    takeOverRampTargets();

    // 1. Tempo goes to the delay node only. A host without a tempo reports 0 (during loading and
    // preparing, too); passing that on would throw a synced delay to its 1 s limit and glide back,
    // so only a real tempo counts and the last one stays otherwise.
    if (tempo > 0.0 && std::isfinite (tempo) && ! (tempo == lastTempo))
    {
        lastTempo = tempo;

        if (auto* delay = getNode (fxNodeDelay))
            delay->setTempo (static_cast<float> (tempo));
    }

    // 2. Restart clears the tails of comb, delay and reverb, also while they are off.
    if (restart)
        for (auto index : { fxNodeComb, fxNodeDelay, fxNodeReverb })
            if (auto* node = getNode (index))
                node->clearTails();

    // 3. The positions in the user's order. A block longer than prepared goes in prepared pieces.
    const auto capacity = (size_t) nodeInput.getNumSamples();
    const auto numSamples = block.getNumSamples();

    if (capacity == 0 || numSamples <= capacity)
    {
        processPositions (block, midi);
        return;
    }

    for (size_t start = 0; start < numSamples; start += capacity)
    {
        auto piece = block.getSubBlock (start, juce::jmin (capacity, numSamples - start));
        processPositions (piece, midi);
    }
}

void QvProcChain::processPositions (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer& midi) noexcept
{
    const auto count = juce::jmin (nodes.size(), qv::numFxNodes);

    for (int i = 0; i < count; ++i)
    {
        const auto n = processOrder[static_cast<size_t> (i)];

        if (! juce::isPositiveAndBelow (n, count))
            continue;

        auto& ramp = nodeRamps[static_cast<size_t> (n)];
        auto* node = getNode (n);

        // The value drawn for the decision is not applied to any sample.
        const auto g = ramp.getNextValue();

        if (g > 0.0f)
        {
            if (node == nullptr)
                continue;

            if (ramp.isMoving() || ramp.getTargetValue() != 1.0f)
                crossfadeNode (*node, ramp.get(), block, midi);
            else
                node->processAudioBlock (block, midi);
        }
        else if (needsReset[static_cast<size_t> (n)].take())
        {
            if (node != nullptr)
                node->reset();
        }
    }
}

void QvProcChain::crossfadeNode (QvCorvixProcBase& node, Ramp& ramp, juce::dsp::AudioBlock<float>& block,
                                 juce::MidiBuffer& midi) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) nodeInput.getNumChannels());

    // Unprepared there is nowhere to keep the input; the ramps have no length then and rest at
    // 0 or 1, so this only meets a target between the two.
    if (numSamples > (size_t) nodeInput.getNumSamples())
    {
        node.processAudioBlock (block, midi);
        return;
    }

    juce::dsp::AudioBlock<float> input (nodeInput);
    input = input.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    input.copyFrom (block.getSubsetChannelBlock (0, numChannels));

    const auto moving = ramp.isSmoothing();
    const auto steady = ramp.getTargetValue();
    auto* weights = rampWeights.get();

    for (size_t k = 0; k < numSamples; ++k)
        weights[k] = moving ? ramp.getNextValue() : steady;

    if (moving && ramp.getTargetValue() > 0.0f)
    {
        // Switching on: the node's input fades in, so that delay lines and filters fill from
        // silence rather than starting with a step, while the untouched input makes up the rest.
        for (size_t c = 0; c < block.getNumChannels(); ++c)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (c), weights, (int) numSamples);

        node.processAudioBlock (block, midi);

        for (size_t c = 0; c < numChannels; ++c)
        {
            auto* out = block.getChannelPointer (c);
            const auto* in = input.getChannelPointer (c);

            for (size_t k = 0; k < numSamples; ++k)
                out[k] += (1.0f - weights[k]) * in[k];
        }
    }
    else
    {
        // Switching off: the node's output, tails included, fades into its input.
        node.processAudioBlock (block, midi);

        for (size_t c = 0; c < numChannels; ++c)
        {
            auto* out = block.getChannelPointer (c);
            const auto* in = input.getChannelPointer (c);

            for (size_t k = 0; k < numSamples; ++k)
                out[k] = (1.0f - weights[k]) * in[k] + weights[k] * out[k];
        }
    }
}
