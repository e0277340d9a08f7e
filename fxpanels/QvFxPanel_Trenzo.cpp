#include "fxpanels/QvFxPanel_Trenzo.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"

QvFxPanel_Trenzo::QvFxPanel_Trenzo (juce::AudioProcessorValueTreeState& state, juce::Value fxOrder,
                                    const juce::String& folder)
    : orderToolBar (fxOrder), valueTreeState (state)
{
    if (folder.isNotEmpty())
        presetFolder = folder;

    for (auto* panel : getEffectPanels())
        addAndMakeVisible (*panel);

    eqPanel.attachParameters (valueTreeState);
    compPanel.attachParameters (valueTreeState);
    drivePanel.attachParameters (valueTreeState);
    modFxPanel.attachParameters (valueTreeState);
    reverbPanel.attachParameters (valueTreeState);
    lofiPanel.setParameterState (&valueTreeState);
    delayPanel.setParameterState (&valueTreeState);

    addAndMakeVisible (orderToolBar);

    presetButtons[0].setButtonText ("<");
    presetButtons[1].setButtonText ("Preset");
    presetButtons[2].setButtonText (">");
    // The three read as one strip: the arrows join the name on its sides.
    presetButtons[0].setConnectedEdges (juce::Button::ConnectedOnRight);
    presetButtons[1].setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    presetButtons[2].setConnectedEdges (juce::Button::ConnectedOnLeft);
    for (auto& button : presetButtons)
    {
        button.setLookAndFeel (&presetButtonLook.get());
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
        button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff484848));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffcccccc));
        button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffcccccc));
        addAndMakeVisible (button);
    }

    presetButtons[0].onClick = [this] { stepPreset (false); };
    presetButtons[1].onClick = [this] { showPresetMenu(); };
    presetButtons[2].onClick = [this] { stepPreset (true); };
}

QvFxPanel_Trenzo::~QvFxPanel_Trenzo()
{
    // The buttons outlive this page's look.
    for (auto& button : presetButtons)
        button.setLookAndFeel (nullptr);
    lofiPanel.setParameterState (nullptr);
    delayPanel.setParameterState (nullptr);
}

std::array<QvFxPanelBase*, 9> QvFxPanel_Trenzo::getEffectPanels() noexcept
{
    return { &gatePanel, &eqPanel, &compPanel, &lofiPanel, &drivePanel, &modFxPanel, &delayPanel, &reverbPanel, &convoPanel };
}

std::array<QvPresetPanel*, 7> QvFxPanel_Trenzo::getPresetPanels() noexcept
{
    return { &eqPanel, &compPanel, &lofiPanel, &drivePanel, &modFxPanel, &delayPanel, &reverbPanel };
}

juce::String QvFxPanel_Trenzo::getFxOrder()
{
    return orderToolBar.getOrderValue().toString();
}

void QvFxPanel_Trenzo::restoreFxOrder (const juce::String& order)
{
    orderToolBar.restoreOrder (order);
}

void QvFxPanel_Trenzo::stepPreset (bool forward)
{
    const auto index = neighbourPresetIndex (forward);
    if (index < 0)
        return;

    loadPreset (index);
    resetEffectChain();
}

void QvFxPanel_Trenzo::presetLoaded()
{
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
            processor->effectPresetFolder = presetFolder;
            editor->saveSettings();
        }
}

void QvFxPanel_Trenzo::resetEffectChain()
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->resetEffectChain();
}

void QvFxPanel_Trenzo::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.05f);
    g.drawFittedText ("EFFECTS", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvFxPanel_Trenzo::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto buttonHeight = h / 16, arrowWidth = w / 24;
    presetButtons[0].setBounds (w / 3 - arrowWidth, h / 40, arrowWidth, buttonHeight);
    presetButtons[1].setBounds (w / 3, h / 40, w / 3, buttonHeight);
    presetButtons[2].setBounds (2 * w / 3, h / 40, arrowWidth, buttonHeight);
    orderToolBar.setBounds (w / 10, h / 8, 8 * w / 10, h / 12);
}
