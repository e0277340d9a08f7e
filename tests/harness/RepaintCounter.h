#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace qvtest
{
/** Counts the repaints a component asks for, its own and those of its visible children, with the
    areas they cover (in the component's coordinates), while it lives: a component updates what it
    shows by repainting, so a test sees what changed, and how often, from outside it.

    It rides on the component's cached-image slot, which it must have free; while the counter lives
    the component paints nothing into a snapshot, so pictures are taken before or after. A repaint
    reaches the count only while the component itself is visible. */
class RepaintCounter
{
public:
    explicit RepaintCounter (juce::Component& component);
    ~RepaintCounter();

    RepaintCounter (const RepaintCounter&) = delete;
    RepaintCounter& operator= (const RepaintCounter&) = delete;

    int getCount() const noexcept { return log->count; }
    /** True when some repaint covered part of `area`. */
    bool touched (juce::Rectangle<int> area) const;

private:
    struct Log
    {
        int count = 0;
        std::vector<juce::Rectangle<int>> areas;
    };

    juce::Component::SafePointer<juce::Component> component;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};
} // namespace qvtest
