#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A decorative strip at one side of the editor, with a dark line along its inner edge. */
class SideWood : public juce::Component
{
public:
    explicit SideWood (bool isLeftStrip);

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr juce::uint32 fillArgb = 0xff5c656a;
    static constexpr juce::uint32 edgeArgb = 0xb2000000;

private:
    const bool isLeft;
    juce::Rectangle<int> bounds;
    juce::Rectangle<float> boundsF;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SideWood)
};
