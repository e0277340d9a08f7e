#include "grid/QvTrenzo_SliceArranger.h"
#include "core/QvUnitPanelServices.h"

QvTrenzo_SliceArranger::QvTrenzo_SliceArranger (QvUnitPanelServices& unitPanel, juce::Value currentStep)
    : owner (unitPanel), currentStepValue (currentStep)
{
}

QvTrenzo_SliceArranger::~QvTrenzo_SliceArranger() = default;

void QvTrenzo_SliceArranger::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::sliceTable]);
    g.setColour ((*palette)[QvColourPalette::editorText].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.06f);
    g.drawFittedText ("SLICE ARRANGER", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvTrenzo_SliceArranger::reloadFromParameters (juce::AudioProcessorValueTreeState& state, int usedSliceCount)
{
    sliceCount = usedSliceCount == 0 ? 32 : usedSliceCount;
    for (int s = 0; s < (int) stepSlices.size(); ++s)
        if (auto* value = state.getRawParameterValue ("grid_slicestep" + juce::String (s + 1)))
            stepSlices[(size_t) s] = (int) value->load();

    visibleAtReload = isVisible();
    ++reloads;
    repaint();
}

void QvTrenzo_SliceArranger::selectCell (int step, int item)
{
    owner.queueParameterEdit (step, item);
}
