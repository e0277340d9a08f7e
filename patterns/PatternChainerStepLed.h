#pragma once
#include "laf/QvCLAF_StepLedLabel2.h"
#include "laf/QvTrenzo_GuiBase.h"

#include <array>
#include <utility>

/** The chainer's light: a strip of 16 columns over the step boxes in which an orange light marks
    the chainer step now playing, while that step lies in the section shown. It follows
    `chainerPositionValue`; a burst of changes collapses into one move to the latest. */
class PatternChainerStepLed : public QvTrenzo_GuiBase
{
public:
    explicit PatternChainerStepLed (juce::Value chainerPosition);
    ~PatternChainerStepLed() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void handleAsyncUpdate() override;
    void valueChanged (juce::Value&) override;

    /** The section 0..3 whose positions light; the light keeps its place until the next change. */
    void setSection (int newSection) noexcept { section = juce::jlimit (0, 3, newSection); }
    /** Forgets the position shown, so that the next update shows the current one afresh. */
    void forgetPosition() noexcept            { lastPosition = -1; }

    int getLastPosition() const noexcept      { return lastPosition; }
    bool isMoving() const                     { return animator.isAnimating(); }
    juce::Label& getLight() noexcept          { return ledLabel; }
    const juce::Array<juce::Rectangle<int>>& getColumns() const noexcept { return columns; }

private:
    /** Ends running moves at their targets, then fades a lit light out and hides it. */
    void putOut();
    juce::Rectangle<int> columnOf (int position) const;

    juce::SharedResourcePointer<QvCLAF_StepLedLabel2> ledLook;
    juce::Array<juce::Rectangle<int>> columns;
    juce::Value position;
    int lastPosition = -1;
    int section = 0;
    juce::Label ledLabel;
    juce::ComponentAnimator animator;
    static constexpr std::array<std::pair<int, int>, 4> sectionRanges { { { 0, 16 }, { 16, 32 }, { 32, 48 }, { 48, 64 } } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PatternChainerStepLed)
};
