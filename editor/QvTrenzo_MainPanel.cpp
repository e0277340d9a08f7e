/*
 * Hosts four tabbed pages, builds them in tab order and passes outside requests on to them. The
 * pages belong to this class and not to the tab component, so the destructor decides when they go.
 * A change of pattern starts a short timer, and its callback refreshes the arranger once. Calls
 * that need the processor find it through the parent chain, so they work only while the panel sits
 * inside an editor. The chosen tab is handed to the processor on destruction and comes back as
 * initialTab.
 */
#include "editor/QvTrenzo_MainPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"

QvTrenzo_MainPanel::QvTrenzo_MainPanel (juce::AudioProcessorValueTreeState& state,
                                        juce::Value currentStep,
                                        SlicePointsState& slicePoints,
                                        juce::Value currentPattern,
                                        juce::Value samplePath,
                                        std::function<std::vector<float>()> voicePositions,
                                        int initialTab,
                                        juce::Value fxOrder,
                                        const juce::String& effectPresetFolder,
                                        const juce::String& groovePresetFolder,
                                        OnsetDetector& onsetDetector)
    : valueTreeState (state)
{
    addAndMakeVisible (tabs);
    tabs.setLookAndFeel (&tabLook.get());
    tabs.setOutline (1);

    const auto& colours = *palette;
    tabLook->setColour (juce::TabbedButtonBar::frontTextColourId, colours[QvColourPalette::editorBackground]);
    tabLook->setColour (juce::TabbedButtonBar::tabTextColourId, colours[QvColourPalette::editorBackground].withAlpha ((juce::uint8) 0x80));

    const auto tabColour = colours[QvColourPalette::light];

    // Adding the first tab makes it current, which already reloads the slice markers.
    unitPage = std::make_unique<QvTrenzo_UnitPanel> (valueTreeState, currentStep, slicePoints, samplePath,
                                                     std::move (voicePositions), onsetDetector);
    // The final false keeps the tab component from deleting the page, which the unique_ptr owns.
    // The same holds for the other three tabs.
    tabs.addTab ("TRENZO", tabColour, unitPage.get(), false);
    unitPage->attachAll (valueTreeState);

    effectPage = std::make_unique<QvFxPanel_Trenzo> (valueTreeState, fxOrder, effectPresetFolder);
    tabs.addTab ("FX", tabColour, effectPage.get(), false);

    groovePage = std::make_unique<QvPelmark_MainPanel> (valueTreeState, groovePresetFolder);
    tabs.addTab ("GROOVE", tabColour, groovePage.get(), false);

    tablePage = std::make_unique<QvTrenzo_TableAcc_MainPanel> (valueTreeState);
    tabs.addTab ("TABLE/ACC", tabColour, tablePage.get(), false);

    // A stored index outside the tabs is brought to the nearest valid one, so -1 opens the first
    // tab.
    tabs.setCurrentTabIndex (juce::jlimit (0, numTabs - 1, initialTab), true);

    // The value is linked before the listener is added, because referTo() notifies listeners
    // already present and would start a needless refresh.
    currentPatternValue.referTo (currentPattern);
    currentPatternValue.addListener (this);

    presetNameDelay.startTimer (300);

    setOpaque (true);
}

QvTrenzo_MainPanel::~QvTrenzo_MainPanel()
{
    stopTimer();

    // The tab is read and stored before any page is destroyed. If the panel has already been taken
    // out of its editor, no parent is found and the choice is not stored.
    const auto tab = tabs.getCurrentTabIndex();
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            processor->setTabPanel ((float) tab);

    // Listening ends before the value is pointed elsewhere, so the switch to an empty value cannot
    // call back into a panel being destroyed.
    currentPatternValue.removeListener (this);
    currentPatternValue.referTo (juce::Value());

    // Pages go in the reverse order of their creation, while the tab component still exists.
    tablePage.reset();
    groovePage.reset();
    effectPage.reset();
    unitPage.reset();
    tabs.setLookAndFeel (nullptr);
}

// Cannot work from the constructor, when the panel has no parent yet. An empty stored name leaves
// the button's present text alone.
void QvTrenzo_MainPanel::showStoredEffectPresetName()
{
    auto* editor = findParentComponentOfClass<QvEditorServices>();
    auto* processor = editor != nullptr ? editor->getProcessor() : nullptr;
    if (processor == nullptr || effectPage == nullptr || processor->fxPresetName.isEmpty())
        return;

    effectPage->getPresetNameButton().setButtonText (processor->fxPresetName);
}

//==============================================================================
void QvTrenzo_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}

void QvTrenzo_MainPanel::resized()
{
    computeLayout();
}

void QvTrenzo_MainPanel::computeLayout()
{
    storeLayoutBounds();
    tabs.setBounds (getLocalBounds());

    // The fraction is cut off, so a height of 500 gives a depth of 22. The depth is set only when
    // it differs, because setTabBarDepth() lays the tabs out again.
    const auto depth = (int) (0.045f * (float) getHeight());
    if (depth != tabs.getTabBarDepth())
        tabs.setTabBarDepth (depth);
}

//==============================================================================
void QvTrenzo_MainPanel::valueChanged (juce::Value&)
{
    // A burst of pattern changes gives one refresh.
    startTimer (50);
}

void QvTrenzo_MainPanel::timerCallback()
{
    // Makes the timer fire once. Each further change before that restarts the 50 ms, so the
    // refresh follows the last one.
    stopTimer();
    if (unitPage != nullptr)
        unitPage->refreshArranger();
}

// Writes without an undo manager, so the change is not an undo step. If the state has no
// "stepctrl" child the value is dropped and no child is created.
void QvTrenzo_MainPanel::setStepCtrlProperty (const juce::String& name, float value)
{
    auto stepctrl = valueTreeState.state.getChildWithName ("stepctrl");
    if (stepctrl.isValid())
        stepctrl.setProperty (juce::Identifier (name), (double) value, nullptr);
}

//==============================================================================
void QvTrenzo_MainPanel::reloadSliceMarkers()
{
    if (unitPage != nullptr)
        unitPage->reloadSliceMarkers();
}

void QvTrenzo_MainPanel::repaintWaveform()
{
    if (unitPage != nullptr)
        unitPage->repaintWaveform();
}

void QvTrenzo_MainPanel::loadFile (const juce::String& path)
{
    if (unitPage != nullptr)
        unitPage->loadFile (path);
}

// Updates what the pages hold outside their parameter attachments. The null checks let it run with
// a page or its sample view absent, and the preset names are skipped when no editor is found.
void QvTrenzo_MainPanel::refreshCachedState (juce::AudioProcessorValueTreeState& state)
{
    if (unitPage != nullptr)
        unitPage->refreshMonoButton (state);
    // The slicing strip shows the restored detector mode, so its next change writes no stale value back.
    if (unitPage != nullptr && unitPage->getSampleView() != nullptr)
        unitPage->getSampleView()->loadAutoSliceFromState (state);
    if (groovePage != nullptr)
        groovePage->loadStepLocks (state);

    // An undo or a restore may have brought other effect-chain and groove presets.
    auto* editor = findParentComponentOfClass<QvEditorServices>();
    if (auto* processor = editor != nullptr ? editor->getProcessor() : nullptr)
    {
        // Unlike showStoredEffectPresetName(), this passes an empty name on too, leaving the page
        // to deal with it.
        if (effectPage != nullptr)
            effectPage->showStoredPresetName (processor->fxPresetName);
        if (groovePage != nullptr)
            groovePage->showStoredPresetName (processor->groovePresetName);
    }
}
