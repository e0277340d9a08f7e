#pragma once
#include "laf/QvTrenzo_GuiBase.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

class QvEditorServices;

/** What the four pattern tool panels share: the framed panel with its title bar, the ten step
    targets in the order every tool uses (slice, on/off, division, shape, reverse, pitch,
    probability, attack, gate, level, as the step rows), and the way a panel reaches the editor
    and the unit panel above it. */
class QvRndSetallRotDup_Base : public QvTrenzo_GuiBase
{
public:
    QvRndSetallRotDup_Base() = default;

    static constexpr int numTargets = 10;
    /** The targets' names, as the toggles and the set-all box show them. */
    static const juce::StringArray targetNames;

    /** A rounded frame whose title bar and rim are filled with a gradient of `accent`, the inner
        rectangle left empty, and the title centred in the bar. */
    static void drawFrameAndTitle (juce::Graphics& g, juce::Rectangle<float> frame, juce::Rectangle<float> title,
                                   const juce::String& text, juce::Colour accent, juce::Colour textColour);

    juce::Rectangle<float> frameArea, titleArea;

protected:
    using Toggles = std::array<juce::ToggleButton, numTargets>;
    using ToggleAreas = std::array<juce::Rectangle<int>, numTargets>;

    /** The toggle block's left, top, height and width. */
    struct ToggleBlock
    {
        int x0 = 0, y0 = 0, a = 0, v = 0;
    };

    /** The body of the set-all and duplicate panels under the title. */
    struct Body
    {
        int x1 = 0, y1 = 0, w1 = 0, b = 0;
    };

    QvEditorServices* findEditor();

    /** Stores the bounds and frames the panel; false when the layout is current already. */
    bool layoutFrame();
    /** The tick toggles of the randomise and rotate panels, two columns of five. */
    ToggleBlock layoutToggles (ToggleAreas& areas) const;
    Body layoutBody() const;
    /** Two buttons 0.45 of a row wide at either end of the row, which is the toggle block's width
        inset by `inset` of it on each side, from `top` down to `bottom`. */
    static void layoutButtonPair (std::array<juce::Rectangle<int>, 2>& areas, const ToggleBlock& block, float inset,
                                  int top, int bottom);

    /** A tool button in the panel's accent; "Rnd", "Reset", "<" and ">" carry their text as name. */
    void setUpActionButton (juce::TextButton& button, const juce::String& text, juce::Colour accent, bool named,
                            juce::LookAndFeel& look);
    /** The ten toggles, each writing its `stepctrl` switch (no undo) when clicked. */
    void setUpTargetToggles (Toggles& toggles, const juce::StringArray& keys, juce::LookAndFeel& look);
    /** Each toggle on when its `stepctrl` switch is above 0, without notification. */
    static void loadToggles (Toggles& toggles, const juce::StringArray& keys, juce::AudioProcessorValueTreeState& state);
    /** A number box knob over 0..1 (`interval` 0 for none), its look choosing the text by its name. */
    void setUpNumberBox (juce::Slider& knob, juce::LookAndFeel& look, const juce::String& name, const juce::String& tooltip,
                         double interval, juce::Colour outline);
    /** A box of the set-all and duplicate panels: "----" until a choice is made. */
    void setUpChoiceBox (juce::ComboBox& box, const juce::String& tooltip);
    /** A caption of the set-all and duplicate panels, sized by its area's height. */
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area) const;
    /** Reloads the unit panel's arranger when it shows. */
    void refreshArrangerAbove();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvRndSetallRotDup_Base)
};
