#pragma once
#include "core/QvSliderAttachment.h"
#include "grid/QvGridCompBase.h"
#include "laf/QvCLAF_GridSlider.h"

/** A row of sixteen vertical bars for attack (kind 0), gate (1), level (2) or probability (3).
    The bars take no mouse themselves: the row hands each event to the bar under the pointer as
    a small press of its own, so a press sets the step to the pointer's height and a drag along
    the row paints the steps it passes. */
class QvGridStepSlider : public QvGridCompBase
{
public:
    explicit QvGridStepSlider (int kind);
    ~QvGridStepSlider() override;

    void attach (juce::AudioProcessorValueTreeState& state) override;
    juce::Component& getStepWidget (int step) override { return *sliders.getUnchecked (step); }
    juce::Slider& getSlider (int step) { return *sliders.getUnchecked (step); }
    int getKind() const noexcept { return kind; }

    void mouseMove (const juce::MouseEvent& e) override        { forwardMouse (e); }
    void mouseEnter (const juce::MouseEvent& e) override       { forwardMouse (e); }
    void mouseExit (const juce::MouseEvent& e) override        { forwardMouse (e); }
    void mouseDown (const juce::MouseEvent& e) override        { forwardMouse (e); }
    void mouseDrag (const juce::MouseEvent& e) override        { forwardMouse (e); }
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** A press (with a button held) on the bar under the pointer, then a release of all sixteen. */
    void forwardMouse (const juce::MouseEvent& e);
    /** The cell whose span holds x, on the row's middle line (y is not used); -1 for none. */
    int cellAt (int x, int y) const;

private:
    void releaseAll (const juce::MouseEvent& e);

    juce::SharedResourcePointer<QvCLAF_GridSlider> look;
    const int kind;
    juce::OwnedArray<juce::Slider> sliders;
    // Declared after the sliders so that they go first.
    juce::OwnedArray<QvSliderAttachment> attachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridStepSlider)
};
