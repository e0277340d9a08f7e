#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvShapeIcons.h"

/** The item buttons of the shape popup grids: shape icons for "1" to "49", words for the table items
    "50" to "52". Shared per process. */
class QvCLAF_WaveButton : public QvCLAF_Base
{
public:
    QvCLAF_WaveButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    QvShapeIcons shapeIcons;
    juce::StringArray itemNumbers;
};
