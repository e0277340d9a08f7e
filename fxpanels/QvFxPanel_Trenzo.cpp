/*
 * Runs the effects page: it places and binds seven effect panels, shows the order strip and steps
 * through effect-chain presets. The constructor binds the panels to the state and wires the three
 * preset buttons; stepPreset() asks the inherited handler for a neighbour, loads it and then has
 * the effects cleared. Preset name, folder and clearing go through the QvEditorServices parent, so
 * those calls do nothing while the page stands outside an editor. resized() runs computeLayout()
 * first and then hands the cached areas to the children.
 */
#include "fxpanels/QvFxPanel_Trenzo.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "laf/QvLayout.h"

namespace
{
const juce::Colour fxPageToolbarBand (0xff303030);
} // namespace

QvFxPanel_Trenzo::QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value orderValue,
                                    const juce::String& presetFolderSetting)
    : orderToolbar (orderValue)
{
    // An empty setting keeps the folder the base class starts with.
    if (presetFolderSetting.isNotEmpty())
        presetFolder = presetFolderSetting;

    // The gate joins without bounds and the convolution panel not at all: neither has anything to show.
    addAndMakeVisible (orderToolbar);
    addAndMakeVisible (gatePanel);
    for (auto* panel : getBoundPanels())
        addAndMakeVisible (*panel);

    // Each panel is bound through its own type, as QvFxPanel_Reverb declares attachParameters()
    // itself and not as an override. A panel added to getBoundPanels() therefore needs its own
    // line here.
    eqPanel.attachParameters (state);
    compPanel.attachParameters (state);
    lofiPanel.attachParameters (state);
    drivePanel.attachParameters (state);
    modFxPanel.attachParameters (state);
    delayPanel.attachParameters (state);
    reverbPanel.attachParameters (state);

    static const char* const buttonTexts[] { "<", "Preset", ">" };
    // The three read as one strip: the arrows join the name on its sides.
    static const int connectedEdges[] { juce::Button::ConnectedOnRight,
                                        juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight,
                                        juce::Button::ConnectedOnLeft };
    for (size_t i = 0; i < presetButtons.size(); ++i)
    {
        auto& button = presetButtons[i];
        addAndMakeVisible (button);
        // The component name stays as set here, while the middle button's text changes to the
        // loaded preset's name.
        button.setName (buttonTexts[i]);
        button.setButtonText (buttonTexts[i]);
        button.setLookAndFeel (&presetButtonLook.get());
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff484848));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcccccc));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
        button.setConnectedEdges (connectedEdges[i]);
    }

    presetButtons[0].onClick = [this] { stepPreset (false); };
    presetButtons[1].onClick = [this] { showPresetMenu(); };
    presetButtons[2].onClick = [this] { stepPreset (true); };

    setOpaque (true);
}

QvFxPanel_Trenzo::~QvFxPanel_Trenzo()
{
    // The buttons outlive this page's hold on their look.
    for (auto& button : presetButtons)
        button.setLookAndFeel (nullptr);
}

std::array<QvFxPanelBase*, 7> QvFxPanel_Trenzo::getBoundPanels() noexcept
{
    // The index is shared with panelAreas: entry i gets area i in resized(), so reordering this
    // list moves panels on the page.
    return { &eqPanel, &compPanel, &lofiPanel, &drivePanel, &modFxPanel, &delayPanel, &reverbPanel };
}

std::array<QvPresetPanel*, 7> QvFxPanel_Trenzo::getPresetPanels() noexcept
{
    // The same seven under their other base type. An array of one pointer type does not convert to
    // an array of another, so a change here belongs in getBoundPanels() too.
    return { &eqPanel, &compPanel, &lofiPanel, &drivePanel, &modFxPanel, &delayPanel, &reverbPanel };
}

juce::String QvFxPanel_Trenzo::getFxOrder()
{
    return orderToolbar.getOrderValue().toString();
}

void QvFxPanel_Trenzo::restoreFxOrder (const juce::String& order)
{
    orderToolbar.restoreOrder (order);
}

//==============================================================================
void QvFxPanel_Trenzo::stepPreset (bool forward)
{
    const auto index = neighbourPresetIndex (forward);
    // A negative index means there is no neighbour to load, so the effects are not cleared either.
    if (index < 0)
        return;

    loadPreset (index);
    // Comes after the load: a flag raised before it could be used up by a block that still plays
    // the old setting, which would fill the tails again.
    resetEffectChain();
}

void QvFxPanel_Trenzo::presetLoaded()
{
    // The button's text is the source of the name, so it has to be set before this method is
    // called.
    const auto name = getPresetNameButton().getButtonText();
    if (name.isEmpty())
        return;

    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            processor->fxPresetName = name;
}

void QvFxPanel_Trenzo::storePresetFolder()
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
        {
            // The processor gets the folder first, so the save runs with the new value in place.
            processor->effectPresetFolder = presetFolder;
            editor->saveSettings();
        }
}

void QvFxPanel_Trenzo::resetEffectChain()
{
    // Only raises a flag: the audio thread clears the chain at its next block, without a lock.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->resetEffectChain();
}

//==============================================================================
void QvFxPanel_Trenzo::paint (juce::Graphics& g)
{
    // The page is opaque, which promises JUCE that every pixel is painted; this fill keeps that
    // promise.
    g.fillAll ((*palette)[QvColourPalette::light]);

    // A little taller than the strip, so the dark band shows above and below it.
    const auto centre = toolbarArea.getPosition() + juce::Point<int> (toolbarArea.getWidth() / 2, toolbarArea.getHeight() / 2);
    // Scaling about the centre spreads the growth evenly: a strip 40 pixels high gives a band of
    // about 44, two more above and two below.
    const auto band = toolbarArea.transformedBy (
        juce::AffineTransform::scale (1.002f, 1.1f, (float) centre.x, (float) centre.y));
    g.setColour (fxPageToolbarBand);
    g.fillRoundedRectangle (band.toFloat(), 2.0f);
}

void QvFxPanel_Trenzo::resized()
{
    computeLayout();

    // computeLayout() gave the strip its untrimmed width to measure the items; this sets the final
    // one.
    orderToolbar.setBounds (toolbarArea);
    const auto panels = getBoundPanels();
    for (size_t i = 0; i < panels.size(); ++i)
        panels[i]->setBounds (panelAreas[i]);
    for (size_t i = 0; i < presetButtons.size(); ++i)
        presetButtons[i].setBounds (presetButtonAreas[i]);
}

void QvFxPanel_Trenzo::computeLayout()
{
    const auto w = getWidth(), h = getHeight();
    // Only a new size gets past this check. layoutSize starts at 0 by 0, so a page without a size
    // also returns here and keeps its empty areas.
    if (layoutSize == juce::Point<int> (w, h))
        return;
    layoutSize = { w, h };

    using QvLayout::part;

    // At a width of 1000 this margin of 150 on both sides gives the strip 700 pixels. The width is
    // kept, but x is replaced further down.
    const auto g = part (0.15f, w);
    toolbarArea = { g, part (0.023f, h), juce::jmax (0, w - 2 * g), part (0.05f, h) };
    const auto th = toolbarArea.getHeight();

    const auto gap = juce::jmax (1, part (0.005f, w));
    const auto m = part (0.02f, w);
    const auto cw = juce::jmax (0, w - 2 * m), ch = juce::jmax (0, h - 2 * m);
    const auto right = w - m;

    // The last panel of a row takes what is left up to the right margin.
    const auto restOfRow = [right] (int start, int y, int height)
    { return juce::Rectangle<int> (juce::jmin (right, start), y, juce::jmax (0, right - start), height); };

    const auto y1 = toolbarArea.getY() + th + juce::jmax (2, part (0.41f, th));
    // Three panels take about 26.5% of the inner width each. At a page width of 1000 that is some
    // 254 of 960 pixels, and the fourth gets the remaining 183 or so after the gaps.
    const auto pw = juce::jmax (0, cw - part (0.735f, cw));
    const auto ph = juce::jmax (0, ch - part (0.53f, ch));
    panelAreas[0] = { m, y1, pw, ph };
    panelAreas[1] = { panelAreas[0].getRight() + gap, y1, pw, ph };
    panelAreas[2] = { panelAreas[1].getRight() + gap, y1, pw, ph };
    panelAreas[3] = restOfRow (panelAreas[2].getRight() + gap, y1, ph);

    const auto y2 = y1 + ph + juce::jmax (1, part (0.019f, h));
    // The second row is built on the first row's panel width: with 254 the panels come to about
    // 318, 352 and a rest of 280.
    panelAreas[4] = { m, y2, part (1.25f, pw), ph };
    panelAreas[5] = { panelAreas[4].getRight() + gap, y2, part (1.11f, panelAreas[4].getWidth()), ph };
    panelAreas[6] = restOfRow (panelAreas[5].getRight() + gap, y2, ph);

    toolbarArea.setX (m + part (0.01f, w));

    // The strip spreads its items over its width; trimmed to whole items, it ends at its last one.
    orderToolbar.setBounds (toolbarArea);
    auto& toolbar = orderToolbar.getToolbar();
    // Without items there is nothing to measure, and the strip keeps its full width.
    if (toolbar.getNumItems() > 0)
    {
        // Needs the bounds set just above, since they decide the item width. The first item stands
        // for all seven: 98 pixels each trim a strip of 700 to 686.
        const auto itemsWidth = 7 * toolbar.getItemComponent (0)->getWidth();
        if (itemsWidth != toolbarArea.getWidth())
            toolbarArea.setWidth (itemsWidth);
    }

    // Has to follow the trimming, because the preset bar starts from the strip's final right edge.
    const auto barStart = toolbarArea.getRight() + juce::jmax (1, part (0.04f, toolbarArea.getWidth()));
    presetBarArea = restOfRow (barStart, toolbarArea.getY(), th);

    // The shares 0.11, 0.78 and 0.11 add up to the whole bar: 200 pixels split into 22, 156 and
    // 22. removeFromLeft() takes no more than is left, so rounding cannot push the last arrow past
    // the end.
    const auto arrowWidth = part (0.11f, presetBarArea.getWidth());
    const auto nameWidth = part (0.78f, presetBarArea.getWidth());
    auto bar = presetBarArea;
    presetButtonAreas[0] = bar.removeFromLeft (arrowWidth);
    presetButtonAreas[1] = bar.removeFromLeft (nameWidth);
    presetButtonAreas[2] = bar.removeFromLeft (arrowWidth);
}
