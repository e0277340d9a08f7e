/*
 * Scales the title bar and dismiss button of a left-hand side panel and keeps the button's colours
 * in step with the panel's.
 */
#include "editor/QvBrowserSidePanel.h"

QvBrowserSidePanel::QvBrowserSidePanel (int width, float editorScale)
    : juce::SidePanel ("", width, true), scale (editorScale)
{
    setTitleBarHeight (juce::jmax (1, juce::roundToInt ((float) baseTitleBarHeight * scale)));
    applyDismissColours();
}

juce::ShapeButton* QvBrowserSidePanel::getDismissButton() const
{
    // The base class keeps its button private, so it is found by type as the first ShapeButton
    // child.
    for (auto* child : getChildren())
        if (auto* button = dynamic_cast<juce::ShapeButton*> (child))
            return button;
    return nullptr;
}

void QvBrowserSidePanel::resized()
{
    // The base layout must run first: it puts the button back at its fixed place, from which the
    // code below works.
    juce::SidePanel::resized();

    // JUCE gives the close button a fixed width with a fixed margin; both follow the scale here.
    if (auto* button = getDismissButton())
    {
        // Adding the fixed margin gives the panel's edge. At scale 1.5 with the edge at 300, the
        // margin is 15 and the width 30, so the button spans 255 to 285.
        const auto right = button->getRight() + baseDismissMargin;
        const auto margin = juce::roundToInt ((float) baseDismissMargin * scale);
        const auto width = juce::jmax (1, juce::roundToInt ((float) baseDismissWidth * scale));
        button->setBounds (right - margin - width, button->getY(), width, button->getHeight());
    }
}

void QvBrowserSidePanel::colourChanged()
{
    applyDismissColours();
}

void QvBrowserSidePanel::applyDismissColours()
{
    if (auto* button = getDismissButton())
        button->setColours (findColour (dismissButtonNormalColour), findColour (dismissButtonOverColour),
                            findColour (dismissButtonDownColour));
}
