/*
 * Stores each menu with its options and callback, and choose() runs the callbacks in the order the
 * menus came, one per call.
 */
#include "harness/FakePopupMenuSeam.h"

namespace qvtest
{
void FakePopupMenuSeam::show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                              std::function<void (int)> onResult)
{
    shown.push_back ({ menu, options, std::move (onResult) });
}

bool FakePopupMenuSeam::choose (int itemId)
{
    if (answered >= (int) shown.size())
        return false;

    // Moved out first, since the callback may show another menu and reallocate the vector.
    auto callback = std::move (shown[(size_t) answered++].onResult);
    if (callback)
        callback (itemId);
    return true;
}
} // namespace qvtest
