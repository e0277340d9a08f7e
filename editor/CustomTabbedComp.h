#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The main panel's tab component, tab bar on top. It fills its page area with a gradient of the
    current tab's colour and tells the main panel when the tab changes. */
class CustomTabbedComp : public juce::TabbedComponent
{
public:
    CustomTabbedComp();
    ~CustomTabbedComp() override;

    void paint (juce::Graphics& g) override;
    void currentTabChanged (int newCurrentTabIndex, const juce::String& newCurrentTabName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomTabbedComp)
};
