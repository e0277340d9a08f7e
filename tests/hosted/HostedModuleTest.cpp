#include "core/QvParamTable.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "presets/QvPresetArchive.h"
#include "harness/DamagedSamples.h"
#include "harness/HostSimulator.h"
#include "harness/MessagePump.h"
#include "harness/ProcessorRig.h"
#include "harness/ToneSliceSteps.h"
#include "harness/WavFixtures.h"
#include "ModuleLoader.h"
#include "ModuleSession.h"
#include "QvDrumLoop.h"
#include "QvPluginChunk.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The built modules, loaded the way a host loads them: through JUCE's VST3 and VST2 hosting, by path.
namespace
{
enum class IdScheme
{
    hashedStringId,  // VST3: the wrapper hashes the table's string ID into the 31-bit ParamID
    index            // VST2 addresses parameters by index only
};

struct ModuleCase
{
    const char* label;
    const char* formatName;   // juce::AudioPluginFormat::getName()
    const char* pathVariable; // set by the test build to the freshly built module
    const char* version;
    const char* category;
    int nameLength;           // the wrapper cuts names to this many characters
    IdScheme ids;
    bool reportsDefaults;     // VST2 hosting knows no defaults without a .vstxml file
    int wrapperParameters;    // parameters the wrapper appends after the instrument's own
    int uniqueId;             // VST2 hosts file saved songs under the plug-in code; 0: derived from a class ID
};

const ModuleCase moduleCases[] = {
    { "Vst3", "VST3", "QV_VST3_PATH", "1.5.1",   "Instrument|Sampler", 128, IdScheme::hashedStringId, true,  1, 0 },
    // VST2 hosting reads the packed version number and always prints four parts.
    { "Vst2", "VST",  "QV_VST2_PATH", "1.5.1.0", "Synth",              32,  IdScheme::index,          false, 0, 0x51763334 /* Qv34 */ },
};

void PrintTo (const ModuleCase& moduleCase, std::ostream* os)
{
    *os << moduleCase.label;
}

juce::String expectedParameterId (IdScheme scheme, const juce::String& tableId, int index)
{
    if (scheme == IdScheme::index)
        return juce::String (index);

    // As the VST3 wrapper does it, top bit cleared for hosts that mishandle negative IDs.
    return juce::String ((juce::uint32) tableId.hashCode() & 0x7fffffffu);
}

std::vector<float> parameterValues (juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* p : processor.getParameters())
        values.push_back (p->getValue());

    return values;
}

/** The tone slices' steps as the instrument itself saves them, naming `sample`. */
juce::XmlElement toneSliceState (const juce::File& sample)
{
    qvtest::ProcessorRig source (qvtest::ToneSliceSteps::sampleRate, 512, 120.0);
    qvtest::ToneSliceSteps::configure (source);
    auto state = source.processor().createStateXml();
    state.setAttribute ("samplepath", sample.getFullPathName());
    return state;
}

class HostedModuleTest : public ::testing::TestWithParam<ModuleCase>
{
public:
    static void TearDownTestSuite()
    {
        anchors().clear();
        loader().reset();
    }

protected:
    /** A new instance of the module under test, or nullptr after reporting why not. The first call
        per format also creates an anchor instance that lives until the suite ends: a VST2 module is
        unloaded with its last instance, and each test should not load it afresh. */
    std::unique_ptr<juce::AudioPluginInstance> createInstance (double sampleRate = 48000.0, int blockSize = 512)
    {
        const auto& moduleCase = GetParam();
        juce::String error;
        const auto module = qvtest::ModuleLoader::findModule (moduleCase.pathVariable, error);

        if (module == juce::File())
        {
            ADD_FAILURE() << error;
            return nullptr;
        }

        auto& anchor = anchors()[moduleCase.formatName];

        if (anchor == nullptr)
        {
            anchor = load (module, sampleRate, blockSize);

            if (anchor == nullptr)
                return nullptr;
        }

        return load (module, sampleRate, blockSize);
    }

private:
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& module, double sampleRate, int blockSize)
    {
        auto& modules = loader();

        if (modules == nullptr)
            modules = std::make_unique<qvtest::ModuleLoader>();

        juce::String error;
        auto instance = modules->load (GetParam().formatName, module, sampleRate, blockSize, error);

        if (instance == nullptr)
            ADD_FAILURE() << error;

        return instance;
    }

    static std::unique_ptr<qvtest::ModuleLoader>& loader()
    {
        static std::unique_ptr<qvtest::ModuleLoader> modules;
        return modules;
    }

    static std::map<juce::String, std::unique_ptr<juce::AudioPluginInstance>>& anchors()
    {
        static std::map<juce::String, std::unique_ptr<juce::AudioPluginInstance>> loaded;
        return loaded;
    }
};
} // namespace

TEST (ModulePaths, EnvironmentNamesTheBuiltModules)
{
    const auto* vst3 = std::getenv ("QV_VST3_PATH");
    const auto* vst2 = std::getenv ("QV_VST2_PATH");

    if (vst3 == nullptr && vst2 == nullptr)
        GTEST_SKIP() << "module paths are set by ctest; run through ctest to check them";

    ASSERT_NE (vst3, nullptr);
    ASSERT_NE (vst2, nullptr);
    EXPECT_TRUE (juce::File (vst3).isDirectory()) << vst3;
    EXPECT_TRUE (juce::File (vst3).hasFileExtension ("vst3")) << vst3;
    EXPECT_TRUE (juce::File (vst2).existsAsFile()) << vst2;
    EXPECT_TRUE (juce::File (vst2).hasFileExtension ("so")) << vst2;
}

TEST_P (HostedModuleTest, DescribesItselfAsTheStereoInstrument)
{
    const auto& moduleCase = GetParam();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    const auto description = instance->getPluginDescription();
    EXPECT_EQ (description.pluginFormatName, moduleCase.formatName);
    EXPECT_EQ (description.name, "QV-Trenzo");
    EXPECT_EQ (instance->getName(), "QV-Trenzo");
    EXPECT_EQ (description.manufacturerName, "Quorvane");
    EXPECT_EQ (description.version, moduleCase.version);
    EXPECT_EQ (description.category, moduleCase.category);
    EXPECT_TRUE (description.isInstrument);

    if (moduleCase.uniqueId != 0)
    {
        EXPECT_EQ (description.uniqueId, moduleCase.uniqueId);
    }

    EXPECT_TRUE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());

    EXPECT_EQ (instance->getBusCount (true), 0);
    EXPECT_EQ (instance->getTotalNumInputChannels(), 0);
    EXPECT_EQ (description.numInputChannels, 0);

    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (instance->getTotalNumOutputChannels(), 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST_P (HostedModuleTest, ExposesTheParameterTableInOrder)
{
    const auto& moduleCase = GetParam();
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    const QvParamTable table;
    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), QvParamTable::numParameters + moduleCase.wrapperParameters)
        << "the instrument's parameters plus the wrapper's own, and no MIDI CC stand-ins";

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        SCOPED_TRACE ("parameter " + juce::String (i) + " " + table.getId (i));
        auto* parameter = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getName (1024), table.getName (i).substring (0, moduleCase.nameLength));
        EXPECT_EQ (parameter->getParameterID(), expectedParameterId (moduleCase.ids, table.getId (i), i));

        const auto expectedDefault = table.getRange (i).convertTo0to1 (table.getDefault (i));

        if (moduleCase.reportsDefaults)
        {
            EXPECT_NEAR (parameter->getDefaultValue(), expectedDefault, 1.0e-6f);
        }

        // A fresh instance stands at its defaults, whatever the format reports about them.
        EXPECT_NEAR (parameter->getValue(), expectedDefault, 1.0e-6f);
    }

    if (moduleCase.wrapperParameters == 1)
    {
        EXPECT_EQ (parameters.getLast(), instance->getBypassParameter());
    }
}

TEST_P (HostedModuleTest, RendersFiniteAudioFromNotesWhileTheTransportMoves)
{
    constexpr double sampleRate = 48000.0;
    constexpr int maxBlockSize = 512;
    auto instance = createInstance (sampleRate, maxBlockSize);
    ASSERT_NE (instance, nullptr);

    qvtest::HostSimulator host (*instance);
    host.prepare (sampleRate, maxBlockSize);
    host.setBlockSizes ({ 512, 1, 333, 64, 511, 2 });

    auto& transport = host.getPlayHead();
    transport.setBpm (120.0);

    // At 120 bpm one bar is 96000 samples.
    struct Segment
    {
        const char* what;
        int numSamples;
        bool playing;
        double jumpToPpq; // negative: no relocation
        bool looping;
    };

    const Segment segments[] = {
        { "playing from bar 1",         96000, true,  -1.0, false },
        { "stopped",                     9600, false, -1.0, false },
        { "relocated to bar 3",         48000, true,   8.0, false },
        { "looping over the first bar", 192000, true,  0.0, true },
        { "played on after the loop",   24000, true,  -1.0, false },
    };

    transport.setLoopPpq (0.0, 4.0);

    for (const auto& segment : segments)
    {
        SCOPED_TRACE (segment.what);

        transport.setPlaying (segment.playing);
        transport.setLooping (segment.looping);

        if (segment.jumpToPpq >= 0.0)
            transport.setPositionPpq (segment.jumpToPpq);

        // Notes across block boundaries, a chord, and a note off that never had its note on.
        juce::MidiBuffer notes;
        notes.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        notes.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 511);
        notes.addEvent (juce::MidiMessage::noteOn (1, 67, (juce::uint8) 127), 512);
        notes.addEvent (juce::MidiMessage::noteOff (1, 72), 700);
        notes.addEvent (juce::MidiMessage::noteOff (1, 60), segment.numSamples / 2);
        notes.addEvent (juce::MidiMessage::noteOff (1, 64), segment.numSamples / 2 + 1);
        notes.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 64), segment.numSamples - 1);

        const auto output = host.render (segment.numSamples, notes);

        ASSERT_EQ (output.getNumChannels(), 2);
        ASSERT_EQ (output.getNumSamples(), segment.numSamples);
        EXPECT_EQ (qvtest::countNonFinite (output), 0);
    }
}

TEST_P (HostedModuleTest, TakesBackTheStateItSaved)
{
    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);

    // Move a spread of the instrument's own parameters away from their defaults first.
    const auto& parameters = instance->getParameters();
    for (int i = 0; i < QvParamTable::numParameters; i += 7)
        if (i != QvParamTable::patternSnapIndex)
            parameters[i]->setValueNotifyingHost (std::fmod (0.31f + 0.17f * (float) i, 1.0f));

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    // A host's cached values are what it last sent; what the instrument holds comes back on restore.
    instance->setStateInformation (saved.getData(), (int) saved.getSize());
    const auto valuesBefore = parameterValues (*instance);

    auto restored = createInstance();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (parameterValues (*restored), valuesBefore);

    // Restoring a state and saving again must give the same bytes, or every save drifts.
    juce::MemoryBlock savedAgain;
    restored->getStateInformation (savedAgain);
    EXPECT_EQ (savedAgain, saved);
}


TEST_P (HostedModuleTest, PlaysTheSlicesOfALoadedSampleOnTheStepGrid)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512, stepSamples = 6000, clickIntoSlice = 500, outputLatency = 48;

    // One click per slice, a little after each slice's start so that the voice's fade-in has ended.
    qvtest::WavFixtures fixtures;
    juce::AudioBuffer<float> clicks (1, 16 * stepSamples);
    clicks.clear();
    for (int k = 0; k < 16; ++k)
        clicks.setSample (0, k * stepSamples + clickIntoSlice + 500, 1.0f);
    const auto sample = fixtures.writeBuffer ("clicks", clicks, rate, 32);

    juce::XmlElement state ("QVTRENZO");
    state.setAttribute ("samplepath", sample.getFullPathName());
    for (int n = 1; n <= 32; ++n)
        state.setAttribute ("slice" + juce::String (n), n <= 16 ? ((n - 1) * stepSamples + 500) / (16.0 * stepSamples) : -1.0);
    state.setAttribute ("sliceEnd", 1.0);
    for (int step = 1; step <= 16; ++step)
        state.setAttribute ("grid_slicestep" + juce::String (step), step - 1);

    auto instance = createInstance (rate, blockSize);
    ASSERT_NE (instance, nullptr);
    qvtest::ModuleSession session (*instance, rate, blockSize);
    ASSERT_TRUE (session.restore (state));
    session.settle();
    const auto output = session.play (16 * stepSamples);

    // Each click sounds at the same distance from its step's start: its place in the slice, the
    // output stage's look-ahead, and the voice's short run-up before the slice (under 64 samples).
    std::vector<int> offsets;

    for (int k = 0; k < 16; ++k)
    {
        int loudest = k * stepSamples;
        for (int i = k * stepSamples; i < (k + 1) * stepSamples; ++i)
            if (std::abs (output.getSample (0, i)) > std::abs (output.getSample (0, loudest)))
                loudest = i;

        EXPECT_GT (std::abs (output.getSample (0, loudest)), 0.5f) << "step " << k;
        offsets.push_back (loudest - k * stepSamples);
    }

    EXPECT_GE (offsets[0], clickIntoSlice + outputLatency);
    EXPECT_LT (offsets[0], clickIntoSlice + outputLatency + 64);

    for (int k = 1; k < 16; ++k)
        EXPECT_NEAR (offsets[(size_t) k], offsets[0], 1) << "step " << k;
}

TEST_P (HostedModuleTest, PlaysEveryStepOnItsSampleInLongBlocks)
{
    // Long blocks hold two or three step starts and figure hits each; a VST2 host may also hand
    // over more than it prepared for.
    using qvtest::ToneSliceSteps;
    constexpr double rate = ToneSliceSteps::sampleRate, bpm = 120.0;
    constexpr int numSteps = 40;
    const struct { int block, prepared; } cases[] = { { 8192, 8192 }, { 16384, 16384 }, { 16384, 4096 } };

    qvtest::WavFixtures fixtures;
    const auto sample = fixtures.writeBuffer ("tones", ToneSliceSteps::makeSample(), rate, 32);

    const auto state = toneSliceState (sample);

    const auto expected = ToneSliceSteps::expected (bpm, numSteps);
    const auto length = (int) std::ceil (numSteps * rate * 15.0 / bpm / 0.999999) - 1;

    for (const auto& c : cases)
    {
        // VST3 allows no block beyond the prepared size: its wrapper's own buffers hold only that much.
        if (c.block > c.prepared && juce::String (GetParam().formatName) == "VST3")
            continue;

        SCOPED_TRACE ("blocks of " + std::to_string (c.block) + ", prepared for " + std::to_string (c.prepared));
        auto instance = createInstance (rate, c.prepared);
        ASSERT_NE (instance, nullptr);
        qvtest::ModuleSession session (*instance, rate, c.block, c.prepared);
        ASSERT_TRUE (session.restore (state));
        session.settle();

        EXPECT_EQ (ToneSliceSteps::mismatches (expected, ToneSliceSteps::heard (session.play (length))), "");
    }
}

TEST_P (HostedModuleTest, GivesTheOnsetsOfTheOneSampleRenderInAnyBlocks)
{
    // The same steps played one sample at a time and in blocks that change from one to the next,
    // up to 20000 samples; a VST2 host may also prepare for less than it hands over.
    using qvtest::ToneSliceSteps;
    constexpr double rate = ToneSliceSteps::sampleRate;
    constexpr int length = (int) (3.0 * rate), longest = 20000;
    const struct { int size, seed, prepared; } cases[] = { { 8192, 0, 8192 }, { longest, 1, longest }, { longest, 2, longest },
                                                         { longest, 3, 4096 } };

    qvtest::WavFixtures fixtures;
    const auto sample = fixtures.writeBuffer ("tones", ToneSliceSteps::makeSample(), rate, 32);

    const auto state = toneSliceState (sample);

    const auto render = [&] (int prepared, const std::vector<int>& blocks)
    {
        auto instance = createInstance (rate, prepared);
        EXPECT_NE (instance, nullptr);
        if (instance == nullptr)
            return juce::AudioBuffer<float>();

        qvtest::ModuleSession session (*instance, rate, *std::max_element (blocks.begin(), blocks.end()), prepared);
        EXPECT_TRUE (session.restore (state));
        session.settle();
        return session.play (length, blocks);
    };

    const auto reference = ToneSliceSteps::heard (render (512, { 1 }));
    ASSERT_GT (reference.size(), 10u);

    for (const auto& c : cases)
    {
        // VST3 allows no block beyond the prepared size: its wrapper's own buffers hold only that much.
        if (c.size > c.prepared && juce::String (GetParam().formatName) == "VST3")
            continue;

        SCOPED_TRACE ("blocks up to " + std::to_string (c.size) + ", seed " + std::to_string (c.seed) + ", prepared for "
                      + std::to_string (c.prepared));
        const auto output = render (c.prepared, ToneSliceSteps::blocks (length, c.size, c.seed));
        EXPECT_EQ (ToneSliceSteps::differences (reference, ToneSliceSteps::heard (output)), "");
    }
}

TEST_P (HostedModuleTest, DamagedSamplesInTheDemoStatePlayFiniteAudio)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512, twoBars = 192000, timeoutMs = qvtest::MessagePump::eventBoundMs;
    const auto peakOf = [] (const juce::AudioBuffer<float>& b) { return b.getMagnitude (0, b.getNumSamples()); };

    qvtest::WavFixtures fixtures;
    const QvDrumLoop demo (rate, 120.0);
    std::unique_ptr<juce::AudioPluginInstance> instance, lastWithTone;
    std::unique_ptr<qvtest::ModuleSession> session, lastSession;

    for (const auto& sample : qvtest::DamagedSamples::write (fixtures))
    {
        SCOPED_TRACE (sample.name);

        if (sample.hasTone)
        {
            lastSession.reset();
            lastWithTone.reset();
            instance = createInstance (rate, blockSize);
            ASSERT_NE (instance, nullptr);
            session = std::make_unique<qvtest::ModuleSession> (*instance, rate, blockSize);
            ASSERT_TRUE (session->restore (demo.makeState (sample.file)));

            // The loaded sample is heard: the tone that is left in it.
            ASSERT_TRUE (session->playUntil ([&] (const auto& b) { return peakOf (b) > 0.05f; }, timeoutMs));
        }
        else
        {
            // Nothing of the tone is left: taken over by an instance that played a tone, it goes
            // quiet for a whole bar (the steps' own gaps are shorter).
            ASSERT_NE (lastSession, nullptr);
            ASSERT_TRUE (lastSession->restore (demo.makeState (sample.file)));
            int quietSamples = 0;
            ASSERT_TRUE (lastSession->playUntil ([&] (const auto& b)
            {
                quietSamples = peakOf (b) < 1.0e-4f ? quietSamples + b.getNumSamples() : 0;
                return quietSamples >= twoBars / 2;
            }, timeoutMs));
            session = std::move (lastSession);
            instance = std::move (lastWithTone);
        }

        const auto output = session->play (twoBars);
        EXPECT_EQ (qvtest::countNonFinite (output), 0);
        EXPECT_LE (peakOf (output), 1.0f) << "the demo's limiter holds it";

        if (! sample.hasTone)
        {
            EXPECT_LT (peakOf (output), 1.0e-3f);
        }

        lastSession = std::move (session);
        lastWithTone = std::move (instance);
    }
}

TEST_P (HostedModuleTest, RestoresAPresetArchiveEntryWithItsParameters)
{
    // A preset saved by an in-process instance, read back through the archive reader.
    QvtrenzoAudioProcessor source;
    const auto& table = source.getParamTable();
    for (int i = 0; i < QvParamTable::numParameters; i += 5)
        if (i != QvParamTable::patternSnapIndex)
            source.setParameterByIndex (i, table.getRange (i).convertFrom0to1 (std::fmod (0.23f + 0.11f * (float) i, 1.0f)));
    source.presetNameValue = "Kit";

    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("hosted", "");
    const auto archive = folder.getChildFile ("Kit.zip");
    ASSERT_TRUE (QvPresetArchive::write (source.createStateXml(), archive, "Kit.qvpreset"));
    const auto element = QvPresetArchive::read (archive);
    folder.deleteRecursively();
    ASSERT_NE (element, nullptr);

    juce::MemoryBlock chunk;
    juce::AudioProcessor::copyXmlToBinary (*element, chunk);

    auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (QvPluginChunk::write (*instance, chunk));

    const auto& hosted = instance->getParameters();
    const auto& own = source.getParameters();
    ASSERT_GE (hosted.size(), QvParamTable::numParameters);
    for (int i = 0; i < QvParamTable::numParameters; ++i)
        EXPECT_NEAR (hosted[i]->getValue(), own[i]->getValue(), 1.0e-6f) << "parameter " << i;

    const auto back = QvPluginChunk::read (*instance);
    const auto restored = juce::AudioProcessor::getXmlFromBinary (back.getData(), (int) back.getSize());
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("presetName"), "Kit");
}

INSTANTIATE_TEST_SUITE_P (Modules, HostedModuleTest, ::testing::ValuesIn (moduleCases),
                          [] (const ::testing::TestParamInfo<ModuleCase>& testCase) { return std::string (testCase.param.label); });
