#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** The sliding panel that holds the sample browser. Its title bar and close button keep the
    editor's scale, and its close button takes the panel's own dismiss colours, which a plain
    juce::SidePanel reads only from its look-and-feel. */
class QvBrowserSidePanel : public juce::SidePanel
{
public:
    /** `scale` is the editor's size over its base size. */
    QvBrowserSidePanel (int width, float scale);

    void resized() override;
    void colourChanged() override;

    juce::ShapeButton* getDismissButton() const;

    /** Title bar height, close button width and its margin to the right edge at scale 1: JUCE's own. */
    static constexpr int baseTitleBarHeight = 40;
    static constexpr int baseDismissWidth = 20;
    static constexpr int baseDismissMargin = 10;

private:
    void applyDismissColours();

    const float scale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvBrowserSidePanel)
};
