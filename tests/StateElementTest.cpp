/*
 * Checks that a processor's state survives being written as an XML element, a host chunk or
 * clipboard text and read back, and what remains when the input is incomplete, out of range or
 * malformed. Each test builds its own processors, changes them, loads a state and compares single
 * values or the full text. Two things steer the result: initialRestore, which decides whether the
 * output lock is taken from the state, and the message loop, which has to be pumped before a
 * pattern switch or the edited mark on the preset name appears.
 */
#include "core/QvStateElement.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "engine/QvTrenzo_MainEngine.h"
#include "harness/MessagePump.h"
#include <gtest/gtest.h>

namespace
{
constexpr int outWidth = QvParamTable::indexOfId ("out_width"), outGain = QvParamTable::indexOfId ("out_gain"),
              outLevel = QvParamTable::indexOfId ("out_lev"), patternSnap = QvParamTable::patternSnapIndex;
constexpr int sliceStep1 = QvParamTable::indexOfId ("grid_slicestep1"), onOffStep1 = QvParamTable::indexOfId ("grid_onoffstep1"),
              pitchStep1 = QvParamTable::indexOfId ("grid_pitchstep1");

std::unique_ptr<QvtrenzoAudioProcessor> makeProcessor()
{
    return std::make_unique<QvtrenzoAudioProcessor>();
}

/** Gives an instance a state that differs from the defaults almost everywhere. */
void makeDistinctive (QvtrenzoAudioProcessor& p)
{
    const auto& table = p.getParamTable();

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        // A new pattern index starts a switch that completes later on the message loop, so it is
        // left alone: the state written next would otherwise depend on timing.
        if (i == patternSnap)
            continue;

        // Parameter i gets the fraction of 0.37 + 0.13 * i, mapped to its range: 0.37 for 0, 0.50
        // for 1, 0.02 for 5. Neighbours differ, so a value restored into the wrong slot shows up.
        const auto range = table.getRange (i);
        p.setParameterByIndex (i, range.convertFrom0to1 (std::fmod (0.37f + 0.13f * (float) i, 1.0f)));
    }

    // The edits above also schedule an asterisk for this name, about 300 ms later. The callers
    // write the state without turning the message loop, so the name is saved as set here.
    p.presetNameValue = "Night Drive";
    p.groovePresetName = "Shuffle";
    p.fxPresetName = "Wide";
    p.lastDirValue = "/tmp/samples";
    p.outlock = true;
    // ValueTree is a handle to shared data, so writing through this copy changes the processor's
    // own tree. The null undo manager keeps the writes out of the undo history.
    auto state = p.getValueTreeState().state;
    state.getChildWithName ("uistate").setProperty ("prevvol", 0.25, nullptr);
    state.getChildWithName ("uistate").setProperty ("miditrig_mode", 2.0, nullptr);
    state.getChildWithName ("groove").setProperty ("grv_steplock7", 1.0, nullptr);
    p.setFxOrder ("TB:7 6 5 4 3 2 1");

    auto& slices = p.slicePoints.tree;
    // Starts 0.0, 0.2, 0.4, 0.6 and 0.8, with the end at 0.95. They have to ascend and stay below
    // the end: loading corrects anything else, and the round trip would then give a different
    // text.
    for (int n = 1; n <= 5; ++n)
        slices.setProperty ("slice" + juce::String (n), (n - 1) * 0.2, nullptr);
    slices.setProperty ("sliceEnd", 0.95, nullptr);

    // Give the patterns contents of their own.
    for (int pattern : { 3, 17 })
        p.getEngine()->getPatternTree (pattern).setProperty ("grid_pitchstep2", 60 + pattern, nullptr);
}

juce::String stateText (QvtrenzoAudioProcessor& p) { return p.createStateXml().toString(); }

// Checks the rules a loaded state keeps whatever the input was: parameters finite and inside their
// ranges, slice starts strictly ascending with the unused ones last, and the slice end above the
// last start.
void expectSane (QvtrenzoAudioProcessor& p)
{
    const auto& table = p.getParamTable();

    for (int i = 0; i < QvParamTable::numParameters; ++i)
    {
        const auto value = p.getParameterByIndex (i);
        const auto range = table.getRange (i);
        EXPECT_TRUE (std::isfinite (value));
        EXPECT_GE (value, range.start) << table.getId (i);
        EXPECT_LE (value, range.end) << table.getId (i);
    }

    const auto& slices = p.slicePoints.tree;
    // Starting at -1 lets a first slice at 0.0 pass the strict comparison below. With no slice
    // defined it stays -1, and the end then just has to lie above that.
    auto previous = -1.0;
    bool ended = false;
    for (int n = 1; n <= 32; ++n)
    {
        const auto start = (double) slices["slice" + juce::String (n)];
        // -1 marks an unused slice. A defined start after one fails the test, so 0.0, -1, 0.5
        // counts as a gap.
        if (start == -1.0) { ended = true; continue; }
        EXPECT_FALSE (ended) << "defined slices come first";
        EXPECT_GT (start, previous);
        EXPECT_LE (start, 1.0);
        previous = start;
    }
    const auto end = (double) slices["sliceEnd"];
    EXPECT_GT (end, previous);
    EXPECT_LE (end, 1.0);
}
} // namespace

TEST (StateElement, WritesItsAttributesInOrderWithThePatternsAsChildren)
{
    auto p = makeProcessor();
    const auto element = p->createStateXml();

    EXPECT_EQ (element.getTagName(), "QVTRENZO");
    ASSERT_EQ (element.getNumAttributes(), 428);
    EXPECT_EQ (element.getAttributeName (0), "pluginVersion");
    EXPECT_DOUBLE_EQ (element.getDoubleAttribute ("pluginVersion"), 1.5);
    EXPECT_EQ (element.getAttributeName (3), "outlock");
    EXPECT_EQ (element.getAttributeName (11), "grv_rndrange");
    EXPECT_EQ (element.getAttributeName (26), "grv_steplock15");
    EXPECT_EQ (element.getAttributeName (28), "samplepath");
    // The 32 slice starts take 29 to 60, which puts sliceEnd at 29 + 32 = 61. An attribute
    // inserted before them shifts these indices and those that follow.
    EXPECT_EQ (element.getAttributeName (29), "slice1");
    EXPECT_EQ (element.getAttributeName (61), "sliceEnd");
    EXPECT_EQ (element.getAttributeName (62), "fxorder");
    EXPECT_EQ (element.getAttributeName (64), "grid_slicestep1");
    EXPECT_EQ (element.getAttributeName (426), "ptrn_snapmidi");
    EXPECT_EQ (element.getAttributeName (427), "lastdir");

    // One child per pattern, written even for patterns that nobody touched, because on load a
    // child's position stands for its pattern number.
    ASSERT_EQ (element.getNumChildElements(), 24);
    for (auto* child : element.getChildIterator())
        EXPECT_EQ (child->getTagName(), "snapstate");

    EXPECT_TRUE (p->getStateAsXmlText().contains ("\r\n")) << "clipboard text uses CR LF line ends";
}

TEST (StateElement, HostChunkRoundTripRestoresEverythingAndSavesTheSameBytes)
{
    auto source = makeProcessor();
    makeDistinctive (*source);
    const auto written = stateText (*source);

    juce::MemoryBlock chunk;
    source->getStateInformation (chunk);

    auto target = makeProcessor(); // within its first second: the initial restore
    target->setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (stateText (*target), written);
    // Set in the source by makeDistinctive. An initial restore takes the lock over, unlike the
    // later restores in the next test.
    EXPECT_TRUE (target->outlock.load());
    EXPECT_EQ (target->lastDirValue.toString(), "/tmp/samples");
    EXPECT_EQ (target->presetNameValue.toString(), "Night Drive");
    // 60 + 17 = 77, in step 2. The tree and the bank's record, where step 2 is index 1, both have
    // to show the restored value.
    EXPECT_EQ ((int) target->getEngine()->getPatternTree (17)["grid_pitchstep2"], 77);
    EXPECT_EQ (target->getEngine()->getPatternBank().record (17).pitch[1].load(), 77);
}

TEST (StateElement, LaterRestoresKeepTheOutputWhileLockedAndTheLockItself)
{
    auto source = makeProcessor();
    source->setParameterByIndex (outGain, 9.0f);
    source->setParameterByIndex (sliceStep1, 3.0f);
    source->outlock = false;
    const auto element = source->createStateXml();

    auto target = makeProcessor();
    // Clearing the flag by hand spares the test a wait of a second. With it still set, the load
    // would take the lock from the element.
    target->initialRestore = false; // as after the first second
    target->outlock = true;
    target->setParameterByIndex (outGain, 2.0f);
    target->setParameterByIndex (outWidth, 1.5f);

    // With the target locked, out_gain stays at 2 instead of 9 and out_width at 1.5, while
    // grid_slicestep1, which isn't an output parameter, takes the stored 3.
    target->loadStateFromXml (&element);
    EXPECT_FLOAT_EQ (target->getParameterByIndex (outGain), 2.0f);
    EXPECT_FLOAT_EQ (target->getParameterByIndex (outWidth), 1.5f);
    EXPECT_FLOAT_EQ (target->getParameterByIndex (sliceStep1), 3.0f);
    EXPECT_TRUE (target->outlock.load()) << "a later restore doesn't read the lock";

    target->outlock = false;
    target->loadStateFromXml (&element);
    EXPECT_FLOAT_EQ (target->getParameterByIndex (outGain), 9.0f);
}

TEST (StateElement, ALoadRightAfterAHostChangeStillAppliesTheStoredValue)
{
    auto p = makeProcessor();
    p->initialRestore = false;
    const auto element = p->createStateXml(); // gain at its default

    // As host automation: the parameter moves, the state tree hears of it only on its next flush.
    auto* gain = p->getValueTreeState().getParameter (p->getParameterId (outGain));
    gain->setValueNotifyingHost (gain->convertTo0to1 (6.0f));
    ASSERT_FLOAT_EQ (p->getParameterByIndex (outGain), 6.0f);

    // The element stores 0, and the tree still holds 0 as well. ValueTree reports no change when a
    // property is set to the value it has, so a load that relied on the tree's notifications alone
    // would leave the parameter at 6.
    p->loadStateFromXml (&element);
    EXPECT_FLOAT_EQ (p->getParameterByIndex (outGain), 0.0f);
}

TEST (StateElement, AnEditJustBeforeALoadLeavesTheLoadedNameUnmarked)
{
    auto p = makeProcessor();
    p->initialRestore = false;
    p->presetNameValue = "Kit";
    const auto element = p->createStateXml();

    p->setParameterByIndex (outGain, 3.0f); // marks the name as edited a moment later
    // The load has to cancel the mark that the edit left waiting; otherwise it would turn the
    // freshly loaded Kit into Kit* although nothing has changed since.
    p->loadStateFromXml (&element);
    // The mark, 300 ms after the edit, would have had its turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
    EXPECT_EQ (p->presetNameValue.toString(), "Kit");

    // The load put the gain back to its default, so 4 is a real change. The load drops the waiting
    // mark, not the marking itself.
    p->setParameterByIndex (outGain, 4.0f);
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return p->presetNameValue.toString() == "Kit*"; }, qvtest::MessagePump::eventBoundMs))
        << "an edit after the load still marks it";
}

TEST (StateElement, MissingValuesTakeTheirDefaults)
{
    auto p = makeProcessor();
    p->setParameterByIndex (onOffStep1, 0.0f);
    p->setParameterByIndex (outLevel, 0.2f);
    p->presetNameValue = "Old";

    juce::XmlElement element ("QVTRENZO");
    element.setAttribute ("slice1", 0.0);
    element.setAttribute ("slice2", 0.5);
    p->loadStateFromXml (&element);

    EXPECT_FLOAT_EQ (p->getParameterByIndex (onOffStep1), 1.0f) << "step 1 stays on";
    EXPECT_FLOAT_EQ (p->getParameterByIndex (outLevel), 1.0f);
    EXPECT_EQ (p->presetNameValue.toString(), "Preset");
    EXPECT_DOUBLE_EQ ((double) p->slicePoints.tree["slice5"], -1.0);
    EXPECT_DOUBLE_EQ ((double) p->slicePoints.tree["sliceEnd"], 1.0);
    EXPECT_EQ (p->getEngine()->getUsedSliceCount(), 2);
    EXPECT_EQ (p->fxOrderValue.toString(), "TB:1 2 3 4 5 6 7");
}

TEST (StateElement, PatternChildrenReplaceOnlyTheirPatternsAndAreMadeSafe)
{
    auto p = makeProcessor();
    p->getEngine()->getPatternTree (12).setProperty ("grid_pitchstep1", 70, nullptr);

    juce::XmlElement element ("QVTRENZO");
    // Ten children for 24 patterns. A child's position picks its pattern: child 3 carries 50 + 3 =
    // 53 and ends up in record 3, while patterns 10 to 23 get nothing.
    for (int j = 0; j < 10; ++j)
    {
        auto* child = element.createNewChildElement ("snapstate");
        child->setAttribute ("grid_pitchstep1", 50 + j);
        child->setAttribute ("grid_slicestep1", j == 4 ? 9999 : 3);   // out of range
        // Text that isn't a number gives pattern 5 the default of 1.0, whereas a number outside
        // its range is clamped, as the -4.0 below becomes 0.0.
        child->setAttribute ("grid_probstep2", j == 5 ? "garbage" : "0.5");
        child->setAttribute ("grid_volstep3", -4.0);
    }

    p->loadStateFromXml (&element);
    const auto& bank = p->getEngine()->getPatternBank();

    EXPECT_EQ (bank.record (3).pitch[0].load(), 53);
    EXPECT_EQ ((int) bank.getPatternTree (12)["grid_pitchstep1"], 70) << "no child: the pattern keeps its content";
    EXPECT_EQ (bank.record (4).slice[0].load(), 35) << "clamped to the slice range";
    EXPECT_DOUBLE_EQ (bank.record (5).probability[1].load(), 1.0) << "not a number: the default";
    EXPECT_DOUBLE_EQ (bank.record (6).probability[1].load(), 0.5);
    EXPECT_DOUBLE_EQ (bank.record (2).level[2].load(), 0.0);
    EXPECT_DOUBLE_EQ (bank.record (7).probability[5].load(), 1.0) << "missing: the default, not 0";
}

TEST (StateElement, MalformedInputLeavesAUsableState)
{
    const juce::String hugeName = juce::String::repeatedString ("x", 200000);
    // The order matters: texts[5] and texts.back() are picked out by position after the loop, so a
    // new entry belongs between those two.
    const std::vector<std::pair<const char*, juce::String>> texts = {
        { "wrong tag case", "<qvtrenzo grid_pitchstep1=\"3\"/>" },
        { "foreign element", "<PLUGIN><QVTRENZO/></PLUGIN>" },
        { "garbage", "\x01\x02 not xml at all <<<" },
        { "truncated", "<QVTRENZO presetName=\"cut" },
        { "empty", "" },
        { "out of range", "<QVTRENZO grid_pitchstep1=\"4000\" out_gain=\"-7\" grid_probstep1=\"nan\" seq_size=\"1e300\" "
                          "slice1=\"0.5\" slice2=\"0.2\" slice3=\"0.9\" sliceEnd=\"-3\" prevvol=\"-inf\" "
                          "fxorder=\"TB:1 1 1 1 1 1 1\" ptrn_snap=\"77\"/>" },
        { "huge strings", "<QVTRENZO presetName=\"" + hugeName + "\" samplepath=\"" + hugeName + "\"/>" },
        { "relative sample path", "<QVTRENZO samplepath=\"../../etc/passwd\"/>" },
        { "clipboard line ends", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<QVTRENZO grid_pitchstep1=\"60\"\r\n"
                                 "          slice1=\"0.0\" slice2=\"0.5\" sliceEnd=\"0.75\"/>\r\n" },
    };

    for (const auto& [what, text] : texts)
    {
        SCOPED_TRACE (what);
        auto p = makeProcessor();
        p->setParameterByIndex (pitchStep1, 50.0f);
        p->loadStateFromXmlText (text);
        expectSane (*p);
        EXPECT_LE (p->presetNameValue.toString().length(), 256);
        EXPECT_LT (p->samplePathValue.toString().length(), 4096);
    }

    auto p = makeProcessor();
    p->loadStateFromXmlText (texts.back().second);
    EXPECT_FLOAT_EQ (p->getParameterByIndex (pitchStep1), 60.0f) << "clipboard text with CR LF loads";
    EXPECT_DOUBLE_EQ ((double) p->slicePoints.tree["sliceEnd"], 0.75);

    auto q = makeProcessor();
    // Numbers go to the nearest limit (pitch 4000 to 96, pattern 77 to 23), the starts 0.5, 0.2,
    // 0.9 are sorted, and the end of -3, below the last start, becomes 1.0.
    q->loadStateFromXmlText (texts[5].second);
    EXPECT_FLOAT_EQ (q->getParameterByIndex (pitchStep1), 96.0f);
    EXPECT_FLOAT_EQ (q->getParameterByIndex (patternSnap), 23.0f);
    EXPECT_DOUBLE_EQ ((double) q->slicePoints.tree["slice1"], 0.2) << "starts out of order are put in order";
    EXPECT_DOUBLE_EQ ((double) q->slicePoints.tree["slice2"], 0.5);
    EXPECT_DOUBLE_EQ ((double) q->slicePoints.tree["slice3"], 0.9);
    EXPECT_DOUBLE_EQ ((double) q->slicePoints.tree["slice4"], -1.0);
    EXPECT_DOUBLE_EQ ((double) q->slicePoints.tree["sliceEnd"], 1.0);
    EXPECT_EQ (q->fxOrderValue.toString(), "TB:1 2 3 4 5 6 7") << "an invalid order is ignored";
}

TEST (StateElement, HostChunksThatFailTheFrameChangeNothing)
{
    auto p = makeProcessor();
    p->setParameterByIndex (pitchStep1, 50.0f);
    const auto before = stateText (*p);

    // JUCE's binary XML frame is four identifying bytes, a four-byte length and then the text.
    // This one stops after a length of 0; the next has four bytes of text that its length of 0
    // leaves out.
    const juce::uint8 eightBytes[8] = { 'V', 'C', '2', '!', 0, 0, 0, 0 };
    p->setStateInformation (eightBytes, 8);
    const juce::uint8 zeroLength[12] = { 'V', 'C', '2', '!', 0, 0, 0, 0, '<', 'Q', '/', '>' };
    p->setStateInformation (zeroLength, 12);
    p->setStateInformation (nullptr, 0);

    EXPECT_EQ (stateText (*p), before);
}

TEST (StateElement, RestoreSelectsTheStoredPatternSoReselectingStillSwitches)
{
    auto source = makeProcessor();
    source->setParameterByIndex (patternSnap, 4.0f);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return source->getCurrentPattern() == 4; }, qvtest::MessagePump::eventBoundMs));
    const auto element = source->createStateXml();

    auto p = makeProcessor();
    p->setParameterByIndex (patternSnap, 9.0f);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return p->getCurrentPattern() == 9; }, qvtest::MessagePump::eventBoundMs));
    p->loadStateFromXml (&element);
    // Both are read without pumping: the restore itself has to settle the request as well as the
    // current pattern. A request left at 9 would make the next choice of 9 look like no change.
    EXPECT_EQ (p->pendingPattern.load(), 4);
    EXPECT_EQ (p->getCurrentPattern(), 4);

    p->setParameterByIndex (patternSnap, 9.0f);
    EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return p->getCurrentPattern() == 9; }, qvtest::MessagePump::eventBoundMs))
        << "going back to the pattern before the restore switches";
}

namespace
{
TEST (StateElement, APasteOfAStateCutShortOrMalformedChangesNothing)
{
    auto source = makeProcessor();
    makeDistinctive (*source);
    const auto whole = source->getStateAsXmlText();
    const auto length = whole.length();
    ASSERT_GT (length, 5000);

    // Where a cut falls decides how JUCE's parser fails: inside the root's tag right after a whole
    // attribute and its line end it keeps what it read and reports nothing at all.
    const auto afterLine = [&whole] (int from) { return whole.indexOf (from, "\r\n") + 2; };
    const auto firstChild = whole.indexOf ("<snapstate");
    const auto closing = whole.lastIndexOf ("</QVTRENZO>");
    // Three cuts are placed from character 3000 on and are meant to fall inside the root's tag, so
    // the first pattern has to begin later.
    ASSERT_GT (firstChild, 3000);

    struct Case { const char* what; juce::String text; };
    // The offsets count from the search text: slice2=" has 8 characters, so + 9 keeps the first
    // digit of the value, while slice2= has 7, so + 7 stops right after the equals sign.
    const Case cases[] = {
        { "the first 3000 characters", whole.substring (0, 3000) },
        { "after a whole line of the root's attributes", whole.substring (0, afterLine (3000)) },
        { "after a whole attribute, before its line end", whole.substring (0, afterLine (3000) - 2) },
        { "inside an attribute's value", whole.substring (0, whole.indexOf ("slice2=\"") + 9) },
        { "right after an attribute's '='", whole.substring (0, whole.indexOf ("slice2=") + 7) },
        { "the first 100 characters", whole.substring (0, 100) },
        { "the root's tag whole, no pattern", whole.substring (0, firstChild) },
        { "inside the patterns", whole.substring (0, (firstChild + closing) / 2) },
        { "all but the closing tag", whole.substring (0, closing) },
        { "all but the last '>'", whole.trimEnd().dropLastCharacters (1) },
        { "a closing tag that names another element",
          whole.replace ("</QVTRENZO>", "</snapstate></QVTRENZO>") },
        { "an attribute without a value", "<QVTRENZO grid_pitchstep1=\"50\" presetName=</QVTRENZO>" },
        { "an attribute without quotes", "<QVTRENZO grid_pitchstep1=50/>" },
        { "a second root", "<QVTRENZO grid_pitchstep1=\"50\"/><QVTRENZO/>" },
        { "words after the root", whole + "and more" },
        { "an unknown entity", "<QVTRENZO presetName=\"a&nosuch;b\"/>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto p = makeProcessor();
        p->setParameterByIndex (pitchStep1, 50.0f);
        // Setting the parameter may itself leave something to undo, so the history is emptied
        // first; whatever canUndo reports afterwards comes from the paste.
        p->getUndoManager().clearUndoHistory();
        const auto before = stateText (*p);

        p->loadStateFromXmlText (c.text);

        EXPECT_EQ (stateText (*p), before);
        EXPECT_FALSE (p->getUndoManager().canUndo()) << "a refused paste leaves nothing to undo";
    }

    // The whole text, as the clipboard holds it, and with blanks and a comment around it, applies.
    for (const auto& text : { whole, "\r\n  " + whole + "\r\n<!-- copied -->\r\n" })
    {
        // Starting from the defaults, the processor can match the text only if the paste applied
        // it in full. Blanks and a comment around the root are accepted, unlike the words after it
        // above.
        auto p = makeProcessor();
        p->loadStateFromXmlText (text);
        EXPECT_EQ (p->getStateAsXmlText(), whole);
    }
}
} // namespace
