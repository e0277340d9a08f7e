#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The size-dependent paths of a rotary knob look, kept between paints. A shared look serves
    many knobs, so the cache is keyed on the drawn width and height only: knobs of one size share
    one geometry and a knob of another size rebuilds it. */
class QvRotaryGeometry
{
public:
    enum class Kind { adjust, effect, effectBipolar };

    explicit QvRotaryGeometry (Kind kind);
    ~QvRotaryGeometry();

    /** Rebuilds the paths when the width or height differs from the last build. */
    void update (int x, int width, int height, int sliderWidth, int sliderHeight);

    static constexpr float pi = juce::MathConstants<float>::pi;

    int cachedWidth = 0, cachedHeight = 0;
    juce::Rectangle<int> sliderArea, titleArea, capArea;
    float radius = 0.0f, centreX = 0.0f, centreY = 0.0f, knobSize = 0.0f;
    float pointerLength = 0.0f, pointerWidth = 0.0f;
    juce::Path trackPath, bracketPath, capPath, capShadowPath, markerPath;
    std::unique_ptr<juce::DropShadow> dropShadow;

private:
    Kind kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvRotaryGeometry)
};
