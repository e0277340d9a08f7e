#pragma once
#include "laf/QvCLAF_Base.h"
#include "laf/QvShapeIcons.h"

/** The number box: a rotary slider drawn as a field in corner brackets that shows its value as a
    text chosen by the slider's name, or as a shape icon for "Shape". Hovering or dragging darkens
    the field. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_NumbBoxSlider : public QvCLAF_Base
{
public:
    QvCLAF_NumbBoxSlider();
    ~QvCLAF_NumbBoxSlider() override;

    /** What a number box shows: its text and the font's point height as a share of the box's
        height, or a shape icon when `shapeIndex` is 0 or more. */
    struct Face
    {
        juce::String text;
        float pointHeightFactor = 0.65f;
        int shapeIndex = -1;
    };

    /** The face of a number box called `name` at `value`. Names are compared exactly; an unknown
        name shows itself. */
    static Face faceFor (const juce::String& name, double value);

    /** Stroke width of the corner brackets for a box of that height: a tenth of it, 1 to 5. */
    static float frameThickness (int height);

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::SharedResourcePointer<QvShapeIcons> shapeIcons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_NumbBoxSlider)
};
