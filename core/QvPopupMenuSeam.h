#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** Shows a popup menu without blocking. The default shows JUCE's menu; tests derive from it to
    pick an item without a desktop. */
class QvPopupMenuSeam
{
public:
    virtual ~QvPopupMenuSeam() = default;

    /** `onResult` receives the chosen item id, 0 when the menu was dismissed. */
    virtual void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                       std::function<void (int)> onResult);
};
