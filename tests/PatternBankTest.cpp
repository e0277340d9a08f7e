/*
 * Follows a parameter change from its id to the place where the sequencer keeps it. SeqParamIdList
 * turns the id into a position, and the position selects a field of a pattern record, a table
 * weight, a groove offset or a chain setting. A pattern record holds its values twice: as atomics,
 * updated at once on any thread, and as a ValueTree, written on the message thread. Changes from
 * other threads therefore reach the tree later, through publishToMessageThread or the engine's
 * timer. Most tests use a sequencer rig without the plug-in around it; the last one goes through
 * the whole processor.
 */
#include "engine/seq/SeqPatternBank.h"
#include "engine/seq/SeqParamIdList.h"
#include "harness/MessagePump.h"
#include "harness/SliceFixtures.h"
#include "harness/SequencerRig.h"
#include "harness/TrigSeqRig.h"
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

TEST (SeqParamIdList, PositionsSelectWhatAnIdUpdates)
{
    const juce::SharedResourcePointer<SeqParamIdList> ids;
    // 0 to 165 are pattern values, 166 to 217 the slice and shape tables, groove knobs and accent
    // sliders, and 218 to 287 pattern selection and the chain.
    ASSERT_EQ (ids->size(), 288);

    // Mostly first and last members of a family, where an offset error shows. In the step grid the
    // position is 16 times the family number plus the step, both from 0: pitch is family 5, so
    // grid_pitchstep1 is 80. The entries with -1 are ids the sequencer doesn't take.
    const struct { const char* id; int position; } cases[] = {
        { "grid_slicestep1", 0 }, { "grid_slicestep16", 15 }, { "grid_onoffstep1", 16 }, { "grid_sdivstep1", 32 },
        { "grid_wavestep1", 48 }, { "grid_revstep1", 64 }, { "grid_pitchstep1", 80 }, { "grid_probstep16", 111 },
        { "grid_atkstep1", 112 }, { "grid_decstep1", 128 }, { "grid_volstep16", 159 }, { "seq_dir", 160 },
        { "seq_strt", 161 }, { "seq_size", 162 }, { "seq_spd", 163 }, { "groove_amt", 164 }, { "acc_amt", 165 },
        { "slctable1_slice1", 166 }, { "slctable1_menu1", 170 }, { "slctable2_slice1", 174 }, { "slctable2_menu4", 181 },
        { "shptable1_shape1", 182 }, { "shptable1_menu1", 186 }, { "shptable2_shape1", 190 }, { "shptable2_menu4", 197 },
        { "grv_adj1", 198 }, { "grv_adj16", 213 }, { "acc_slider1", 214 }, { "ptrn_snap", 218 },
        { "ptrn_chn_onoff", 219 }, { "ptrn_chn_inc", 220 }, { "ptrn_chn_strt", 221 }, { "ptrn_chn_size", 222 },
        { "ptrn_chn_stpsnap1", 223 }, { "ptrn_chn_stpsnap64", 286 }, { "ptrn_chn_sync", 287 },
        { "grid_lockstep1", -1 }, { "ptrn_chn_sec", -1 }, { "fx_eq_onoff", -1 }, { "grid_slicestep01", -1 }, { "Seq_dir", -1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ids->indexOf (c.id), c.position) << c.id;

    // The intake writes a pattern value into the tree slot its position names.
    const juce::SharedResourcePointer<SnapStateDefaults> pattern;
    // Ties two separately kept lists together. If one were reordered without the other, a value
    // would land under another parameter's property.
    for (int slot = 0; slot < pattern->ids.size(); ++slot)
        EXPECT_EQ (ids->indexOf (pattern->ids[slot]), slot) << pattern->ids[slot];
}

TEST (PatternBank, AFreshBankHoldsTheDefaults)
{
    const SeqPatternBank bank;

    for (int p = 0; p < SeqPatternBank::numPatterns; ++p)
    {
        const auto& r = bank.patterns[(size_t) p];
        EXPECT_EQ (r.seq_dir.load(), 0);
        EXPECT_EQ (r.seq_strt.load(), 0);
        EXPECT_EQ (r.seq_size.load(), 15);

        for (int k = 0; k < 16; ++k)
        {
            const auto s = (size_t) k;
            // Steps count from 0 in the records and from 1 in the ids, so k = 0 belongs to
            // grid_slicestep1.
            EXPECT_TRUE (r.onOff[s].load() && r.slice[s] == 35 && r.pitch[s] == 48 && r.probability[s] == 1.0
                         && r.gate[s] == 1.0 && r.level[s] == 1.0 && r.attack[s] == 0.0 && r.subDiv[s] == 0)
                << "pattern " << p << " step " << k;
        }

        EXPECT_TRUE (r.tree.hasType ("snapstate"));
        EXPECT_EQ (r.tree.getNumProperties(), 166);
        // For ValueTree, == asks whether two handles share the same data, not whether their
        // contents match. Comparing with the lower patterns covers each pair once.
        for (int q = 0; q < p; ++q)
            EXPECT_FALSE (r.tree == bank.patterns[(size_t) q].tree) << "every pattern has its own tree";
    }

    for (int i = 0; i < SeqPatternBank::numSlices; ++i)
    {
        // A negative start marks a slice that isn't there, so a fresh bank has no slices to play.
        EXPECT_EQ (bank.sliceStart[(size_t) i].load(), -1.0);
        EXPECT_EQ (bank.sliceLength[(size_t) i].load(), 1000.0);
    }

    EXPECT_EQ (bank.sliceEnd.load(), 1.0);
    EXPECT_EQ (bank.currentPattern.load(), 0);
}

TEST (PatternBank, CopyGivesTheTargetTheValuesAndATreeOfItsOwn)
{
    SeqPatternBank bank;
    bank.record (3).slice[2] = 7;
    bank.record (3).probability[9] = 0.25;
    bank.record (3).seq_dir = 4;
    // Writing a record's field directly doesn't touch its tree, so the tree is changed by hand.
    // That gives the copy a difference to carry over in both places.
    bank.record (3).tree.setProperty ("grid_slicestep3", 7, nullptr);

    bank.copyPattern (3, 7);
    EXPECT_EQ (bank.record (7).slice[2].load(), 7);
    EXPECT_EQ (bank.record (7).probability[9].load(), 0.25);
    EXPECT_EQ (bank.record (7).seq_dir.load(), 4);
    EXPECT_TRUE (bank.record (7).tree.isEquivalentTo (bank.record (3).tree));

    bank.record (7).tree.setProperty ("grid_slicestep3", 9, nullptr);
    EXPECT_EQ ((int) bank.record (3).tree["grid_slicestep3"], 7) << "the two records share no tree";

    // Keeps a handle to the old tree, so the identity test below has something to compare with
    // after the record's own handle is replaced.
    const auto before = bank.record (5).tree;
    bank.record (5).level[4] = 0.5;
    bank.copyPattern (5, 5);
    EXPECT_EQ (bank.record (5).level[4].load(), 0.5);
    EXPECT_FALSE (bank.record (5).tree == before) << "a fresh copy of its own tree";
    EXPECT_TRUE (bank.record (5).tree.isEquivalentTo (before));

    // An empty source tree must pass through as empty, rather than leave the target with its
    // earlier one.
    bank.record (1).tree = {};
    bank.copyPattern (1, 2);
    EXPECT_FALSE (bank.record (2).tree.isValid());

    // Valid patterns are 0 to 23. A bad source or a bad target leaves pattern 4 usable.
    bank.copyPattern (-1, 4);
    bank.copyPattern (4, 24);
    EXPECT_TRUE (bank.record (4).tree.isValid());
}

TEST (PatternBank, RestoringFromATreeReadsEveryFieldAndMissingOnesAsZero)
{
    qvtest::TrigSeqRig seq;
    // Edits a copy because the defaults are shared: changing the original would alter them for
    // whatever else in the process uses them.
    auto tree = seq.bank.defaults->tree.createCopy();
    tree.removeProperty ("grid_probstep4", nullptr);
    tree.setProperty ("grid_atkstep2", 0.5, nullptr);
    tree.setProperty ("grid_decstep2", 0.5, nullptr);
    tree.setProperty ("grid_slicestep5", "twelve", nullptr);
    tree.setProperty ("grid_wavestep6", 49.9, nullptr);
    tree.setProperty ("grid_revstep7", 0.4, nullptr);
    tree.setProperty ("seq_dir", 3, nullptr);

    seq.bank.setPatternFromTree (0, tree);
    auto& r = seq.bank.record (0);
    // The handle is adopted, not copied, so later parameter changes to this pattern also appear in
    // the caller's tree.
    EXPECT_TRUE (r.tree == tree) << "the record refers to the caller's tree";
    EXPECT_EQ (r.probability[3].load(), 0.0);
    // Text that doesn't start with a number converts to 0.
    EXPECT_EQ (r.slice[4].load(), 0);
    // Fractions are cut, not rounded: 49.9 gives 49.
    EXPECT_EQ (r.shape[5].load(), 49);
    // Restoring treats any non-zero number as true, so 0.4 reverses the step. A parameter change
    // differs: there the value is cut to a whole number first, and 0.6 ends as off.
    EXPECT_TRUE (r.reverse[6].load());
    EXPECT_EQ (r.seq_dir.load(), 3);
    EXPECT_EQ (r.seq_size.load(), 15);

    // The same curve values as the parameter changes give.
    seq.set ("ptrn_snap", 1.0f);
    seq.set ("grid_atkstep2", 0.5f);
    seq.set ("grid_decstep2", 0.5f);
    EXPECT_EQ (r.attack[1].load(), seq.bank.record (1).attack[1].load());
    EXPECT_EQ (r.gate[1].load(), seq.bank.record (1).gate[1].load());

    // Step 3 has lost its probability: it never sounds.
    seq.set ("ptrn_snap", 0.0f);
    seq.setSlicePoints ({ 0.0 });
    // Points all steps at the one slice that exists, so probability alone decides whether a step
    // sounds.
    for (int k = 0; k < 16; ++k)
        r.slice[(size_t) k] = 0;
    seq.renderFor (96000, 512);
    // The render covers one pass of 16 steps. Index 3, which is grid_probstep4, is the one
    // missing.
    EXPECT_EQ (seq.log.playedSteps(), (std::vector<int> { 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }));

    // An invalid tree: every field 0, and later parameter changes reach only the numbers.
    seq.bank.setPatternFromTree (2, {});
    EXPECT_FALSE (seq.bank.record (2).tree.isValid());
    EXPECT_EQ (seq.bank.record (2).seq_size.load(), 0);
    // The gate is the exception to plain zeros, since its curve has a floor: a raw 0 becomes 0.01.
    EXPECT_EQ (seq.bank.record (2).gate[0].load(), seq.bank.curves->gate (0.0));
    seq.set ("ptrn_snap", 2.0f);
    seq.set ("grid_volstep1", 0.5f);
    EXPECT_EQ (seq.bank.record (2).level[0].load(), 0.5);
    EXPECT_FALSE (seq.bank.record (2).tree.isValid());
}

//==============================================================================
TEST (ParameterIntake, EveryPatternValueReachesTheSelectedRecordAndItsTree)
{
    // The type a property must have in the tree, as opposed to its value.
    enum Kind { integer, boolean, decimal };
    using Field = std::function<double (const SeqPatternRecord&)>;

    // The record and the tree can hold different numbers for one change. Attack 0.5 is stored as
    // about 0.2475 after the curve, while the tree keeps 0.5. Whole-number fields are cut the same
    // way in both: 12.7 gives 12 and 12. On/off counts any non-zero value as on, so 0.2 gives
    // true, but reverse is cut first, so 0.6 gives 0.
    const struct { const char* id; float value; Field field; double stored, tolerance; Kind kind; double inTree; } cases[] = {
        { "grid_slicestep5", 12.7f, [] (auto& r) { return r.slice[4].load(); }, 12, 0, integer, 12 },
        { "grid_slicestep16", 32.0f, [] (auto& r) { return r.slice[15].load(); }, 32, 0, integer, 32 },
        { "grid_onoffstep2", 0.0f, [] (auto& r) { return r.onOff[1].load(); }, 0, 0, boolean, 0 },
        { "grid_onoffstep3", 0.2f, [] (auto& r) { return r.onOff[2].load(); }, 1, 0, boolean, 1 },
        { "grid_sdivstep16", 7.0f, [] (auto& r) { return r.subDiv[15].load(); }, 7, 0, integer, 7 },
        { "grid_wavestep1", 49.9f, [] (auto& r) { return r.shape[0].load(); }, 49, 0, integer, 49 },
        { "grid_revstep1", 0.6f, [] (auto& r) { return r.reverse[0].load(); }, 0, 0, integer, 0 },
        { "grid_revstep3", 1.0f, [] (auto& r) { return r.reverse[2].load(); }, 1, 0, integer, 1 },
        { "grid_pitchstep4", 60.5f, [] (auto& r) { return r.pitch[3].load(); }, 60, 0, integer, 60 },
        { "grid_atkstep3", 0.5f, [] (auto& r) { return r.attack[2].load(); }, 0.2475, 1e-4, decimal, 0.5 },
        { "grid_atkstep4", 0.25f, [] (auto& r) { return r.attack[3].load(); }, 0.0875, 1e-4, decimal, 0.25 },
        { "grid_atkstep1", 1.0f, [] (auto& r) { return r.attack[0].load(); }, 0.7, 1e-9, decimal, 1.0 },
        { "grid_decstep1", 0.5f, [] (auto& r) { return r.gate[0].load(); }, 0.5067, 1e-4, decimal, 0.5 },
        { "grid_decstep2", 0.0f, [] (auto& r) { return r.gate[1].load(); }, 0.01, 1e-9, decimal, 0.0 },
        { "grid_volstep7", 1.75f, [] (auto& r) { return r.level[6].load(); }, 1.75, 0, decimal, 1.75 },
        { "grid_probstep8", 0.25f, [] (auto& r) { return r.probability[7].load(); }, 0.25, 0, decimal, 0.25 },
        { "seq_dir", 3.9f, [] (auto& r) { return r.seq_dir.load(); }, 3, 0, integer, 3 },
        { "seq_strt", 12.0f, [] (auto& r) { return r.seq_strt.load(); }, 12, 0, integer, 12 },
        { "seq_size", 4.2f, [] (auto& r) { return r.seq_size.load(); }, 4, 0, integer, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        qvtest::TrigSeqRig seq;
        // Moves away from pattern 0, so a change that ignored the selection would show up in the
        // wrong record.
        seq.set ("ptrn_snap", 9.0f);
        // Serves twice: as proof that pattern 0 didn't change, and as the source of default values
        // for the type check below.
        const auto untouched = seq.bank.record (0).tree.createCopy();
        seq.set (c.id, c.value);

        EXPECT_NEAR (c.field (seq.bank.record (9)), c.stored, c.tolerance);
        // A newly constructed record supplies the expected default for whichever field the case
        // reads.
        EXPECT_EQ (c.field (seq.bank.record (0)), c.field (SeqPatternRecord())) << "pattern 0 keeps its value";
        EXPECT_TRUE (seq.bank.record (0).tree.isEquivalentTo (untouched));

        const auto property = seq.bank.record (9).tree[c.id];
        EXPECT_NEAR ((double) property, c.inTree, 1e-6);

        // A write of an equal value leaves the stored property, and its type, alone.
        if ((double) untouched[c.id] != c.inTree)
        {
            EXPECT_EQ (property.isInt(), c.kind == integer);
            EXPECT_EQ (property.isBool(), c.kind == boolean);
            EXPECT_EQ (property.isDouble(), c.kind == decimal);
        }
    }
}

TEST (ParameterIntake, SpeedGrooveAndAccentAmountsAreGlobal)
{
    qvtest::TrigSeqRig seq;
    // A pattern other than 0 is selected because the global amounts are kept in record 0. With 0
    // selected, global and per-pattern storage would look the same.
    seq.set ("ptrn_snap", 5.0f);
    seq.set ("groove_amt", 0.75f);
    seq.set ("acc_amt", 0.25f);

    for (const auto* id : { "groove_amt", "acc_amt" })
    {
        SCOPED_TRACE (id);
        EXPECT_EQ ((double) seq.bank.record (5).tree[id], 0.0) << "not the selected pattern's";
    }

    // Number and tree property both go to record 0, whichever pattern is selected.
    EXPECT_EQ (seq.bank.record (0).groove_amt.load(), 0.75);
    EXPECT_EQ (seq.bank.record (0).acc_amt.load(), 0.25);
    EXPECT_EQ (seq.bank.record (5).groove_amt.load(), 0.0);
    EXPECT_EQ ((double) seq.bank.record (0).tree["groove_amt"], 0.75);
    EXPECT_EQ ((double) seq.bank.record (0).tree["acc_amt"], 0.25);

    // Quarter-note steps at once: a cycle of 384 000.384 samples at 48 kHz and 120 bpm.
    seq.set ("ptrn_snap", 7.0f);
    seq.set ("seq_spd", 2.0f);
    // The increment is the share of a cycle covered by one sample, so its inverse is the cycle
    // length. A quarter note at 120 bpm lasts 24000 samples, and 16 of them give about 384000.
    EXPECT_NEAR (1.0 / seq.sequencer.clock.increment.load(), 384000.384, 1e-6);
    EXPECT_EQ (seq.bank.record (0).seq_spd.load(), 2);
    EXPECT_EQ (seq.bank.record (7).seq_spd.load(), 0);
    // Speed splits where groove and accent don't: its number goes to record 0, but its tree
    // property goes to the selected pattern, here 7.
    EXPECT_TRUE (seq.bank.record (7).tree["seq_spd"].isInt());
    EXPECT_EQ ((int) seq.bank.record (7).tree["seq_spd"], 2);
    EXPECT_EQ ((double) seq.bank.record (0).tree["seq_spd"], 0.0);

    // The speed outlives a tempo change.
    seq.sequencer.setTempo (60.0f);
    // Half the tempo doubles the cycle: 2 x 384000.384 = 768000.768.
    EXPECT_NEAR (1.0 / seq.sequencer.clock.increment.load(), 768000.768, 1e-6);
}

TEST (ParameterIntake, SettingsOutsideThePatternsTouchNoTree)
{
    qvtest::TrigSeqRig seq;
    std::vector<juce::ValueTree> trees;
    for (auto& r : seq.bank.patterns)
        trees.push_back (r.tree.createCopy());

    // The readers look at the live sequencer when called, after the value is set. Groove knobs map
    // 0..1 to v * 0.9998 - 0.4999, so 0.5 means no shift and the ends stay just inside half a
    // unit. The chain increment selects 16, 8 or 4 steps per position; 0 comes last so that 16 has
    // to be written back. The chain size is stored as one more than the parameter: 63 becomes 64.
    const struct { const char* id; float value; std::function<double()> read; double expected; } cases[] = {
        { "slctable1_slice3", 40.0f, [&] { return seq.sequencer.sliceTables[0].getWeight (2); }, 40 },
        { "slctable1_menu1", 5.9f, [&] { return seq.sequencer.sliceTables[0].getValue (0); }, 5 },
        { "slctable2_slice4", 7.0f, [&] { return seq.sequencer.sliceTables[1].getWeight (3); }, 7 },
        { "slctable2_menu2", 32.0f, [&] { return seq.sequencer.sliceTables[1].getValue (1); }, 32 },
        { "shptable1_shape1", 100.0f, [&] { return seq.shapeTable1.getWeight (0); }, 100 },
        { "shptable1_menu4", 47.0f, [&] { return seq.shapeTable1.getValue (3); }, 47 },
        { "shptable2_shape3", 5.0f, [&] { return seq.shapeTable2.getWeight (2); }, 5 },
        { "shptable2_menu1", 12.0f, [&] { return seq.shapeTable2.getValue (0); }, 12 },
        { "grv_adj1", 0.5f, [&] { return seq.sequencer.groove.offsets[0].load(); }, 0.0 },
        { "grv_adj16", 1.0f, [&] { return seq.sequencer.groove.offsets[15].load(); }, (double) (1.0f * 0.9998f - 0.4999f) },
        { "grv_adj2", 0.0f, [&] { return seq.sequencer.groove.offsets[1].load(); }, (double) (-0.4999f) },
        { "acc_slider3", 0.3f, [&] { return seq.sequencer.accent[2].load(); }, (double) 0.3f },
        { "ptrn_chn_onoff", 1.0f, [&] { return seq.sequencer.chainer.on.load(); }, 1 },
        { "ptrn_chn_sync", 0.0f, [&] { return seq.sequencer.chainer.sync.load(); }, 0 },
        { "ptrn_chn_inc", 1.0f, [&] { return seq.sequencer.chainer.stepsPerPosition.load(); }, 8 },
        { "ptrn_chn_inc", 2.0f, [&] { return seq.sequencer.chainer.stepsPerPosition.load(); }, 4 },
        { "ptrn_chn_inc", 0.0f, [&] { return seq.sequencer.chainer.stepsPerPosition.load(); }, 16 },
        { "ptrn_chn_strt", 62.7f, [&] { return seq.sequencer.chainer.start.load(); }, 62 },
        { "ptrn_chn_size", 63.0f, [&] { return seq.sequencer.chainer.length.load(); }, 64 },
        { "ptrn_chn_stpsnap64", 23.0f, [&] { return seq.sequencer.chainer.steps[63].load(); }, 23 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        seq.set (c.id, c.value);
        EXPECT_NEAR (c.read(), c.expected, 1e-12);
    }

    // The case for shptable2_shape3 wrote 5 at the same row of the other table.
    EXPECT_EQ (seq.shapeTable1.getWeight (2), 0) << "shape table 1 untouched by table 2";

    // isEquivalentTo compares contents in depth, so a single changed property in any pattern would
    // fail.
    for (size_t p = 0; p < trees.size(); ++p)
        EXPECT_TRUE (seq.bank.patterns[p].tree.isEquivalentTo (trees[p])) << p;
}

TEST (ParameterIntake, SelectingAPatternRedirectsLaterChangesAtOnce)
{
    qvtest::TrigSeqRig seq;
    seq.set ("ptrn_snap", 12.0f);
    EXPECT_EQ (seq.bank.currentPattern.load(), 12) << "the voices read the selected pattern until the next note";
    EXPECT_EQ (seq.sequencer.getSelectedPattern(), 12);

    // A value set after the selection must arrive in pattern 12, both number and tree, with no
    // publishing in between, since this test runs on the message thread.
    seq.set ("grid_pitchstep2", 50.0f);
    EXPECT_EQ (seq.bank.record (12).pitch[1].load(), 50);
    EXPECT_EQ (seq.bank.record (0).pitch[1].load(), 48);
    EXPECT_EQ ((int) seq.bank.record (12).tree["grid_pitchstep2"], 50);

    // Unlike the atomic in the bank, the Value that observers watch is checked after publishing.
    seq.sequencer.publishToMessageThread();
    EXPECT_EQ ((int) seq.currentPattern.getValue(), 12);
}

TEST (SlicePointIntake, TheTreeDefinesSlicesAndTheirCount)
{
    qvtest::TrigSeqRig seq;
    auto& tree = seq.slicePoints.tree;
    // The count covers the unbroken run of slices from the first one, not all that have a start.
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 0);

    tree.setProperty ("slice1", 0.0, nullptr);
    tree.setProperty ("slice2", 0.5, nullptr);
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 2);
    tree.setProperty ("slice3", 0.75, nullptr);
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 3);
    // Property names count from 1 and the array from 0, so slice3 fills entry 2.
    EXPECT_EQ (seq.bank.sliceStart[2].load(), 0.75);

    tree.setProperty ("sliceEnd", 0.9, nullptr);
    EXPECT_EQ (seq.bank.sliceEnd.load(), 0.9);

    tree.setProperty ("slice2", "half", nullptr);
    EXPECT_EQ (seq.bank.sliceStart[1].load(), 0.0) << "text that is no number reads as 0";

    // Slice 3 still has its start of 0.75, but the gap at slice 2 leaves one slice in the run.
    tree.setProperty ("slice2", -1.0, nullptr);
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 1) << "the count ends at the first missing slice";

    // Numbers outside 1 to 32, a name without a number, different letter case and an unrelated
    // property must all be ignored. "sliceend" is not "sliceEnd", so the end stays at 0.9.
    for (const auto* other : { "slice0", "slice33", "slices", "sliceend", "colour" })
        tree.setProperty (other, 0.3, nullptr);
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 1);
    EXPECT_EQ (seq.bank.sliceEnd.load(), 0.9);

    qvtest::SliceFixtures::write (tree, qvtest::SliceFixtures::equal (32), 0.9);
    EXPECT_EQ (seq.sequencer.getUsedSlices(), 32);
}

TEST (ParameterIntake, ChangesFromAnotherThreadReachTheTreeOnTheMessageThreadWithTheLastValue)
{
    qvtest::TrigSeqRig seq;

    // Joined at once, so the checks below don't race with the change. What matters is that the
    // call came from a thread other than the message thread.
    std::thread ([&] { seq.set ("grid_volstep1", 1.5f); }).join();
    EXPECT_EQ (seq.bank.record (0).level[0].load(), 1.5) << "the number at once";
    EXPECT_EQ ((double) seq.bank.record (0).tree["grid_volstep1"], 1.0) << "the tree not off the message thread";

    seq.sequencer.publishToMessageThread();
    EXPECT_EQ ((double) seq.bank.record (0).tree["grid_volstep1"], 1.5);

    // A burst longer than any hand-over queue, as a host automating many steps produces between
    // two message-thread visits: each property still ends with the value set last.
    std::thread ([&]
    {
        for (int i = 1; i <= 4000; ++i)
            for (int k = 1; k <= 4; ++k)
                seq.set ("grid_volstep" + juce::String (k), (float) i / 2000.0f);
    }).join();

    // One visit must be enough, however many changes came before it.
    seq.sequencer.publishToMessageThread();

    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ ((double) seq.bank.record (0).tree["grid_volstep" + juce::String (k)], 2.0) << k;
}

TEST (ParameterIntake, HostileValuesKeepEveryIndexInsideItsTable)
{
    // Values no parameter range lets through, for every family the sequencer indexes with.
    const char* ids[] = { "grid_slicestep1", "grid_sdivstep2", "grid_wavestep3", "grid_pitchstep4", "grid_probstep5",
                          "grid_decstep6", "grid_atkstep7", "grid_volstep8", "seq_dir", "seq_strt", "seq_size", "seq_spd",
                          "groove_amt", "grv_adj9", "acc_slider2", "acc_amt", "slctable1_slice1", "slctable1_menu2",
                          "ptrn_snap", "ptrn_chn_inc", "ptrn_chn_strt", "ptrn_chn_size", "ptrn_chn_stpsnap1" };
    // Covers values below zero, far above each range, just past some tables but inside others, and
    // not finite. Converting a NaN or an oversized float to an integer is undefined in C++, so
    // limits have to apply before the conversion.
    const float values[] = { -1.0f, 1.0e6f, -1.0e6f, 40.0f, 100.0f, -40.0f,
                             std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };

    for (auto value : values)
    {
        SCOPED_TRACE (value);
        // A new rig per value keeps one bad setting from hiding the effect of the next.
        qvtest::TrigSeqRig seq;
        seq.setSlicePoints ({ 0.0, 0.5 });
        seq.setFamily ("grid_slicestep", 16, 33.0f);
        seq.set ("slctable1_slice2", 1.0f);
        // Switches the chain on so that its start, size and position values are actually used
        // during the render.
        seq.set ("ptrn_chn_onoff", 1.0f);

        for (const auto* id : ids)
            seq.set (id, value);

        qvtest::TrigSeqRig::BlockInput input { true, 48000.0, 240 };
        // Rendering is the point of the test: a bad index does its harm when a table is read, not
        // when the parameter is set.
        seq.renderFor (3 * 96000, 512, input);
        seq.sequencer.publishToMessageThread();

        for (const auto& e : seq.log.all())
        {
            // MIDI data bytes hold 0 to 127.
            EXPECT_TRUE (e.note >= 0 && e.note <= 127);
            EXPECT_TRUE (e.velocity >= 0 && e.velocity <= 127);
        }

        EXPECT_TRUE (seq.bank.currentPattern.load() >= 0 && seq.bank.currentPattern.load() < 24);
        const auto shownStep = (int) seq.sequencer.getPlayingStepValue().getValue();
        // The displayed step may be -1 or one of 0 to 15, and the chain position below -1 or one
        // of 0 to 63.
        EXPECT_TRUE (shownStep >= -1 && shownStep <= 15) << shownStep;
        const auto shownPosition = (int) seq.chainerPosition.getValue();
        EXPECT_TRUE (shownPosition >= -1 && shownPosition <= 63) << shownPosition;
    }
}

//==============================================================================
TEST (ProcessorIntake, ParameterChangesReachTheSequencerAndAutomationReachesTheTreeLater)
{
    qvtest::SequencerRig rig;
    // A reference to the live record, so each check reads the current state.
    auto& record = rig.bank().record (0);

    rig.set ("grid_pitchstep3", 55.0f);
    rig.set ("grid_atkstep3", 0.5f);
    // The sequencer has no position for this id, so it must pass by without disturbing the values
    // set before it.
    rig.set ("fx_eq_onoff", 1.0f);
    EXPECT_EQ (record.pitch[2].load(), 55);
    EXPECT_NEAR (record.attack[2].load(), 0.2475, 1e-4);
    EXPECT_EQ ((int) record.tree["grid_pitchstep3"], 55);

    // A host automating from its own thread: the number at once, the tree through the engine's timer.
    auto* level = dynamic_cast<juce::RangedAudioParameter*> (rig.processor().getParameters()[rig.processor().getParamTable().indexOf ("grid_volstep2")]);
    ASSERT_NE (level, nullptr);
    // The level range is 0..2, so a plain 0.5 is sent as 0.25 and comes back as 0.5.
    std::thread ([&] { level->setValueNotifyingHost (level->convertTo0to1 (0.5f)); }).join();
    EXPECT_NEAR (record.level[1].load(), 0.5, 1e-6);
    // Timer callbacks run on the message thread, which this test occupies, so it has to pump
    // events for the tree to be updated. The time bound makes a missing update a failure instead
    // of a hang.
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return std::abs ((double) record.tree["grid_volstep2"] - 0.5) < 1e-6; }, qvtest::MessagePump::eventBoundMs));
}
