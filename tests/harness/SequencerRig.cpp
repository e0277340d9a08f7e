#include "SequencerRig.h"
#include "MessagePump.h"
#include "core/QvParamTable.h"

#include <stdexcept>

namespace qvtest
{
SequencerRig::SequencerRig (double sampleRate, int maxBlockSize, double bpm)
    : processorPtr (std::make_unique<QvtrenzoAudioProcessor>()),
      host (std::make_unique<HostSimulator> (*processorPtr))
{
    host->prepare (sampleRate, maxBlockSize);
    playHead().setBpm (bpm);

    // The engine stays silent, and its sequencer still, until a sound exists.
    const auto file = fixtures.writeSine ("slices", 220.0, 1.0, sampleRate);
    MessagePump::pumpUntil ([this] { return ! engine().isLoaderThreadRunning(); }, 3000);
    engine().loadSample (file.getFullPathName());

    if (! MessagePump::pumpUntil ([this] { host->render (host->getMaxBlockSize()); return engine().isSoundReady(); }, 3000))
        throw std::runtime_error ("the engine built no sound");

    playHead().setPlaying (true);
    blockBuffer.setSize (2, maxBlockSize);
    blockMidi.ensureSize (4096);
}

SequencerRig::~SequencerRig()
{
    host.reset();
    processorPtr.reset();
}

void SequencerRig::setParameter (const juce::String& id, float value)
{
    static const QvParamTable table;
    const auto index = table.indexOf (id);

    if (index < 0)
        throw std::invalid_argument ("no parameter " + id.toStdString());

    processorPtr->setParameterByIndex (index, value);
}

void SequencerRig::setParameterFamily (const juce::String& prefix, int count, float value)
{
    for (int n = 1; n <= count; ++n)
        setParameter (prefix + juce::String (n), value);
}

void SequencerRig::defineSlices (int count)
{
    auto& tree = processorPtr->slicePoints.tree;

    for (int n = 1; n <= count; ++n)
        tree.setProperty (SlicePointsState::sliceId (n), (double) (n - 1) / count, nullptr);

    tree.setProperty (SlicePointsState::sliceEndId, 1.0, nullptr);
}

void SequencerRig::setEverySlice (int slice)
{
    for (auto& record : bank().patterns)
        for (auto& s : record.slice)
            s = slice;
}

void SequencerRig::setBlockSizes (std::vector<int> sizes)
{
    for (auto size : sizes)
        if (size <= 0 || size > host->getMaxBlockSize())
            throw std::invalid_argument ("block size outside the prepared range");

    blockSizes = std::move (sizes);
    blockSizeIndex = 0;
}

void SequencerRig::play (juce::int64 numSamples, const juce::MidiBuffer& events, const BlockObserver& afterBlock)
{
    for (juce::int64 done = 0; done < numSamples;)
    {
        auto length = host->getMaxBlockSize();

        if (! blockSizes.empty())
        {
            length = blockSizes[blockSizeIndex];
            blockSizeIndex = (blockSizeIndex + 1) % blockSizes.size();
        }

        length = (int) juce::jmin ((juce::int64) length, numSamples - done);

        juce::AudioBuffer<float> block (blockBuffer.getArrayOfWritePointers(), blockBuffer.getNumChannels(), length);
        block.clear();
        blockMidi.clear();
        blockMidi.addEvents (events, (int) done, length, (int) -done);

        const auto blockStart = position;
        host->processOneBlock (block, blockMidi);
        log.append (engine().getNoteEvents(), blockStart);
        position += length;
        done += length;

        if (afterBlock)
            afterBlock (blockStart, length);
    }
}
} // namespace qvtest
