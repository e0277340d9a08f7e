#include "fxpanels/QvDraggableToolbar.h"

QvDraggableToolbar::QvDraggableToolbar() = default;

// The default look belongs to the editor: clearing it here would strip a second open editor of its
// look and leave the last one's faces behind in the typeface cache.
QvDraggableToolbar::~QvDraggableToolbar() = default;

void QvDraggableToolbar::resized()
{
    // A resize is no drag: the items jump to their new places.
    updateAllItemPositions (false);
}

bool QvDraggableToolbar::isInterestedInDragSource (const SourceDetails& details)
{
    // JUCE's toolbar adopts any toolbar item dragged over it, while the item's own toolbar still
    // owns it: two plug-in instances' strips would both delete it.
    return juce::Toolbar::isInterestedInDragSource (details) && isParentOf (details.sourceComponent.get());
}

void QvDraggableToolbar::itemDragExit (const SourceDetails&)
{
    // JUCE removes an item dragged off the bar; here it goes back to its place.
    updateAllItemPositions (true);
}
