#pragma once
#include "laf/QvCLAF_Base.h"

/** Look of the zoomed waveform's scroll bar: a background with no track, and a rounded thumb that
    turns opaque with a stronger outline under the mouse. */
class QvCLAF_Scrollbar : public QvCLAF_Base
{
public:
    QvCLAF_Scrollbar();
    ~QvCLAF_Scrollbar() override;

    void drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                        bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_Scrollbar)
};
