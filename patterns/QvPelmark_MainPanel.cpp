#include "patterns/QvPelmark_MainPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"

QvPelmark_MainPanel::QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& folder)
    : valueTreeState (state)
{
    if (folder.isNotEmpty())
        presetFolder = folder;

    addAndMakeVisible (controlStrip);

    for (int n = 1; n <= numSteps; ++n)
    {
        auto& knob = stepKnobs[(size_t) n - 1];
        knob.setRange (0.0, 1.0);
        knob.onValueChange = [this, n, &knob] { stepValues[(size_t) n - 1] = knob.getValue(); };

        const auto id = "grv_adj" + juce::String (n);
        if (valueTreeState.getParameter (id) != nullptr)
            knobAttachments.push_back (std::make_unique<QvSliderAttachment> (valueTreeState, id, knob));

        stepValues[(size_t) n - 1] = knob.getValue();
    }

    loadStepLocks (valueTreeState);
}

QvPelmark_MainPanel::~QvPelmark_MainPanel()
{
    knobAttachments.clear();
}

void QvPelmark_MainPanel::paint (juce::Graphics& g)
{
    g.setColour ((*palette)[QvColourPalette::light].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.05f);
    g.drawFittedText ("GROOVE", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvPelmark_MainPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto side = (int) (0.15f * (float) w);
    controlStrip.setBounds (side, (int) (0.77f * (float) h), w - 2 * side, (int) (0.1f * (float) h));
}

void QvPelmark_MainPanel::loadStepLocks (juce::AudioProcessorValueTreeState& state)
{
    const auto groove = state.state.getChildWithName ("groove");
    for (int s = 0; s < (int) stepLocks.size(); ++s)
        stepLocks[(size_t) s] = (double) groove.getProperty ("grv_steplock" + juce::String (s + 1), 0.0) > 0.0;
}

void QvPelmark_MainPanel::presetLoaded (const juce::ValueTree& tree)
{
    for (int n = 1; n <= numSteps; ++n)
        stepKnobs[(size_t) n - 1].setValue (stepValueFromTree (tree, n), juce::sendNotificationSync);

    controlStrip.setPresetName (tree.getProperty ("presetname").toString());
}

void QvPelmark_MainPanel::presetSavedAs (const juce::String& name)
{
    controlStrip.setPresetName (name);
}

void QvPelmark_MainPanel::storePresetFolder()
{
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
        {
            processor->groovePresetFolder = presetFolder;
            editor->saveSettings();
        }
}
