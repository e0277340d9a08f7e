/*
 * Works on a copy because showMenuAsync can't be called on a const menu.
 */
#include "core/QvPopupMenuSeam.h"

void QvPopupMenuSeam::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                            std::function<void (int)> onResult)
{
    juce::PopupMenu (menu).showMenuAsync (options, std::move (onResult));
}
