#include "RepaintCounter.h"

#include <stdexcept>

namespace qvtest
{
namespace
{
/** The component owns its cached image and deletes it with itself, so the log it writes to is shared. */
template <typename Log>
class CountingImage : public juce::CachedComponentImage
{
public:
    CountingImage (juce::Component& c, std::shared_ptr<Log> l) : component (c), log (std::move (l)) {}

    void paint (juce::Graphics&) override {}

    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }

    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++log->count;
        log->areas.push_back (area);
        return true; // the repaint goes on to the parent and the window as before
    }

    void releaseResources() override {}

private:
    juce::Component& component;
    std::shared_ptr<Log> log;
};
} // namespace

RepaintCounter::RepaintCounter (juce::Component& c) : component (&c)
{
    if (c.getCachedComponentImage() != nullptr)
        throw std::logic_error ("RepaintCounter needs the component's cached image slot free");

    c.setCachedComponentImage (new CountingImage<Log> (c, log));
    // Putting the image in place repaints the whole component once: that is the counter's, not the
    // component's.
    log->count = 0;
    log->areas.clear();
}

RepaintCounter::~RepaintCounter()
{
    if (component != nullptr)
        component->setCachedComponentImage (nullptr);
}

bool RepaintCounter::touched (juce::Rectangle<int> area) const
{
    for (const auto& a : log->areas)
        if (a.intersects (area))
            return true;
    return false;
}
} // namespace qvtest
