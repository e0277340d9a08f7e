#pragma once
#include "core/QvPopupMenuSeam.h"
#include <vector>

namespace qvtest
{
/** Records each menu it is asked to show and answers it when the test says so. */
class FakePopupMenuSeam : public QvPopupMenuSeam
{
public:
    struct Shown
    {
        juce::PopupMenu menu;
        juce::PopupMenu::Options options;
        std::function<void (int)> onResult;
    };

    void show (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
               std::function<void (int)> onResult) override;

    /** Answers the newest menu still open with an item id (0 = dismissed); false when none is open. */
    bool choose (int itemId);

    std::vector<Shown> shown;

private:
    int answered = 0;
};
} // namespace qvtest
