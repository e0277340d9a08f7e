/*
 * Tests the effect chain at two levels: a bare QvProcChain filled with counting probes, and a
 * whole qvFxMainEngine with its real nodes. The probe tests read counters and a shared run log to
 * pin when nodes run, reset, clear tails or get a tempo; the engine tests send parameters and
 * order strings by id and judge the audio or the chain's state. Order strings and on/off switches
 * are handed over first and take effect when a block is processed, so most tests set something,
 * run blocks, then look. Nodes are addressed by index 0 to 6 throughout, while order strings count
 * from 1.
 */
#include "FxNodeTestSupport.h"

#include "engine/fx/QvFxNode_Delay.h"
#include "engine/fx/QvProcChain.h"
#include "engine/fx/qvFxMainEngine.h"
#include "harness/AllocationCounter.h"
#include "harness/WavFixtures.h"

#include <limits>

using namespace qvfxtest;

namespace
{
using Order = std::array<int, qv::numFxNodes>;

// Stands in for a node: counts what the chain asks of it and, when it runs, logs its index, keeps
// the first sample it was ever given and scales the block by its gain.
struct ProbeNode : public QvCorvixProcBase
{
    // One log is shared by the probes of a chain, so the sequence of entries shows the order
    // across nodes, which per-node counters could not.
    struct Log
    {
        // Room for nine full passes of seven nodes (63 entries) and one more.
        std::array<int, 64> order {};
        int count = 0;
    };

    ProbeNode (int indexToUse, Log& logToUse) : index (indexToUse), log (logToUse) {}

    void prepareToPlay (double rate, int maxBlockSize) override { storePrepareDetails (rate, maxBlockSize); }
    void reset() override                                    { ++resets; }
    void clearTails() override                               { ++tailClears; }
    // The base call stores the tempo in nodeTempo, which the tempo test reads next to the count;
    // without it only the number of calls could be checked.
    void setTempo (float bpm) override                       { QvCorvixProcBase::setTempo (bpm); ++tempoCalls; }

    void processAudioBlock (juce::dsp::AudioBlock<float>& block, juce::MidiBuffer&) override
    {
        // Once the log is full, further runs go unrecorded and count stays at 64, so a count of 64
        // means "at least 64".
        if (log.count < (int) log.order.size())
            log.order[(size_t) log.count++] = index;

        // Has to come before the gain is applied, since the block is scaled in place and
        // firstInput would otherwise hold the node's output. Only the first block is kept, so a
        // later run of the same probe does not overwrite it.
        if (calls++ == 0)
            firstInput = block.getSample (0, 0);

        block.multiplyBy (gain);
    }

    int index;
    // Refers to the log inside the ProbeChain that made the probe, so that ProbeChain has to stay
    // where it was built: in a copy, the probes would still write to the first one's log.
    Log& log;
    int resets = 0, tailClears = 0, tempoCalls = 0;
    float gain = 1.0f;
    float firstInput = 0.0f;   // of the first block it ran
    int calls = 0;
};

// A chain with a probe in each node's place, prepared and ready to run. The probes array is there
// to read the counters after a run and to set a probe's gain before one.
struct ProbeChain
{
    explicit ProbeChain (double rate = 48000.0, int blockSize = 512)
    {
        for (int i = 0; i < qv::numFxNodes; ++i)
        {
            // The probe's own index equals its place in the chain, so a logged number can be
            // compared directly with an entry of processOrder.
            probes[(size_t) i] = new ProbeNode (i, log);
            chain.addNode (probes[(size_t) i]);
        }

        chain.setPlayConfigDetails (2, 2, rate, blockSize);
        chain.prepareToPlay (rate, blockSize);
    }

    void process (juce::AudioBuffer<float>& buffer, double tempo = 120.0, bool restart = false)
    {
        // The block only points into the caller's buffer, so the chain's result replaces the input
        // there.
        juce::dsp::AudioBlock<float> block (buffer);
        juce::MidiBuffer midi;
        chain.processEffects (block, midi, tempo, restart);
    }

    // Switches a node's ramp and lets the next prepare land it, so that it rests there at once.
    void switchAtOnce (int node, float target, double rate = 48000.0)
    {
        // The target has to be set before preparing: the prepare is what ends the ramp. Without it
        // the first samples of the next block would still be crossfading.
        chain.setNodeRampTarget (node, target);
        chain.prepareToPlay (rate, 512);
    }

    QvProcChain chain;
    ProbeNode::Log log;
    std::array<ProbeNode*, qv::numFxNodes> probes {};
};

// The effect engine prepared as the processor prepares it, every node parameter at its default.
void prepareEngine (qvFxMainEngine& engine, double rate, int blockSize)
{
    // Values go in before anything is prepared, so the nodes start at their defaults rather than
    // ramping towards them during the first blocks. Tests that set more afterwards do start such
    // ramps.
    for (int n = 0; n < qv::numFxNodes; ++n)
    {
        auto* node = engine.effectChain.getNode (n);
        const auto& ids = engine.fxParamIds[(size_t) n];

        // Pairs id i with the node's parameter i by position. This holds only while both lists
        // have the same length and order, which IdListsMatchEveryNodesParameters checks.
        for (int i = 0; i < ids.size(); ++i)
            engine.fxParameterChanged (ids[i], node->getParameters()[i]->getDefaultValue());

        node->setPlayConfigDetails (2, 2, rate, blockSize);
    }

    engine.effectChain.setPlayConfigDetails (2, 2, rate, blockSize);
    engine.effectChain.prepareToPlay (rate, blockSize);
}

// Runs one stretch of the buffer in place. Callers pass consecutive stretches to change a setting
// between two of them; the engine keeps its state from one call to the next, so the signal goes on
// as if uninterrupted.
void processEngine (qvFxMainEngine& engine, juce::AudioBuffer<float>& buffer, int start, int length,
                    int blockSize, double tempo = 120.0)
{
    juce::MidiBuffer midi;
    qvtest::BlockRunner::run (buffer, start, length, blockSize, [&] (juce::dsp::AudioBlock<float>& block)
    {
        // Taken over before each block, never inside one, so a block runs in a single order from
        // start to end.
        engine.takeOverPendingFxOrder();
        engine.effectChain.processEffects (block, midi, tempo, false);
    });
}

// Indexed by node, so the entries must stand in the chain's own node order. The routing test
// checks each one against the first id in its node's list.
const char* const onOffIds[qv::numFxNodes] { "fx_eq_onoff", "fx_comp_onoff", "fx_lofi_onoff", "fx_drive_onoff",
                                             "fx_comb_onoff", "fx_delay_onoff", "fx_rev_onoff" };

// Sends the engine the settings that make its node n audibly work.
void applyActiveSettings (qvFxMainEngine& engine, int n)
{
    // A node without a profile gets nothing and keeps its settings. The on/off switches are left
    // to the caller.
    if (const auto* profile = profileFor (engine.effectChain.getNode (n)->getName()))
        for (const auto& [id, value] : profile->active)
            engine.fxParameterChanged (id, value);
}
} // namespace

//==================================================================================================
// Effect order strings

TEST (EffectOrder, WellFormedStringsAreTakenOverAtTheNextBlockAndOthersIgnoredWhole)
{
    // The text counts nodes from 1 and the expected order from 0: "TB:4 3 2 1 5 6 7" becomes { 3,
    // 2, 1, 0, 4, 5, 6 }. For an invalid text the order stays empty and is not looked at.
    struct Case { const char* text; bool valid; Order order; };

    const Order identity { 0, 1, 2, 3, 4, 5, 6 };
    // The number 4294967297 is 2^32 + 1: cut down to 32 bits it would read as 1 and make the
    // string look valid. The last literal is split before its 7 because a hex escape swallows
    // every hex digit that follows it.
    const std::vector<Case> cases {
        { "TB:1 2 3 4 5 6 7", true, identity },
        { "TB:4 3 2 1 5 6 7", true, { 3, 2, 1, 0, 4, 5, 6 } },
        { "TB:7 6 5 4 3 2 1", true, { 6, 5, 4, 3, 2, 1, 0 } },
        { "TB:7\t6\n5\r4  3 2 1", true, { 6, 5, 4, 3, 2, 1, 0 } },
        { "TB: 2 1 3 4 5 6 7 ", true, { 1, 0, 2, 3, 4, 5, 6 } },
        { "", false, {} },
        { "TB:", false, {} },
        { "TB:2 1", false, {} },
        { "TB:1 2 3 4 5 6", false, {} },
        { "TB:1 2 3 4 5 6 7 1", false, {} },
        { "TB:1 1 2 3 4 5 6", false, {} },
        { "TB:0 1 2 3 4 5 6", false, {} },
        { "TB:1 2 3 4 5 6 8", false, {} },
        { "TB:-1 2 3 4 5 6 7", false, {} },
        { "TB:1 2 3 4 5 6 7.5", false, {} },
        { "TB:a b c d e f g", false, {} },
        { "TB:1,2,3,4,5,6,7", false, {} },
        { "XX:1 2 3 4 5 6 7", false, {} },
        { "tb:1 2 3 4 5 6 7", false, {} },
        { "1 2 3 4 5 6 7", false, {} },
        { "TB:4294967297 2 3 4 5 6 7", false, {} },
        { "TB:1 2 3 4 5 6 \xe2\x80\x8b" "7", false, {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String::fromUTF8 (c.text));
        qvFxMainEngine engine;
        // Starts from an order that is neither the default nor that of any valid case, so a
        // rejected text that fell back to the default would show up as a change.
        ASSERT_TRUE (engine.setFxOrder ("TB:2 3 4 5 6 7 1"));
        ASSERT_TRUE (engine.takeOverPendingFxOrder());
        const Order before { 1, 2, 3, 4, 5, 6, 0 };

        EXPECT_EQ (engine.setFxOrder (juce::String::fromUTF8 (c.text)), c.valid);
        EXPECT_EQ (engine.isFxOrderPending(), c.valid);
        // An accepted text is stored exactly as given, odd whitespace included; a rejected one
        // leaves the earlier text in place.
        EXPECT_EQ (engine.fxOrderValue.toString(), c.valid ? juce::String::fromUTF8 (c.text) : juce::String ("TB:2 3 4 5 6 7 1"));

        // Nothing changes before the block boundary.
        EXPECT_EQ (engine.effectChain.processOrder, before);
        // The result is not checked here, since the rejected cases have nothing waiting to be
        // taken over.
        engine.takeOverPendingFxOrder();
        EXPECT_EQ (engine.effectChain.processOrder, c.valid ? c.order : before);
        EXPECT_FALSE (engine.isFxOrderPending());
    }
}

TEST (EffectOrder, NoTextEverLeavesAnIndexOutsideTheNodes)
{
    // Stored text of any shape: prefixes, numbers in and out of range, repeats and junk.
    const juce::StringArray pieces { "TB:", "tb:", "1", "2", "3", "4", "5", "6", "7", "0", "8", "-3", "99", "x",
                                     " ", "  ", "\t", "\n", "07", "1e1", "+2", ";", "\xc3\xa9" };
    // A fixed seed gives the same 3000 texts on every run, so a failure can be repeated. One
    // engine serves all rounds, so a bad order left by one text would also meet the following
    // ones.
    juce::Random random (20240613);
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 64);
    juce::AudioBuffer<float> buffer (2, 64);

    for (int round = 0; round < 3000; ++round)
    {
        juce::String text;
        // Gives 0 to 15 pieces. A well-formed text needs at least 14: the prefix, seven numbers
        // and six separators.
        const auto length = random.nextInt (16);
        for (int i = 0; i < length; ++i)
            text << pieces[random.nextInt (pieces.size())];

        engine.setFxOrder (text);
        buffer.clear();
        processEngine (engine, buffer, 0, 64, 64);

        // The range check must come first and must stop the test, because the entries are used as
        // array indices just below.
        for (const auto entry : engine.effectChain.processOrder)
            ASSERT_TRUE (juce::isPositiveAndBelow (entry, qv::numFxNodes)) << text;

        // Seven entries within range that set all seven flags can hold no repeat, so the order is
        // a true permutation.
        std::array<bool, qv::numFxNodes> seen {};
        for (const auto entry : engine.effectChain.processOrder)
            seen[(size_t) entry] = true;
        for (const auto wasSeen : seen)
            ASSERT_TRUE (wasSeen) << "every node keeps its one place: " << text;
    }
}

TEST (EffectOrder, NodesRunInTheOrderTakenOver)
{
    qvFxMainEngine engine;
    ASSERT_TRUE (engine.setFxOrder ("TB:4 3 2 1 5 6 7"));
    // The engine only turns the text into an order here; the probes run it in a chain of their
    // own.
    engine.takeOverPendingFxOrder();

    // All nodes are switched on, because one resting at 0 is not run and would be missing from the
    // log. Preparing runs no node, so the log is still empty when the block starts.
    ProbeChain probes;
    for (int n = 0; n < qv::numFxNodes; ++n)
        probes.switchAtOnce (n, 1.0f);

    probes.chain.processOrder = engine.effectChain.processOrder;
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    probes.process (buffer);

    // Drive, lo-fi, compressor, EQ, comb, delay, reverb.
    ASSERT_EQ (probes.log.count, 7);
    const std::array<int, 7> expected { 3, 2, 1, 0, 4, 5, 6 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (probes.log.order[(size_t) i], expected[(size_t) i]) << i;
}

//==================================================================================================
// Switching nodes

TEST (EffectSwitching, AllOffIsABitExactPassThroughAndResetsEachNodeOnce)
{
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 256);

    // Every node's controls far from neutral; only the switches are off.
    for (int n = 0; n < qv::numFxNodes; ++n)
        applyActiveSettings (engine, n);

    const auto input = qvtest::WavFixtures::makeNoise (0.5, 48000.0, 3, 2, 0.9f);
    auto buffer = input;
    processEngine (engine, buffer, 0, buffer.getNumSamples(), 256);

    // Compared sample for sample without tolerance: a mix that merely multiplied by 1 and added a
    // tiny remainder would fail.
    EXPECT_TRUE (qvfxtest::sameSamples (buffer, input));

    ProbeChain probes;
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    // Three blocks, yet one reset is expected: a node resting at 0 is reset once, not again with
    // every block.
    for (int b = 0; b < 3; ++b)
        probes.process (block);

    for (auto* probe : probes.probes)
        EXPECT_EQ (probe->resets, 1) << probe->index;
    EXPECT_EQ (probes.log.count, 0) << "no node ran";

    // Every switch call raises the flag again, also one that repeats the current target.
    probes.chain.setNodeRampTarget (3, 0.0f);
    // Two blocks after one switch call, so the second shows that the flag was used up: node 3 goes
    // from 1 to 2 and not to 3, and node 2 stays at 1.
    probes.process (block);
    probes.process (block);
    EXPECT_EQ (probes.probes[3]->resets, 2);
    EXPECT_EQ (probes.probes[2]->resets, 1);
}

TEST (EffectSwitching, SwitchingCrossfadesBetweenTheNodesInputAndOutput)
{
    // L = 19 at 48 kHz. The value drawn for the decision (1/19) is not applied: the first sample
    // carries 2/19 of the node's output, the 17th 18/19, every later one all of it. Switching off
    // runs the other way, and from the 18th sample on the input passes exactly. A node that scales
    // by 4 thus moves the output from x to 4x along a straight line, never through 0.
    struct Case { int blockSize; };

    // With 64 the whole crossfade falls within one block; with 8 it spreads over three, which
    // brings in the extra value drawn at each block start.
    for (const auto c : { Case { 64 }, Case { 8 } })
    {
        SCOPED_TRACE (c.blockSize);
        ProbeChain probes;
        probes.probes[2]->gain = 4.0f;

        // Switches node 2 and runs 64 samples, well past the 19 steps, so each call leaves the
        // ramp at rest for the next. The chain is shared between calls, which makes their order
        // matter: "off" needs the node that "on" left running.
        const auto runSwitch = [&] (float target)
        {
            probes.chain.setNodeRampTarget (2, target);
            auto buffer = qvtest::BlockRunner::constant (64, { 0.25f, -0.25f });
            qvtest::BlockRunner::run (buffer, c.blockSize, [&] (juce::dsp::AudioBlock<float>& block)
            {
                juce::MidiBuffer midi;
                probes.chain.processEffects (block, midi, 120.0, false);
            });
            return buffer;
        };

        const auto on = runSwitch (1.0f);
        const auto firstInputOn = probes.probes[2]->firstInput;
        const auto off = runSwitch (0.0f);
        // The number of blocks that begin while the ramp still moves: 1 for blocks of 64, 3 for
        // blocks of 8. Later blocks draw nothing that changes the weight, hence the limit in
        // skipped below.
        const auto blocks = (int) std::ceil (19.0 / c.blockSize);

        for (int j = 0; j < 64; ++j)
        {
            // Each further block draws one more value for its own decision.
            const auto skipped = 1 + juce::jmin (j / c.blockSize, blocks - 1);
            // For blocks of 8, sample 8 is in the second block, so skipped is 2 and the weight (8
            // + 1 + 2) / 19 = 11/19; sample 7 had 9/19. The jump of two steps at the block edge is
            // expected. From sample 16 the sum is 20 and the limit holds the weight at 1.
            const auto wOn = juce::jmin (1.0f, (float) (j + 1 + skipped) / 19.0f);
            const auto wOff = juce::jmax (0.0f, 1.0f - (float) (j + 1 + skipped) / 19.0f);

            EXPECT_NEAR (on.getSample (0, j), 0.25f * (1.0f + 3.0f * wOn), 1.0e-6f) << j;
            EXPECT_NEAR (on.getSample (1, j), -0.25f * (1.0f + 3.0f * wOn), 1.0e-6f) << j;
            EXPECT_NEAR (off.getSample (0, j), 0.25f * (1.0f + 3.0f * wOff), 1.0e-6f) << j;
        }

        EXPECT_NEAR (firstInputOn, 0.25f * 2.0f / 19.0f, 1.0e-7f)
            << "switching on, the node's own input fades in from silence";
        // Exact, not near: once the ramp has landed, only the node's output is left, 4 x 0.25.
        EXPECT_EQ (on.getSample (0, 63), 1.0f);
        EXPECT_EQ (off.getSample (0, 63), 0.25f) << "the input passes exactly";
        EXPECT_EQ (off.getSample (1, 63), -0.25f);

        // Read after the off run, so whatever that run reset is already counted and just the one
        // reset caused by the next switch call is asked for.
        const auto resetsBefore = probes.probes[2]->resets;
        auto after = runSwitch (0.0f);
        EXPECT_EQ (after.getSample (0, 0), 0.25f);
        EXPECT_EQ (probes.probes[2]->resets, resetsBefore + 1) << "reset once it rests at 0";
    }
}

TEST (EffectSwitching, SwitchingARealNodeNeitherDropsOutNorClicks)
{
    // A switch may step by no more than the signal's own steepest step plus the crossfade's: over
    // L = 19 samples the mix moves by 1/19 of the difference between the node's output and input
    // each sample. Dropping the signal at the node's place, as a gain ramp on the input did, steps
    // by the whole signal at the next block.
    constexpr double rate = 48000.0;
    // Neither switch falls on a multiple of the block size, and each starts a new stretch of
    // blocks, so the blocks before it end in a shorter one.
    constexpr int blockSize = 256, onAt = 40 * blockSize + 100, offAt = 120 * blockSize + 37;
    constexpr float crossfadeSteps = 19.0f;

    for (int n = 0; n < qv::numFxNodes; ++n)
    {
        SCOPED_TRACE (onOffIds[n]);
        qvFxMainEngine engine;
        prepareEngine (engine, rate, blockSize);
        applyActiveSettings (engine, n);

        // Left a sine, right a cosine: whenever the switch lands, one channel is near its peak.
        juce::AudioBuffer<float> buffer (2, 160 * blockSize);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * 300.0 * i / rate;
            buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
            buffer.setSample (1, i, 0.5f * (float) std::cos (phase));
        }

        processEngine (engine, buffer, 0, onAt, blockSize);
        engine.fxParameterChanged (onOffIds[n], 1.0f);
        processEngine (engine, buffer, onAt, offAt - onAt, blockSize);
        engine.fxParameterChanged (onOffIds[n], 0.0f);
        processEngine (engine, buffer, offAt, buffer.getNumSamples() - offAt, blockSize);

        for (int channel = 0; channel < 2; ++channel)
        {
            // The steepest step while nothing is switched: each window ends 100 samples before its
            // switch, the first with the node off, the second with it long since on.
            const auto own = juce::jmax (SignalMeasure::maxStep (buffer, channel, onAt - 4000, 3900),
                                         SignalMeasure::maxStep (buffer, channel, offAt - 8000, 7900));
            const auto wetPeak = buffer.getMagnitude (channel, offAt - 8000, 7900);
            // Input and node output can differ by at most the sum of their peaks, and the mix
            // moves by 1/19 of that per sample. With a wet peak of 0.5 this adds 1/19, about
            // 0.053, to the sine's own step of about 0.02.
            const auto allowed = own + (0.5f + wetPeak) / crossfadeSteps;

            // Both switches and the block boundaries after them.
            EXPECT_LE (SignalMeasure::maxStep (buffer, channel, onAt - 300, 2 * blockSize + 600), allowed) << channel;
            // The window runs from 300 samples before the switch to 812 after it, so it takes in
            // three full blocks beyond the switch.
            EXPECT_LE (SignalMeasure::maxStep (buffer, channel, offAt - 300, 2 * blockSize + 600), allowed) << channel;
            // Keeps the test meaningful: a node with a very loud output would raise the limit
            // until a real dropout passed unnoticed.
            EXPECT_LT (allowed, 0.25f) << "well below what a drop to 0 would step";
        }
    }
}

//==================================================================================================
// Tempo, restart, reset

TEST (EffectTempo, OnlyARealTempoReachesTheDelayAndOnlyWhenItChanges)
{
    ProbeChain probes;
    juce::AudioBuffer<float> block (2, 32);
    block.clear();

    // calls is the running total after the step, not the calls of that step, and nodeTempo is what
    // the node then holds. The steps share one chain, so their order matters.
    struct Step { double tempo; int calls; float nodeTempo; };
    const auto nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();

    // The first four steps leave the count at 0, and the 120 seen there is the node's own starting
    // value. Later, 0 after 121 keeps 121, and 10 is passed on because it differs from the last
    // tempo sent.
    for (const auto s : { Step { 0.0, 0, 120.0f }, { -5.0, 0, 120.0f }, { nan, 0, 120.0f }, { inf, 0, 120.0f },
                          Step { 120.0, 1, 120.0f }, { 120.0, 1, 120.0f }, { 121.0, 2, 121.0f }, { 0.0, 2, 121.0f },
                          Step { 10.0, 3, 10.0f } })
    {
        SCOPED_TRACE (s.tempo);
        probes.process (block, s.tempo);
        EXPECT_EQ (probes.probes[5]->tempoCalls, s.calls);
        EXPECT_EQ (probes.probes[5]->nodeTempo, s.nodeTempo);
    }

    for (int n = 0; n < qv::numFxNodes; ++n)
    {
        if (n != 5)
        {
            EXPECT_EQ (probes.probes[(size_t) n]->tempoCalls, 0) << n;
        }
    }

    // Exactly 10 is what the chain starts with: not passed on in a fresh chain.
    ProbeChain fresh;
    fresh.process (block, 10.0);
    EXPECT_EQ (fresh.probes[5]->tempoCalls, 0);
}

TEST (EffectTempo, ASyncedDelayKeepsItsTimeWhileTheHostReportsNoTempo)
{
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 128);
    engine.fxParameterChanged ("fx_delay_onoff", 1.0f);
    engine.fxParameterChanged ("fx_delay_timelsync", 1.0f);

    juce::AudioBuffer<float> buffer (2, 128 * 20);
    buffer.clear();
    processEngine (engine, buffer, 0, 128 * 10, 128, 120.0);

    auto* delay = dynamic_cast<QvFxNode_Delay*> (engine.effectChain.getNode (fxNodeDelay));
    ASSERT_NE (delay, nullptr);
    // 9.99 / 120 is 0.08325 s. With the tempo of 0 reported in the second half, the same division
    // would have no finite result, so the last real tempo has to stay in use.
    EXPECT_FLOAT_EQ (delay->getDelayTime (QvFxNode_Delay::left), 9.99f / 120.0f);

    processEngine (engine, buffer, 128 * 10, 128 * 10, 128, 0.0);
    EXPECT_FLOAT_EQ (delay->getDelayTime (QvFxNode_Delay::left), 9.99f / 120.0f);
}

TEST (EffectRestart, ARestartClearsTheTailsOfCombDelayAndReverbOnly)
{
    ProbeChain probes;
    juce::AudioBuffer<float> block (2, 32);
    block.clear();

    probes.process (block, 120.0, true);
    // A second block without restart: the count must stay at 1, so a restart clears once and does
    // not carry over to later blocks.
    probes.process (block, 120.0, false);

    for (int n = 0; n < qv::numFxNodes; ++n)
        EXPECT_EQ (probes.probes[(size_t) n]->tailClears, n >= 4 ? 1 : 0) << "node " << n << ", switched off";

    // Real tails: comb, delay and reverb ring on after the input stops, until a restart.
    for (const auto restart : { false, true })
    {
        // The run without restart proves that the tails are there at all; otherwise the silence
        // after a restart would prove nothing.
        SCOPED_TRACE (restart);
        qvFxMainEngine engine;
        prepareEngine (engine, 48000.0, 256);
        for (int n = 4; n < 7; ++n)
        {
            applyActiveSettings (engine, n);
            engine.fxParameterChanged (onOffIds[n], 1.0f);
        }

        auto noise = qvtest::WavFixtures::makeNoise (0.5, 48000.0, 47, 2, 0.5f);
        processEngine (engine, noise, 0, noise.getNumSamples(), 256);

        juce::AudioBuffer<float> silence (2, 256);
        silence.clear();
        juce::dsp::AudioBlock<float> silentBlock (silence);
        juce::MidiBuffer midi;
        // The silence is expected in the very block that carries the restart, so the tails have to
        // be cleared before the nodes run on it.
        engine.effectChain.processEffects (silentBlock, midi, 120.0, restart);

        EXPECT_EQ (silence.getMagnitude (0, 0, 256) == 0.0f, restart);
        EXPECT_EQ (silence.getMagnitude (1, 0, 256) == 0.0f, restart);
    }
}

TEST (EffectReset, ChainResetReachesEveryNode)
{
    ProbeChain probes;
    // No block has run yet, so the count of 1 comes from this call alone; preparing the chain adds
    // none.
    probes.chain.reset();
    for (auto* probe : probes.probes)
        EXPECT_EQ (probe->resets, 1);

    // Changing to offline rendering resets the nodes a second time, with no reset call from the
    // test.
    probes.chain.setNonRealtime (true);
    for (auto* probe : probes.probes)
        EXPECT_EQ (probe->resets, 2);
    EXPECT_EQ (probes.chain.getTailLengthSeconds(), 0.0);
}

//==================================================================================================
// Parameter routing

TEST (EffectRouting, IdListsMatchEveryNodesParameters)
{
    qvFxMainEngine engine;
    ASSERT_EQ (engine.effectChain.getNumNodes(), qv::numFxNodes);

    for (int n = 0; n < qv::numFxNodes; ++n)
    {
        auto* node = engine.effectChain.getNode (n);
        const auto& ids = engine.fxParamIds[(size_t) n];
        // Stops the test on a mismatch, because the loop below uses the ids' length to index the
        // node's parameters.
        ASSERT_EQ (node->getParameters().size(), ids.size()) << n;
        // The on/off switch has to be the first parameter of its node.
        EXPECT_EQ (ids[0], onOffIds[n]);

        for (int i = 0; i < ids.size(); ++i)
        {
            auto* parameter = dynamic_cast<FloatParameter*> (node->getParameters()[i]);
            ASSERT_NE (parameter, nullptr);
            EXPECT_EQ (parameter->getNodeParameterId(), ids[i]);
        }
    }

    EXPECT_EQ (engine.fxParamIds[fxNodeReverb].indexOf ("fx_rev_size"), 2);
    EXPECT_EQ (engine.fxOrderValue.toString(), "TB:1 2 3 4 5 6 7");
}

TEST (EffectRouting, ChangesReachTheirNodeParameterAndSwitchesTheRamp)
{
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 64);

    // index is the position in the node's parameter list. expected differs from value where the
    // parameter snaps to hundredths: 0.996 becomes 1.0 and 0.537 becomes 0.54.
    struct Case { const char* id; int node, index; float value, expected; };

    for (const auto c : { Case { "fx_rev_dec", 6, 3, 0.8f, 0.8f }, { "fx_comb_fbp", 4, 7, 1.0f, 1.0f },
                          Case { "fx_delay_timersync", 5, 4, 0.996f, 1.0f }, { "fx_delay_mix", 5, 10, 0.537f, 0.54f } })
    {
        SCOPED_TRACE (c.id);
        engine.fxParameterChanged (c.id, c.value);
        EXPECT_NEAR (engine.effectChain.getNode (c.node)->getParameters()[c.index]->getValue(), c.expected, 1.0e-6f);
    }

    engine.fxParameterChanged ("fx_delay_onoff", 1.0f);
    juce::AudioBuffer<float> block (2, 64);
    block.clear();
    // The switch only reaches the ramp when a block is processed, so one has to run before the
    // targets are read. The reverb, never switched, must keep its target of 0.
    processEngine (engine, block, 0, 64, 64);
    EXPECT_EQ (engine.effectChain.nodeRamps[fxNodeDelay].getTargetValue(), 1.0f) << "taken over by the next block";
    EXPECT_EQ (engine.effectChain.nodeRamps[fxNodeReverb].getTargetValue(), 0.0f);

    // Ids that belong to no node, one of them with the usual prefix. Nothing is checked
    // afterwards: the calls only have to return.
    engine.fxParameterChanged ("not_an_effect", 1.0f);
    engine.fxParameterChanged ("fx_nothing", 1.0f);
}

//==================================================================================================
// Real time

TEST (EffectRealTime, SwitchingAndReorderingAllocateNothing)
{
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 512);
    for (int n = 0; n < qv::numFxNodes; ++n)
    {
        applyActiveSettings (engine, n);
        engine.fxParameterChanged (onOffIds[n], 1.0f);
    }

    auto buffer = qvtest::WavFixtures::makeNoise (1.0, 48000.0, 53, 2, 0.5f);
    std::size_t heapOperations = 0;

    for (int round = 0; round < 8; ++round)
    {
        // All nodes start switched on. Even rounds switch one off (0, 2, 4, 6), odd rounds up to 5
        // repeat "on" for a node already on, and round 7 switches node 0 back on.
        engine.fxParameterChanged (onOffIds[round % 7], (float) (round % 2));
        engine.setFxOrder (round % 2 == 0 ? "TB:7 6 5 4 3 2 1" : "TB:3 1 2 5 4 7 6");

        // Counting starts after the parameter change and the new order text, so those may use the
        // heap. What must not is taking over the order and running the blocks.
        qvtest::AllocationCounter::Scope scope;
        // Each round moves on by 4096 samples, 32768 of the 48000 in total. Block sizes alternate
        // between 512 and 100, and the tempo changes every round, so the delay also has to follow
        // a new tempo without allocating.
        processEngine (engine, buffer, round * 4096, 4096, round % 3 == 0 ? 512 : 100, 100.0 + round);
        heapOperations += scope.getNumHeapOperations();
    }

    EXPECT_EQ (heapOperations, 0u);
    EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
}

TEST (EffectRealTime, BlocksLongerThanPreparedAreRunInPieces)
{
    qvFxMainEngine engine;
    prepareEngine (engine, 48000.0, 64);
    engine.fxParameterChanged ("fx_rev_onoff", 1.0f);
    engine.fxParameterChanged ("fx_delay_onoff", 1.0f);

    auto buffer = qvtest::WavFixtures::makeNoise (0.2, 48000.0, 59, 2, 0.5f);
    // Each block is more than fifteen times the prepared 64 samples, so work buffers sized for 64
    // could not hold it in one go.
    processEngine (engine, buffer, 0, buffer.getNumSamples(), 1000);
    EXPECT_TRUE (SignalMeasure::allFinite (buffer, 0, buffer.getNumSamples()));
    // Looks at the second half of the 9600 samples: finite output alone would also be met by
    // silence, so the signal has to be still there after several oversized blocks.
    EXPECT_GT (buffer.getRMSLevel (0, 4800, 4800), 0.05f);
}
