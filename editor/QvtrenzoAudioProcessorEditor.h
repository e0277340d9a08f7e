#pragma once

#include "core/QvConstants.h"
#include <juce_audio_processors/juce_audio_processors.h>

class QvtrenzoAudioProcessor;
class QvMeter;
class OnsetDetector;

// The plug-in editor: the product name on a plain background at the default size, the base size
// at the default scale. It follows the processor's editor-refresh value, which the processor
// toggles on the message thread when what the editor shows has changed.
class QvtrenzoAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     private juce::Value::Listener
{
public:
    QvtrenzoAudioProcessorEditor (QvtrenzoAudioProcessor& ownerProcessor,
                                  QvMeter& leftMeter,
                                  QvMeter& rightMeter,
                                  OnsetDetector& onsetDetector,
                                  juce::Value& editorRefreshValue);
    ~QvtrenzoAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Called for every toggle of the processor's editor-refresh value; counts the toggles, so a
    // refresh that never arrives shows.
    void refresh();

    int getRefreshCount() const noexcept { return refreshCount; }


private:
    void valueChanged (juce::Value& value) override;

    QvtrenzoAudioProcessor& audioProcessor;
    QvMeter& meterLeft;
    QvMeter& meterRight;
    OnsetDetector& detector;
    juce::Value refreshValue;
    int refreshCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvtrenzoAudioProcessorEditor)
};
