#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** One slice marker over the waveform: a flag with the slice number ("1" to "32") or "E" for the
    end of the last slice, and a line below it. Grabbed by its flag only, so presses below the flag
    reach the overlay. A drag moves it; a right press on a numbered marker removes it. */
class SliceMarker : public juce::Component,
                    public juce::SettableTooltipClient
{
public:
    SliceMarker (juce::String labelText, double startPosition);
    ~SliceMarker() override;

    void setLabel (juce::String text);
    const juce::String& getLabel() const noexcept { return label; }
    bool isEndMarker() const noexcept { return label == "E"; }

    /** The marker's place as a fraction of the overlay's width, which is the fraction of the sample. */
    double getPosition() const noexcept { return position; }
    void setPosition (double newPosition) noexcept { position = newPosition; }

    juce::Colour getMarkerColour() const noexcept { return isEndMarker() ? endColour : normalColour; }
    juce::Rectangle<int> getLabelArea() const noexcept { return labelArea; }
    /** True while a marker stacked above this one covers part of its label, which then isn't
        drawn: two labels a pixel apart would blur into one unreadable mark. */
    bool isLabelCovered() const;
    const juce::Path& getHeadPath() const noexcept { return headPath; }

    void resized() override;
    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    static const juce::Colour normalColour;
    static const juce::Colour endColour;

private:
    double position;
    juce::String label;
    juce::Rectangle<int> labelArea;
    juce::Path headPath, linePath;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ComponentDragger dragger;
    bool dragging = false, movedByDrag = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliceMarker)
};
