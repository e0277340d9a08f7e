#include "core/QvParamTable.h"
#include "harness/MessagePump.h"
#include "harness/WavFixtures.h"
#include "ModuleLoader.h"
#include "QvPluginChunk.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Instances of the built modules, driven as a host drives them from a thread that is not the
// plug-in's message thread: many rounds of parameter changes with state restores in between (some
// naming a broken, a missing or a large sample file, so loads are in flight), one block, a message
// pump, then destruction. State calls from such a thread used to race the plug-in's own timers on
// the state tree and its undo manager; the damage showed at destruction as a crash or a hang.
// Meant for the sanitizer build, where a corrupted listener list or undo history is reported at
// once.
namespace
{
struct StressCase
{
    const char* label;
    const char* formatName;   // juce::AudioPluginFormat::getName()
    const char* pathVariable; // set by the test build to the freshly built module
};

const StressCase stressCases[] = {
    { "Vst3", "VST3", "QV_VST3_PATH" },
    { "Vst2", "VST",  "QV_VST2_PATH" },
};

void PrintTo (const StressCase& stressCase, std::ostream* os)
{
    *os << stressCase.label;
}

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int numInstances = 4;
constexpr int numRounds = 30;
constexpr int changesPerRound = 24;

const QvParamTable& table()
{
    static const QvParamTable instance;
    return instance;
}

/** A state chunk as the instrument writes it: the sample path and random values for a spread of
    parameters (the rest take their defaults, so a restore touches every one). */
juce::MemoryBlock makeChunk (const juce::String& samplePath, juce::Random& random)
{
    juce::XmlElement state ("QVTRENZO");
    state.setAttribute ("samplepath", samplePath);

    for (int i = random.nextInt (5); i < QvParamTable::numParameters; i += 1 + random.nextInt (8))
        state.setAttribute (table().getId (i), table().getRange (i).convertFrom0to1 (random.nextFloat()));

    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (state, chunk);
    return chunk;
}

/** What one host thread does with its instance; the test's own thread is the host's message thread. */
struct HostThreadWork
{
    HostThreadWork (juce::AudioPluginInstance& instanceToDrive, std::vector<juce::MemoryBlock> statesToRestore,
                    juce::MemoryBlock lastState, juce::int64 randomSeed)
        : instance (instanceToDrive), states (std::move (statesToRestore)), finalState (std::move (lastState)), seed (randomSeed)
    {
    }

    juce::AudioPluginInstance& instance;
    std::vector<juce::MemoryBlock> states;
    juce::MemoryBlock finalState;
    juce::int64 seed;

    std::atomic<bool> done { false };
    std::atomic<int> nonFiniteSamples { -1 };

    void run()
    {
        juce::Random random (seed);
        const auto& parameters = instance.getParameters();

        for (int round = 0; round < numRounds; ++round)
        {
            for (int change = 0; change < changesPerRound; ++change)
                parameters[random.nextInt (QvParamTable::numParameters)]->setValue (random.nextFloat());

            const auto& state = states[(size_t) random.nextInt ((int) states.size())];
            QvPluginChunk::write (instance, state);
        }

        QvPluginChunk::write (instance, finalState);

        juce::AudioBuffer<float> block (2, blockSize);
        block.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        instance.processBlock (block, midi);

        int nonFinite = 0;
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
            for (int i = 0; i < block.getNumSamples(); ++i)
                if (! std::isfinite (block.getSample (ch, i)))
                    ++nonFinite;

        nonFiniteSamples = nonFinite;
        done = true;
    }
};

class ModuleStress : public ::testing::TestWithParam<StressCase>
{
};
} // namespace

TEST_P (ModuleStress, InstancesSurviveHostThreadChangesAndRestoresUntilDestroyed)
{
    const auto& stressCase = GetParam();
    juce::String error;
    const auto module = qvtest::ModuleLoader::findModule (stressCase.pathVariable, error);
    ASSERT_TRUE (module.exists()) << error;

    qvtest::WavFixtures fixtures;
    const auto broken = fixtures.writeTruncated ("broken", 100);
    const auto missing = fixtures.getFolder().getChildFile ("missing.wav");
    const auto large = fixtures.writeNoise ("large", 30.0, 44100.0, 7, 2, 0.5f, 16);
    const auto small = fixtures.writeClickTrain ("small", 4410, 1.0, 44100.0);

    constexpr int pitchStep1 = QvParamTable::indexOfId ("grid_pitchstep1");
    constexpr float finalPitch = 61.0f;

    qvtest::ModuleLoader loader;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;
    std::vector<std::unique_ptr<HostThreadWork>> work;
    const auto baseSeed = juce::Time::currentTimeMillis();

    for (int n = 0; n < numInstances; ++n)
    {
        auto instance = loader.load (stressCase.formatName, module, sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << error;
        instance->setPlayConfigDetails (0, 2, sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);

        const auto seed = baseSeed + n;
        juce::Random random (seed);
        std::vector<juce::MemoryBlock> states;

        for (const auto& sample : { broken, missing, large, small, juce::File() })
            states.push_back (makeChunk (sample.getFullPathName(), random));

        juce::XmlElement finalState ("QVTRENZO");
        finalState.setAttribute ("samplepath", large.getFullPathName());
        finalState.setAttribute (table().getId (pitchStep1), finalPitch);
        juce::MemoryBlock finalChunk;
        juce::AudioProcessor::copyXmlToBinary (finalState, finalChunk);

        work.push_back (std::make_unique<HostThreadWork> (*instance, std::move (states), std::move (finalChunk), seed));
        instances.push_back (std::move (instance));
    }

    SCOPED_TRACE ("random seeds from " + juce::String (baseSeed));

    std::vector<std::thread> hostThreads;
    for (auto& w : work)
        hostThreads.emplace_back ([&w] { w->run(); });

    // The host's message thread goes on meanwhile; JUCE's VST3 hosting needs it for its state calls.
    const auto allDone = [&work]
    {
        for (auto& w : work)
            if (! w->done)
                return false;
        return true;
    };

    const bool finished = qvtest::MessagePump::pumpUntil (allDone, 120000);

    for (auto& t : hostThreads)
        t.join();

    ASSERT_TRUE (finished) << "a host thread did not return";

    // A restore queued while the message thread was busy is applied before a save answers.
    qvtest::MessagePump::dispatchPending();

    for (size_t n = 0; n < instances.size(); ++n)
    {
        SCOPED_TRACE ("instance " + juce::String ((int) n));
        EXPECT_EQ (work[n]->nonFiniteSamples.load(), 0);

        // The last restore is the one that counts, however the others interleaved.
        const auto chunk = QvPluginChunk::read (*instances[n]);
        const auto state = juce::AudioProcessor::getXmlFromBinary (chunk.getData(), (int) chunk.getSize());
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getStringAttribute ("samplepath"), large.getFullPathName());
        EXPECT_FLOAT_EQ ((float) state->getDoubleAttribute (table().getId (pitchStep1)), finalPitch);
    }

    // Destroyed while the large sample may still be loading.
    instances.clear();
}

INSTANTIATE_TEST_SUITE_P (Modules, ModuleStress, ::testing::ValuesIn (stressCases),
                          [] (const ::testing::TestParamInfo<StressCase>& testCase) { return std::string (testCase.param.label); });
