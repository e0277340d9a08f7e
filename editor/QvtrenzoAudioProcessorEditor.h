#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QvtrenzoAudioProcessor;
class QvMeter;
class OnsetDetector;

// The plug-in editor.
//
// STAND-IN: final constructor and the editor-refresh wiring; it shows a plain background with the
// product name at the default size (base 1176 x 738 at scale 0.6 = 705 x 442). Panels come later.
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

    // Called for every toggle of the processor's editor-refresh value (no-op for now).
    void refresh();

    int getRefreshCount() const noexcept { return refreshCount; }

    static constexpr int baseWidth = 1176;
    static constexpr int baseHeight = 738;
    static constexpr float defaultScale = 0.6f;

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
