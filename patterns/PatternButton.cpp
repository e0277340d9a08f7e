/*
 * Sends right presses to the editor's copy menu and the others to the normal button handling.
 */
#include "patterns/PatternButton.h"

#include "core/QvEditorServices.h"

PatternButton::PatternButton() = default;
PatternButton::~PatternButton() = default;

void PatternButton::mouseDown (const juce::MouseEvent& event)
{
    if (! event.mods.isRightButtonDown())
    {
        juce::TextButton::mouseDown (event);
        return;
    }

    // Outside an editor a right press does nothing.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->showPatternCopyMenu (index, this);
}
