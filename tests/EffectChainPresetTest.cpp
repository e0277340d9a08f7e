/*
 * Runs the effect page's preset handling inside a real processor and editor, and checks the
 * written XML, the parameters, the effect order, the shown name and the reset flag. A rig opens
 * the editor, waits until its start-up refreshes are over, then attaches fakes that let a test
 * answer menus, file choosers and dialogs itself. Tests first move the controls to a baseline
 * unlike the defaults, so a loaded value, a default filled in and an untouched value can be told
 * apart. Loads go through the page's file list, and a reset request stays raised until an audio
 * block takes it.
 */
#include "PresetHandlerTestSupport.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "fxpanels/QvFxPanel_Trenzo.h"
#include "harness/MessagePump.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace
{
/** A processor with its editor open on the effect tab, the page's seams answered by the test. */
struct EffectPageRig
{
    explicit EffectPageRig (const juce::File& folder)
    {
        processor.effectPresetFolder = folder.getFullPathName();
        // Shortly after opening, the page shows the stored preset name: the rig waits for that, so
        // that it can't overwrite a name a test's load shows later.
        processor.fxPresetName = "stored";
        // The rig owns the editor from here, while the processor still keeps its own pointer to
        // it, which the destructor has to clear. The stored name is set above because the page
        // picks it up after opening.
        editor.reset (dynamic_cast<QvtrenzoAudioProcessorEditor*> (processor.createEditorIfNeeded()));
        // Remembers the text from before the delayed refresh, so it can be put back once "stored"
        // has served as the signal that the refresh ran.
        const auto shownAtFirst = page().getPresetNameButton().getButtonText();
        // Only the current tab's page is inside the editor.
        editor->getMainPanel().getTabs().setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([this] { return page().getPresetNameButton().getButtonText() == "stored"; },
                                                     qvtest::MessagePump::eventBoundMs));
        // The editor's first refresh shows it too, and may come first: wait past the delayed turn as well.
        EXPECT_TRUE (qvtest::MessagePump::pumpPastTimers (300));
        // Clearing the name and restoring the button must come after both waits, or a late refresh
        // would write over them. Tests then start without a stored name.
        processor.fxPresetName = {};
        page().getPresetNameButton().setButtonText (shownAtFirst);
        fakes.attachTo (page());
    }

    ~EffectPageRig()
    {
        // JUCE expects the processor to be told before its editor is destroyed, and asserts
        // otherwise. This body runs before the members are destroyed, so the page goes away while
        // the fakes attached to it still exist.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    QvFxPanel_Trenzo& page() { return *editor->getMainPanel().getEffectPage(); }

    // Takes the value on the parameter's own scale and converts it, because setValueNotifyingHost
    // expects 0 to 1. The id must exist, as the lookup gives null for an unknown one.
    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Reads the value on the parameter's own scale, the same one that set() takes, so the two can
    // be compared directly.
    float get (const juce::String& id) { return processor.getValueTreeState().getRawParameterValue (id)->load(); }

    // Loads a file the way a menu choice does, by its index in the page's list. The menu is built
    // first so that the list also holds files written after the rig opened. A file that isn't
    // listed gives index -1 and fails the assertion, which leaves this helper but not the calling
    // test.
    void load (const juce::File& file)
    {
        page().createPresetMenu();
        const auto index = page().presetFiles.indexOf (file.getFullPathName());
        ASSERT_GE (index, 0) << file.getFullPathName();
        page().loadPreset (index);
        // The reverb panel hands its knobs to their parameters one loop turn later.
        qvtest::MessagePump::dispatchPending();
    }

    // Declared first and so destroyed last: the editor refers to the processor and must not
    // outlive it.
    QvtrenzoAudioProcessor processor;
    std::unique_ptr<QvtrenzoAudioProcessorEditor> editor;
    qvtest::HandlerFakes fakes;
};

// The order inside each list matters, because the save test compares it with the attribute order
// in the file. The map itself sorts by tag, so the order of the children is kept separately in
// childOrder.
const std::map<juce::String, juce::StringArray> attributesOf {
    { "eq", { "fx_eq_onoff", "fx_eq_logain", "fx_eq_midgain", "fx_eq_higain", "fx_eq_lofreq", "fx_eq_midfreq", "fx_eq_hifreq" } },
    { "comp", { "fx_comp_onoff", "fx_comp_thresh", "fx_comp_ratio", "fx_comp_gain", "fx_comp_atk", "fx_comp_rel", "fx_comp_dw" } },
    { "lofi", { "fx_lofi_onoff", "fx_lofi_mode", "fx_lofi_bit", "fx_lofi_gain", "fx_lofi_hp", "fx_lofi_lp", "fx_lofi_dw" } },
    { "drive", { "fx_drive_onoff", "fx_drive_drive", "fx_drive_dw", "fx_drive_hp", "fx_drive_lp" } },
    { "comb", { "fx_comb_onoff", "fx_comb_rate", "fx_comb_dep", "fx_comb_del", "fx_comb_fb", "fx_comb_wave", "fx_comb_wid",
                "fx_comb_fbp", "fx_comb_dw" } },
    { "delay", { "fx_delay_onoff", "fx_delay_timel", "fx_delay_timer", "fx_delay_fb", "fx_delay_hp", "fx_delay_lp",
                 "fx_delay_gain", "fx_delay_timelsync", "fx_delay_timersync", "fx_delay_fbx", "fx_delay_mix" } },
    { "reverb", { "fx_rev_onoff", "fx_rev_pre", "fx_rev_dec", "fx_rev_damp", "fx_rev_gain", "fx_rev_mix" } },
};

const juce::StringArray childOrder { "eq", "comp", "lofi", "drive", "comb", "delay", "reverb" };
// The lo-fi mode parameter holds a button index times this step, while the file holds the bare
// index: index 2 is 0.6666 in the parameter and "2" in the XML.
constexpr float lofiStep = 0.3333f;

// Keeps the order in which the attributes stand in the element, so a comparison catches a missing,
// extra or moved attribute alike.
juce::StringArray attributeNames (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    return names;
}

/** Every effect control away from its default, and an order away from the default. */
void setBaseline (EffectPageRig& rig)
{
    // Switches and other two-way choices go to 1 and the remaining controls to 0.33. The defaults
    // seen in the load cases are 0 and 0.5, so a section reset to its defaults shows up against
    // this baseline.
    for (const auto& [tag, ids] : attributesOf)
        for (const auto& id : ids)
            rig.set (id, id.endsWith ("onoff") || id == "fx_comb_wave" || id == "fx_comb_wid" || id == "fx_comb_fbp"
                                 || id.endsWith ("sync") || id == "fx_delay_fbx"
                             ? 1.0f
                             : 0.33f);
    // Replaces the 0.33 from the loop with the exact value of button index 1.
    rig.set ("fx_lofi_mode", lofiStep);
    ASSERT_TRUE (rig.processor.setFxOrder ("TB:2 1 3 4 5 6 7"));
}
} // namespace

//==============================================================================
TEST (EffectChainPresetFile, SaveAsWritesTheOrderTheNameAndSevenChildrenAndLoadsBack)
{
    // Declared before the rig so that the folder outlives the page that works in it.
    qvtest::PresetFolder folder;
    EffectPageRig rig (folder.root);
    setBaseline (rig);
    // 0.25, 0.125 and 0.75 are exact in binary, so they can be compared for equality after the
    // trip through text.
    rig.set ("fx_eq_logain", 0.25f);
    rig.set ("fx_comp_onoff", 0.0f);
    rig.set ("fx_lofi_mode", 2 * lofiStep);
    rig.set ("fx_delay_timel", 0.125f);
    rig.set ("fx_rev_mix", 0.75f);
    ASSERT_TRUE (rig.processor.setFxOrder ("TB:7 6 5 4 3 2 1"));

    // The save waits for the chooser's answer. The answer has no extension, yet the file is looked
    // for as Dub.qvcorvix, so the page has to add it; the preset name is the file name without it.
    rig.page().savePreset (QvPresetMenuHandler::saveAsId, &rig.page());
    ASSERT_EQ (rig.fakes.choosers->requests.size(), 1u);
    EXPECT_EQ (rig.fakes.choosers->requests[0].title, "save preset as...");
    ASSERT_TRUE (rig.fakes.choosers->answer (folder.root.getChildFile ("Dub")));

    const auto file = folder.root.getChildFile ("Dub.qvcorvix");
    const auto text = file.loadFileAsString();
    // Checked on the raw text, since parsing would drop the declaration and the line ending.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    auto xml = juce::XmlDocument::parse (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "corvix");
    EXPECT_EQ (attributeNames (*xml), juce::StringArray ({ "fxorder", "presetname" }));
    EXPECT_EQ (xml->getStringAttribute ("fxorder"), "TB:7 6 5 4 3 2 1");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Dub");
    EXPECT_EQ (rig.page().getPresetNameButton().getButtonText(), "Dub");

    // Stops the test on a wrong count, because the loop below uses each child without a null
    // check.
    ASSERT_EQ (xml->getNumChildElements(), 7);
    for (int i = 0; i < 7; ++i)
    {
        const auto* child = xml->getChildElement (i);
        EXPECT_EQ (child->getTagName(), childOrder[i]);
        EXPECT_EQ (attributeNames (*child), attributesOf.at (childOrder[i])) << childOrder[i];
    }

    // Switches and the lo-fi button index are whole numbers; knobs are their values.
    const auto* eq = xml->getChildByName ("eq");
    const auto* comp = xml->getChildByName ("comp");
    const auto* lofi = xml->getChildByName ("lofi");
    // Compared as text, because a numeric read would accept "1.0" as well as "1".
    EXPECT_EQ (eq->getStringAttribute ("fx_eq_onoff"), "1");
    EXPECT_EQ (comp->getStringAttribute ("fx_comp_onoff"), "0");
    EXPECT_EQ (lofi->getStringAttribute ("fx_lofi_mode"), "2");
    EXPECT_EQ (eq->getDoubleAttribute ("fx_eq_logain"), 0.25);
    EXPECT_EQ (xml->getChildByName ("delay")->getDoubleAttribute ("fx_delay_timel"), 0.125);

    // Everything elsewhere, then the file again.
    setBaseline (rig);
    // A name found nowhere in the file, so "Dub" can come back only through the load.
    rig.page().getPresetNameButton().setButtonText ("other");
    rig.load (file);

    EXPECT_EQ (rig.get ("fx_eq_logain"), 0.25f);
    EXPECT_EQ (rig.get ("fx_eq_onoff"), 1.0f);
    EXPECT_EQ (rig.get ("fx_comp_onoff"), 0.0f);
    EXPECT_NEAR (rig.get ("fx_lofi_mode"), 2 * lofiStep, 1e-6f);
    EXPECT_EQ (rig.get ("fx_delay_timel"), 0.125f);
    EXPECT_EQ (rig.get ("fx_rev_mix"), 0.75f);
    // This knob was 0.33 both when saved and just before the load, so the check shows that the
    // load doesn't drop it to its default.
    EXPECT_NEAR (rig.get ("fx_drive_drive"), 0.33f, 1e-6f);
    EXPECT_EQ (rig.processor.fxOrderValue.toString(), "TB:7 6 5 4 3 2 1");
    EXPECT_EQ (rig.page().getPresetNameButton().getButtonText(), "Dub");
    EXPECT_EQ (rig.processor.fxPresetName, "Dub");

    // "Save" writes the same without a name; a file without one empties the button only.
    rig.page().savePreset (QvPresetMenuHandler::saveId, &rig.page());
    ASSERT_TRUE (rig.fakes.dialogs->answer (true));
    EXPECT_FALSE (juce::XmlDocument::parse (file)->hasAttribute ("presetname"));
    rig.load (file);
    EXPECT_EQ (rig.page().getPresetNameButton().getButtonText(), "");
    EXPECT_EQ (rig.processor.fxPresetName, "Dub");
}

TEST (EffectChainPresetFile, AMenuChoiceAndAnArrowStepEachAskForOneResetThatTheNextBlockTakes)
{
    qvtest::PresetFolder folder;
    // The two files differ in name and in one knob, which shows which of them was loaded. A menu
    // id is firstPresetId plus the list index, so firstPresetId + 1 picks B.
    folder.file ("a.qvcorvix", "<corvix presetname=\"A\"><eq fx_eq_logain=\"0.1\"/></corvix>");
    folder.file ("b.qvcorvix", "<corvix presetname=\"B\"><eq fx_eq_logain=\"0.2\"/></corvix>");
    EffectPageRig rig (folder.root);
    rig.processor.prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    auto& page = rig.page();

    // triggerClick posts a message instead of acting at once, so the test has to pump until the
    // menu appears.
    page.getPresetNameButton().triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return ! rig.fakes.menus->shown.empty(); }, qvtest::MessagePump::eventBoundMs));
    EXPECT_EQ (rig.fakes.menus->shown[0].options.getTargetComponent(), &page.getPresetNameButton());
    // Opening the menu asks for nothing; the request comes with the choice.
    EXPECT_FALSE (rig.processor.effectChainResetRequested.isRaised());
    ASSERT_TRUE (rig.fakes.menus->choose (QvPresetMenuHandler::firstPresetId + 1));
    EXPECT_EQ (page.getPresetNameButton().getButtonText(), "B");
    EXPECT_TRUE (rig.processor.effectChainResetRequested.isRaised());

    rig.processor.processBlock (buffer, midi);
    EXPECT_FALSE (rig.processor.effectChainResetRequested.isRaised()) << "taken by the block";

    // Right arrow from the last entry wraps to the first.
    page.presetButtons[2].triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return page.getPresetNameButton().getButtonText() == "A"; }, qvtest::MessagePump::eventBoundMs));
    EXPECT_NEAR (rig.get ("fx_eq_logain"), 0.1f, 1e-6f);
    EXPECT_TRUE (rig.processor.effectChainResetRequested.isRaised());
    rig.processor.processBlock (buffer, midi);
    EXPECT_FALSE (rig.processor.effectChainResetRequested.isRaised());

    // Left arrow from the first entry wraps to the last, from index 0 to index 1, which is B.
    page.presetButtons[0].triggerClick();
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return page.getPresetNameButton().getButtonText() == "B"; }, qvtest::MessagePump::eventBoundMs));

    // "Set Preset Folder" also ends in a reset, and the chosen folder is stored.
    const auto other = folder.folder ("other");
    // Takes the request left by the arrow step, so the flag seen below can come only from the
    // folder item.
    rig.processor.processBlock (buffer, midi);
    page.showPresetMenu();
    ASSERT_TRUE (rig.fakes.menus->choose (QvPresetMenuHandler::setFolderId));
    // The request is already raised when the item is chosen, before the folder chooser has been
    // answered.
    EXPECT_TRUE (rig.processor.effectChainResetRequested.isRaised());
    ASSERT_TRUE (rig.fakes.choosers->answer (other));
    EXPECT_EQ (rig.processor.effectPresetFolder, other.getFullPathName());

    // A dismissed menu does nothing.
    rig.processor.processBlock (buffer, midi);
    page.showPresetMenu();
    // 0 is the result a JUCE popup menu gives when it is closed without a choice.
    ASSERT_TRUE (rig.fakes.menus->choose (0));
    EXPECT_FALSE (rig.processor.effectChainResetRequested.isRaised());
    rig.processor.releaseResources();
}

TEST (EffectChainPresetFile, TheFallbackFolderIsTheDocumentsOne)
{
    QvtrenzoAudioProcessor processor;
    QvFxPanel_Trenzo page (processor.getValueTreeState(), processor.fxOrderValue, {});
    EXPECT_EQ (page.presetFolder, PluginSettingState::getDefaultEffectPresetFolder().getFullPathName());
    // Pins the end of the path as literal text, since the check above would still pass if the
    // helper itself changed.
    EXPECT_TRUE (page.presetFolder.endsWith ("Quorvane/QV-Corvix"));
}

//==============================================================================
TEST (EffectChainPresetHostile, EachFileLoadsWhatItHoldsAndNothingElse)
{
    qvtest::PresetFolder folder;
    // The text is a valid order unlike the baseline, so if the external entity were expanded, the
    // order check would show it.
    const auto secret = folder.file ("secret.txt", "TB:7 6 5 4 3 2 1");

    juce::String oversized ("<corvix fxorder=\"TB:7 6 5 4 3 2 1\"><eq fx_eq_logain=\"0.9\" pad=\"");
    // The padding alone is as long as the size limit, so the markup around it takes the file over.
    // The rest is well formed and holds loadable values, which leaves the size as the reason to
    // refuse it.
    oversized << juce::String::repeatedString ("x", (int) QvPresetMenuHandler::maxPresetFileBytes) << "\"/></corvix>";

    const juce::String baselineOrder ("TB:2 1 3 4 5 6 7");
    // The baseline knob value: a row expecting it says that the load left the control alone.
    constexpr float before = 0.33f;

    struct Case
    {
        const char* what;
        juce::String text;
        std::vector<std::pair<juce::String, float>> expected;
        // Rows that leave this out expect the baseline order to survive, whether the file has no
        // order or one that is refused.
        juce::String order = "TB:2 1 3 4 5 6 7";
    };

    // A section that is present sets its missing or unreadable values to defaults, while an absent
    // section keeps the baseline. Of two eq children the first counts, giving 0.9 and not 0.1.
    // Children with unknown tags are taken by position when, as with a and b, they stand in the
    // place of eq and comp. Lo-fi indices are cut to whole numbers and limited to 0 to 3, so 2.7
    // gives 0.6666 and 9 gives 0.9999. Knobs are limited to 0 to 1, and infinite values count as
    // unreadable.
    const std::vector<Case> cases {
        { "root in capitals", "<CORVIX><eq fx_eq_logain=\"0.9\"/></CORVIX>",
          { { "fx_eq_logain", 0.9f }, { "fx_eq_midgain", 0.5f }, { "fx_eq_onoff", 0.0f }, { "fx_comp_ratio", before } } },
        { "groove root", "<groove fxorder=\"TB:7 6 5 4 3 2 1\"><eq fx_eq_logain=\"0.9\"/></groove>",
          { { "fx_eq_logain", before }, { "fx_eq_onoff", 1.0f } } },
        { "reordered, repeated and foreign",
          "<corvix><reverb fx_rev_mix=\"0.8\"/><eq fx_eq_logain=\"0.9\"/><eq fx_eq_logain=\"0.1\"/>"
          "<chorus fx_comp_ratio=\"0.7\"/></corvix>",
          { { "fx_rev_mix", 0.8f }, { "fx_rev_dec", 0.5f }, { "fx_eq_logain", 0.9f }, { "fx_comp_ratio", before },
            { "fx_lofi_bit", before } } },
        { "untagged children by position", "<corvix><a fx_eq_logain=\"0.9\"/><b fx_comp_ratio=\"0.7\"/></corvix>",
          { { "fx_eq_logain", 0.9f }, { "fx_comp_ratio", 0.7f }, { "fx_comp_onoff", 0.0f }, { "fx_lofi_bit", before } } },
        { "lo-fi 2.7", "<corvix><lofi fx_lofi_mode=\"2.7\"/></corvix>", { { "fx_lofi_mode", 2 * lofiStep } } },
        { "lo-fi -1", "<corvix><lofi fx_lofi_mode=\"-1\"/></corvix>", { { "fx_lofi_mode", 0.0f } } },
        { "lo-fi 9", "<corvix><lofi fx_lofi_mode=\"9\"/></corvix>", { { "fx_lofi_mode", 3 * lofiStep } } },
        { "lo-fi missing", "<corvix><lofi fx_lofi_bit=\"0.2\"/></corvix>",
          { { "fx_lofi_mode", 0.0f }, { "fx_lofi_bit", 0.2f } } },
        { "knobs outside", "<corvix><eq fx_eq_logain=\"7\" fx_eq_midgain=\"-3\"/></corvix>",
          { { "fx_eq_logain", 1.0f }, { "fx_eq_midgain", 0.0f } } },
        { "NaN and text", "<corvix><eq fx_eq_onoff=\"yes\" fx_eq_logain=\"nan\" fx_eq_midgain=\"abc\" fx_eq_higain=\"inf\"/>"
                          "<delay fx_delay_fbx=\"NaN\" fx_delay_mix=\"-1e999\"/></corvix>",
          { { "fx_eq_onoff", 0.0f }, { "fx_eq_logain", 0.5f }, { "fx_eq_midgain", 0.5f }, { "fx_eq_higain", 0.5f },
            { "fx_delay_fbx", 0.0f }, { "fx_delay_mix", 0.5f } } },
        { "refused order", "<corvix fxorder=\"TB:1 1 2 3 4 5 6\"/>", { { "fx_eq_logain", before } } },
        { "foreign order", "<corvix fxorder=\"1 2 3 4 5 6 7 8\"/>", {} },
        { "good order", "<corvix fxorder=\"TB:7 6 5 4 3 2 1\"/>", {}, "TB:7 6 5 4 3 2 1" },
        { "external entity",
          "<?xml version=\"1.0\"?>\n<!DOCTYPE corvix [<!ENTITY x SYSTEM \"file://" + secret.getFullPathName()
              + "\">]>\n<corvix fxorder=\"&x;\"><eq fx_eq_logain=\"0.9\"/></corvix>",
          { { "fx_eq_logain", before } } },
        { "oversized", oversized, { { "fx_eq_logain", before } } },
    };

    EffectPageRig rig (folder.root);

    for (const auto& c : cases)
    {
        // One rig serves all cases, so each starts from the baseline again and can't pass on
        // values left by the one before.
        setBaseline (rig);
        const auto file = folder.file ("case.qvcorvix", c.text);
        rig.load (file);

        for (const auto& [id, value] : c.expected)
            EXPECT_NEAR (rig.get (id), value, 1e-6f) << c.what << ": " << id;
        EXPECT_EQ (rig.processor.fxOrderValue.toString(), c.order) << c.what;
        // Holds for refused files too: the chosen file becomes the current one even when nothing
        // in it was applied.
        EXPECT_EQ (rig.page().currentPresetFile, file.getFullPathName()) << c.what;
    }
}
