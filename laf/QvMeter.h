#pragma once

#include <atomic>

#include "laf/QvGraphComp.h"

// Vertical LED-style peak meter of one output channel: 14 segments of 3 dB in three
// colour zones (10 bottom, 2 middle, 2 top above 0 dBFS), peaks held per 128 values and released by
// x0.93 per 30 ms tick. Reads the processor's feed of that channel.
class QvMeter : public QvGraphComp
{
public:
    explicit QvMeter (QvMeterFeed& feedToRead);
    ~QvMeter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    void processValues() override;               // "Meter Thread", valueLock held
    void timerCallback() override;               // message thread, every 30 ms

    void setMeterColour (juce::Colour colour);
    void updateZoneColours();

    float getPeak() const noexcept               { return peak.load(); }
    int getLitSegments() const noexcept          { return litSegments; }
    juce::Colour getBottomColour() const noexcept { return bottomColour; }
    juce::Colour getMiddleColour() const noexcept { return middleColour; }
    juce::Colour getTopColour() const noexcept   { return topColour; }

    //==============================================================================================
    int topSegments = 2;
    int middleSegments = 2;
    int bottomSegments = 10;
    int totalSegments = 14;
    float decibelsPerSegment = 3.0f;
    int litSegments = 0;
    int holdCounter = 0;
    int holdLength = 128;
    float windowPeak = 0.0f;
    std::atomic<float> peak { 0.0f };
    bool needsRepaint = true;
    juce::Image litImage;
    juce::Image unlitImage;
    juce::Colour unlitColour { 0xff423f3f };
    juce::Colour baseColour { 0xff2cb4ad };
    juce::Colour bottomColour, middleColour, topColour;
    int imageWidth = 0;
    int imageHeight = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvMeter)
};
