/*
 * Paints the background of a tabbed component and refreshes page contents after a tab switch.
 * Painting needs only the component's own tabs, while a switch goes up to the enclosing main panel
 * and from there to the unit and groove pages.
 */
#include "editor/CustomTabbedComp.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvTrenzo_MainPanel.h"

CustomTabbedComp::CustomTabbedComp()
    : juce::TabbedComponent (juce::TabbedButtonBar::TabsAtTop)
{
}

CustomTabbedComp::~CustomTabbedComp() = default;

void CustomTabbedComp::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::TabbedComponent::backgroundColourId));

    // Limiting the depth to the height keeps the content area from going negative when the
    // component is shorter than its tab bar.
    const auto depth = juce::jmin (getTabBarDepth(), getHeight());
    const juce::Rectangle<int> content (0, depth, getWidth(), getHeight() - depth);
    g.reduceClipRegion (content);

    const auto index = getCurrentTabIndex();
    const auto tabColour = index >= 0 ? getTabBackgroundColour (index) : juce::Colours::transparentBlack;

    // For a page area of 400 by 200 the gradient ends 360 across and 220 down, a little below the
    // bottom edge.
    const auto far = content.getTopLeft() + juce::Point<int> ((int) (0.9f * (float) content.getWidth()),
                                                               (int) (1.1f * (float) content.getHeight()));
    g.setGradientFill (juce::ColourGradient (tabColour.brighter (0.1f), content.getTopLeft().toFloat(),
                                             tabColour.withSaturation (0.1f).darker (0.09f), far.toFloat(), false));
    g.fillRect (content);
}

void CustomTabbedComp::currentTabChanged (int newCurrentTabIndex, const juce::String&)
{
    auto* mainPanel = findParentComponentOfClass<QvTrenzo_MainPanel>();
    if (mainPanel == nullptr)
        return;

    // The slice markers are reloaded on a switch to any tab, not only to the unit page.
    if (auto* unit = mainPanel->getUnitPage())
        unit->reloadSliceMarkers();

    if (newCurrentTabIndex == QvTrenzo_MainPanel::grooveTab)
        if (auto* groove = mainPanel->getGroovePage())
            if (auto* editor = groove->findParentComponentOfClass<QvEditorServices>())
                if (auto* processor = editor->getProcessor())
                    groove->getPresetNameButton().setButtonText (processor->groovePresetName);
}
