#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A toolbar whose items are only ever reordered: an item dragged off it stays, so the strip
    always holds every item it was given. It has no look of its own and draws with the process's
    default look, which it leaves to the editor. */
class QvDraggableToolbar : public juce::Toolbar
{
public:
    QvDraggableToolbar();
    ~QvDraggableToolbar() override;

    void resized() override;
    /** Only its own items: one taken in from another instance's strip would belong to both. */
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvDraggableToolbar)
};
