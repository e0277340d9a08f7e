/*
 * Checks how two look-and-feel classes paint their sliders depending on where the mouse is. A
 * window holding both sliders goes on the desktop, the pointer is moved onto one slider and then
 * the other, and after each move both looks draw into off-screen images. Single pixels of those
 * images are compared with the expected colours, so the result rests on the hover state at the
 * time of drawing, not on what the window itself has painted.
 */
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_SensSlider.h"

#include <gtest/gtest.h>

namespace
{
/** A number box and a sensitivity slider side by side in a window of their own. */
struct HoverWindow : juce::Component
{
    HoverWindow()
    {
        numberBox.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        numberBox.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        numberBox.setName ("Level");
        numberBox.setColour (juce::Slider::backgroundColourId, field);
        numberBox.setLookAndFeel (&numberLook.get());
        sensitivity.setSliderStyle (juce::Slider::LinearHorizontal);
        sensitivity.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        sensitivity.setLookAndFeel (&sensLook.get());
        addAndMakeVisible (numberBox);
        addAndMakeVisible (sensitivity);
        setSize (300, 60);
        numberBox.setBounds (0, 0, 140, 60);
        sensitivity.setBounds (160, 10, 140, 40);
    }

    // The sliders drop their looks first, because a shared look is deleted with its last
    // SharedResourcePointer and no component may still refer to it then.
    ~HoverWindow() override
    {
        numberBox.setLookAndFeel (nullptr);
        sensitivity.setLookAndFeel (nullptr);
    }

    static juce::Image draw (juce::Slider& slider)
    {
        // The image starts transparent, so a pixel the look leaves alone has alpha zero and can
        // match neither of the opaque colours compared below.
        juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        juce::Graphics g (image);
        slider.getLookAndFeel().drawRotarySlider (g, 0, 0, slider.getWidth(), slider.getHeight(), 0.0f, 0.0f, 1.0f, slider);
        return image;
    }

    static juce::Image drawLinear (juce::Slider& slider)
    {
        juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
        juce::Graphics g (image);
        // Position 70 is the middle of the 140 pixel width, the same column in which the test
        // reads the top row.
        slider.getLookAndFeel().drawLinearSlider (g, 0, 0, slider.getWidth(), slider.getHeight(), 70.0f, 0.0f, 0.0f,
                                                  juce::Slider::LinearHorizontal, slider);
        return image;
    }

    const juce::Colour field { 0xff6080a0 };
    juce::SharedResourcePointer<QvCLAF_NumbBoxSlider> numberLook;
    juce::SharedResourcePointer<QvCLAF_SensSlider> sensLook;
    juce::Slider numberBox, sensitivity;
};
} // namespace

TEST (LookHoverDisplay, TheNumberBoxDarkensAndTheSensitivitySliderIsFramedOnlyUnderTheMouse)
{
    qvtest::KitLookAsDefault kit;
    HoverWindow window;
    window.addToDesktop (0);
    window.setVisible (true);
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return window.isShowing(); }, qvtest::MessagePump::eventBoundMs));

    // JUCE checks the hovered component against the real pointer, so the pointer is put there
    // too; the move is repeated until the component reports the mouse.
    const auto hover = [&] (juce::Component& target)
    {
        return qvtest::MessagePump::pumpUntil ([&]
        {
            juce::Desktop::setMousePosition (target.getScreenBounds().getCentre());
            qvtest::MouseEvents::moveOver (target);
            return target.isMouseOver();
        }, qvtest::MessagePump::eventBoundMs);
    };

    const juce::Colour frame { 0xff909090 };
    ASSERT_TRUE (hover (window.numberBox));
    // darker (0.1f) divides each channel by 1.1, so 96, 128, 160 becomes 87, 116, 145.
    EXPECT_EQ (HoverWindow::draw (window.numberBox).getPixelAt (40, 5), window.field.darker (0.1f));
    EXPECT_NE (HoverWindow::drawLinear (window.sensitivity).getPixelAt (70, 0), frame);

    // Moving onto the second slider is also what takes the mouse off the first.
    ASSERT_TRUE (hover (window.sensitivity));
    EXPECT_EQ (HoverWindow::draw (window.numberBox).getPixelAt (40, 5), window.field) << "leaving restores the field";
    EXPECT_EQ (HoverWindow::drawLinear (window.sensitivity).getPixelAt (70, 0), frame);

    window.removeFromDesktop();
}
