#pragma once
#include "laf/QvColourPalette.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The base of the interface's panels: a component with an asynchronous updater, a timer and the
    slider, button, combo box and value listeners, all with empty callbacks, so that a panel
    overrides only what it uses. It keeps the panel's bounds as of its last layout pass and holds
    the shared palette. It knows neither the processor nor the editor. */
class QvTrenzo_GuiBase : public juce::Component,
                         public juce::AsyncUpdater,
                         public juce::Timer,
                         public juce::Slider::Listener,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::Value::Listener
{
public:
    QvTrenzo_GuiBase();
    ~QvTrenzo_GuiBase() override;

    void handleAsyncUpdate() override {}
    void timerCallback() override {}
    void sliderValueChanged (juce::Slider*) override {}
    void sliderDragStarted (juce::Slider*) override {}
    void sliderDragEnded (juce::Slider*) override {}
    void buttonClicked (juce::Button*) override {}
    void buttonStateChanged (juce::Button*) override {}
    void comboBoxChanged (juce::ComboBox*) override {}
    void valueChanged (juce::Value&) override {}

    virtual void update() { updateContent(); }
    virtual void updateContent() {}
    /** Stores the local bounds and computes the children's rectangles; a panel's resized calls it
        first and then places its children. */
    virtual void computeLayout() {}
    /** Makes the slider a visible rotary knob of this panel reading 0..1 over a stopped arc. */
    virtual void setupRotarySlider (juce::Slider& slider, juce::LookAndFeel* look,
                                    juce::String name, juce::String tooltip);

    juce::Rectangle<int> layoutBounds;
    juce::Rectangle<float> layoutBoundsF;
    juce::SharedResourcePointer<QvColourPalette> palette;

protected:
    /** Writes the local bounds into both layout rectangles. */
    void storeLayoutBounds();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_GuiBase)
};
