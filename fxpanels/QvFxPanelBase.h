#pragma once
#include "core/QvButtonAttachment.h"
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_FxButton.h"
#include "laf/QvCLAF_FxKnob.h"
#include "laf/QvCLAF_FxKnobBi.h"
#include "laf/QvCLAF_FxOnOffButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "presets/QvPresetPanel.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

/** The base of the effect panels: the shared knob and on/off looks, the on/off button, the painted
    frame with the title, the layout frame (panel, header, on/off button) with the three-by-two knob
    grid, and the contract by which the effect page and the effect-chain presets treat a panel: a
    state tree out and in, and the enabled state that follows the on/off button. */
class QvFxPanelBase : public QvTrenzo_GuiBase,
                      public QvPresetPanel
{
public:
    /** A bipolar knob: its centre catches drags and wheel turns. */
    class SnapSlider_Center : public juce::Slider
    {
    public:
        double snapValue (double attemptedValue, DragMode dragMode) override;
    };

    /** `tag` names the panel's tree in effect-chain presets; empty for a panel that has none. */
    explicit QvFxPanelBase (juce::String tag);
    ~QvFxPanelBase() override;

    /** The panel's controls as a tree of its tag; the base gives an invalid tree. */
    juce::ValueTree getStateTree() override;
    /** Enables the panel's controls while the effect is on; the base does nothing. */
    virtual void updateEnabledState() {}
    /** Sets up one rotary knob of the panel with its caption (the component name), tooltip and track colour. */
    virtual void setupFxKnob (juce::Slider& knob, juce::LookAndFeel* look, juce::String name, juce::String tooltip,
                              juce::Colour accent);
    virtual void setupOnOffButton (juce::Button& button, juce::LookAndFeel* look);

    /** Sets the controls from a tree; an invalid tree changes nothing. The base does nothing. */
    void loadFromTree (const juce::ValueTree& tree) override;

    const juce::String& getTag() const noexcept override { return tag; }

    /** The frame between `panel` and its inner rectangle below the header, with `title` in the header. */
    static void drawPanelFrame (juce::Graphics& g, juce::Rectangle<float> panel, juce::Rectangle<float> header,
                                juce::String title, juce::Colour accent, juce::Colour textColour);

    juce::TextButton& getOnOffButton() noexcept { return onOffButton; }
    const juce::Array<juce::Rectangle<int>>& getCellAreas() const noexcept { return cellAreas; }
    juce::Rectangle<float> getPanelArea() const noexcept { return panelArea; }
    juce::Rectangle<float> getHeaderArea() const noexcept { return headerArea; }
    juce::Rectangle<int> getOnOffArea() const noexcept { return onOffArea; }

protected:
    /** One property of a panel's tree: its name, the widget that fills it, and the parameter whose
        default and kind a stored value is read by (the widget's own parameter). */
    struct TreeEntry
    {
        juce::String property;
        juce::Component* widget;
        juce::String parameterId;
    };

    /** The on/off button under `ids[0]`, then knob i under `ids[i + 1]`, each read by its own parameter. */
    std::vector<TreeEntry> onOffAndKnobs (const juce::StringArray& ids, const juce::Array<juce::Slider*>& knobs);

    /** A tree of the panel's tag: a button as 1 or 0, a slider as its value. */
    juce::ValueTree writeTree (const std::vector<TreeEntry>& entries) const;
    /** Sets each widget with notification, so that its attachment writes the parameter. A missing,
        non-numeric or non-finite property gives the parameter's default, and every value is
        limited by the parameter's kind. */
    void readTree (const juce::ValueTree& tree, const std::vector<TreeEntry>& entries,
                   juce::NotificationType sliderNotification = juce::sendNotificationSync);

    /** Binds the widget to the parameter, deleting the holder's earlier attachment first. An ID
        that names no parameter leaves the widget free. */
    static void bind (std::unique_ptr<QvSliderAttachment>& holder, juce::AudioProcessorValueTreeState& state,
                      const juce::String& parameterId, juce::Slider& slider);
    static void bind (std::unique_ptr<QvButtonAttachment>& holder, juce::AudioProcessorValueTreeState& state,
                      const juce::String& parameterId, juce::Button& button);

    /** The on/off button to `ids[0]` and knob i to `ids[i + 1]`, replacing the earlier attachments,
        then the enabled state. */
    void bindInOrder (juce::AudioProcessorValueTreeState& state, const juce::StringArray& ids,
                      const juce::Array<juce::Slider*>& knobs, std::unique_ptr<QvButtonAttachment>& onOffAttachment,
                      std::vector<std::unique_ptr<QvSliderAttachment>>& knobAttachments);

    /** `fraction` of `length` in single precision, truncated toward zero. */
    static int part (float fraction, int length) noexcept;

    /** Returns false when the bounds are those of the last pass; otherwise stores them and lays out
        the panel area, the header and the on/off area, and clears the cells. */
    bool layoutFrame();
    /** The area below the header that holds the controls. */
    struct ContentArea
    {
        juce::Rectangle<int> panel; // panelArea rounded
        int top, height;
    };
    ContentArea getContentArea() const;

    /** Two rows of knob cells, centred in the content area: the three-by-two grid is (3, 0.3f),
        the drive's two-by-two (2, 0.45f) of the panel width. */
    void layoutKnobGrid (int columns, float cellWidthFraction);
    /** Knob i in cell `cells[i]` (cell i when no cells are given; an empty rectangle past the last
        cell), the on/off button in its area. */
    void placeKnobs (const juce::Array<juce::Slider*>& knobs, const juce::Array<int>& cells = {});

    void fillAndDrawFrame (juce::Graphics& g, const juce::String& title, int accentSlot, bool fill = true);
    /** Sets every slider enabled exactly while the on/off button is on. */
    void enableWhileOn (const juce::Array<juce::Slider*>& sliders);

    juce::SharedResourcePointer<QvCLAF_FxKnob> fxKnobLook;
    juce::SharedResourcePointer<QvCLAF_FxKnobBi> fxKnobBiLook;
    juce::SharedResourcePointer<QvCLAF_FxOnOffButton> onOffLook;
    QvCLAF_FxButton fxButtonLook;
    juce::ValueTree stateTree;
    juce::Rectangle<float> panelArea;
    juce::Rectangle<float> headerArea;
    juce::Array<juce::Rectangle<int>> cellAreas;
    juce::Rectangle<int> onOffArea;
    juce::TextButton onOffButton;

private:
    const juce::String tag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvFxPanelBase)
};
