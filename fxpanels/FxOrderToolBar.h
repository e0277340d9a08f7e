#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The effect order toolbar over the processor's effect order value. For now a stand-in that shows
    the order and hands a restored order to the processor. */
class FxOrderToolBar : public juce::Component,
                       private juce::Value::Listener
{
public:
    explicit FxOrderToolBar (juce::Value orderValue);
    ~FxOrderToolBar() override;

    void paint (juce::Graphics& g) override;

    /** Hands a different order to the processor, through the editor. The processor checks it and
        keeps its current order when the text is no effect order. */
    void restoreOrder (const juce::String& order);

    juce::Value& getOrderValue() noexcept { return orderValue; }

private:
    void valueChanged (juce::Value&) override { repaint(); }

    juce::Value orderValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxOrderToolBar)
};
