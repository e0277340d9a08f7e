/*
 * Puts a component on the JUCE desktop with no native window behind it. addToDesktop() makes JUCE
 * call createNewPeer(), and the Peer made there turns repaint requests into entries of the
 * window's pending list. paintPending() sends those areas back through the peer, which paints the
 * component tree into the frame image. No timer drives this: requests gather until paintPending()
 * is called, directly or through performAnyPendingRepaintsNow().
 */
#include "RecordingWindow.h"

namespace qvtest
{
/** Keeps its place and size and answers as a plain, focused-never window; repaints go to the
    window's pending list. */
class RecordingWindow::Peer : public juce::ComponentPeer
{
public:
    Peer (RecordingWindow& w, int windowStyle) : juce::ComponentPeer (w, windowStyle), window (w) {}

    void* getNativeHandle() const override                                  { return nullptr; }
    void setVisible (bool) override                                         {}
    void setTitle (const juce::String&) override                            {}
    void setBounds (const juce::Rectangle<int>& newBounds, bool) override   { bounds = newBounds; }
    juce::Rectangle<int> getBounds() const override                         { return bounds; }
    // Only the window's origin separates the two systems: with bounds at (10, 20), local (5, 5) is
    // global (15, 25), and globalToLocal() reverses it.
    juce::Point<float> localToGlobal (juce::Point<float> p) override        { return p + bounds.getPosition().toFloat(); }
    juce::Point<float> globalToLocal (juce::Point<float> p) override        { return p - bounds.getPosition().toFloat(); }
    void setMinimised (bool) override                                       {}
    bool isMinimised() const override                                       { return false; }
    void setFullScreen (bool) override                                      {}
    bool isFullScreen() const override                                      { return false; }
    void setIcon (const juce::Image&) override                              {}
    // The point is local to the window, so the bounds are moved to the origin before the test.
    bool contains (juce::Point<int> p, bool) const override                 { return bounds.withZeroOrigin().contains (p); }
    OptionalBorderSize getFrameSizeIfPresent() const override               { return {}; }
    juce::BorderSize<int> getFrameSize() const override                     { return {}; }
    // False tells JUCE that this peer can't change the state in place.
    bool setAlwaysOnTop (bool) override                                     { return false; }
    void toFront (bool) override                                            {}
    void toBehind (juce::ComponentPeer*) override                           {}
    bool isFocused() const override                                         { return false; }
    void grabFocus() override                                               {}
    // The rectangle list merges overlaps, so an area asked for twice is painted once in the next
    // frame.
    void repaint (const juce::Rectangle<int>& area) override                { window.pending.add (area); }
    void performAnyPendingRepaintsNow() override                            { window.paintPending(); }
    void setAlpha (float) override                                          {}
    juce::StringArray getAvailableRenderingEngines() override               { return { "Software Renderer" }; }
    void textInputRequired (juce::Point<int>, juce::TextInputTarget&) override {}

private:
    RecordingWindow& window;
    juce::Rectangle<int> bounds;
};

RecordingWindow::RecordingWindow (juce::Component& contentToHold)
    : content (contentToHold)
{
    addAndMakeVisible (content);
    // The window takes its size from the content here and doesn't follow later changes, so the
    // content must already have its size.
    content.setTopLeftPosition (0, 0);
    setSize (content.getWidth(), content.getHeight());
    addToDesktop (0);
    setVisible (true);
}

RecordingWindow::~RecordingWindow()
{
    // The peer holds a reference to this window and its pending list, so it is removed while both
    // still exist. The content belongs to the caller and is only detached.
    removeFromDesktop();
    removeChildComponent (&content);
}

juce::ComponentPeer* RecordingWindow::createNewPeer (int styleFlags, void*)
{
    return new Peer (*this, styleFlags);
}

bool RecordingWindow::paintPending()
{
    if (pending.isEmpty())
        return false;

    // A change of size starts a new, transparent image: the old picture is dropped and only the
    // pending areas are painted into it. The minimum of 1 keeps the image valid when the window
    // has no width or height.
    if (frame.getWidth() != getWidth() || frame.getHeight() != getHeight())
        frame = juce::Image (juce::Image::ARGB, juce::jmax (1, getWidth()), juce::jmax (1, getHeight()), true);

    // The list is copied and emptied before painting, so a repaint asked for by a paint routine
    // waits for the next frame instead of being cleared with this one.
    const auto areas = pending;
    pending.clear();
    record.add (areas);

    // Clipped to the areas asked for, as a display paints a frame.
    juce::LowLevelGraphicsSoftwareRenderer context (frame, {}, areas);
    if (auto* peer = getPeer())
        peer->handlePaint (context);

    return true;
}
} // namespace qvtest
