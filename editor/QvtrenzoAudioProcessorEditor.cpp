#include "editor/QvtrenzoAudioProcessorEditor.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "engine/sample/OnsetDetector.h"
#include "laf/QvMeter.h"

QvtrenzoAudioProcessorEditor::QvtrenzoAudioProcessorEditor (QvtrenzoAudioProcessor& ownerProcessor,
                                                            QvMeter& leftMeter,
                                                            QvMeter& rightMeter,
                                                            OnsetDetector& onsetDetector,
                                                            juce::Value& editorRefreshValue)
    : juce::AudioProcessorEditor (ownerProcessor),
      audioProcessor (ownerProcessor),
      meterLeft (leftMeter),
      meterRight (rightMeter),
      detector (onsetDetector)
{
    refreshValue.referTo (editorRefreshValue);
    refreshValue.addListener (this);

    setSize (qv::defaultEditorWidth, qv::defaultEditorHeight);
}

QvtrenzoAudioProcessorEditor::~QvtrenzoAudioProcessorEditor()
{
    refreshValue.removeListener (this);
}

void QvtrenzoAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff626a6a));
    g.setColour (juce::Colour (0xffe1e1d6));
    g.setFont (juce::Font (static_cast<float> (getHeight()) * 0.08f, juce::Font::bold));
    g.drawText ("QV-Trenzo", getLocalBounds(), juce::Justification::centred, false);
}

void QvtrenzoAudioProcessorEditor::resized() {}

void QvtrenzoAudioProcessorEditor::refresh()
{
    ++refreshCount;
}

void QvtrenzoAudioProcessorEditor::valueChanged (juce::Value&)
{
    refresh();
}
