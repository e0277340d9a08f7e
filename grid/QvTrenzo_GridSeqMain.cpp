#include "grid/QvTrenzo_GridSeqMain.h"

QvTrenzo_GridSeqMain::QvTrenzo_GridSeqMain (juce::Value currentStep)
    : currentStepValue (currentStep)
{
}

QvTrenzo_GridSeqMain::~QvTrenzo_GridSeqMain() = default;

void QvTrenzo_GridSeqMain::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::gridRowHeader]);
    g.setColour ((*palette)[QvColourPalette::editorText].withAlpha (0.6f));
    g.setFont ((float) getHeight() * 0.06f);
    g.drawFittedText ("STEP GRID", getLocalBounds().reduced (getHeight() / 10), juce::Justification::centred, 1);
}

void QvTrenzo_GridSeqMain::attachAll (juce::AudioProcessorValueTreeState&)
{
    attached = true;
}

void QvTrenzo_GridSeqMain::setActiveRange (int start, int size)
{
    activeRange = { start, start + size };
}
