#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

namespace qvtest
{
/** A desktop window without a display, holding one component as a host's window holds an editor.
    Its peer collects the areas asked to be repainted as a real one does; paintPending() paints
    them into an image, as the display's next frame would, and adds them to the record. Everything
    inside therefore behaves as shown on screen (isShowing() is true). */
class RecordingWindow : public juce::Component
{
public:
    explicit RecordingWindow (juce::Component& content);
    ~RecordingWindow() override;

    /** Paints the areas asked for since the last frame; false when there were none. */
    bool paintPending();

    /** The picture the frames have built up, as a display would show it. */
    const juce::Image& getFrame() const noexcept { return frame; }

    /** Everything painted since the last clearRecord(), in the window's coordinates. */
    const juce::RectangleList<int>& getRecord() const noexcept { return record; }
    void clearRecord() { record.clear(); }

    juce::ComponentPeer* createNewPeer (int styleFlags, void* nativeWindowToAttachTo) override;

private:
    class Peer;

    juce::Component& content;
    juce::RectangleList<int> pending;
    juce::RectangleList<int> record;
    juce::Image frame;

    JUCE_DECLARE_NON_COPYABLE (RecordingWindow)
};
} // namespace qvtest
