#pragma once
#include "core/QvComboBoxAttachment.h"
#include "core/QvSliderAttachment.h"
#include "grid/MonoButton.h"
#include "grid/SeqDirButton.h"
#include "laf/QvCLAF_ArrangerOpenButton.h"
#include "laf/QvCLAF_MonoButton.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvCLAF_StartSizeMenu.h"
#include "laf/QvComboBox.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The sequencer strip under the grid: the "SEQ Control" title, the direction selector, the start,
    size and speed boxes, the groove and accent knobs, Mono, and the arranger toggle and the
    pattern-tools button, which call the unit panel that holds the strip. Every parameter widget
    is bound through an attachment, so the strip keeps no sequencer state; whenever the start or
    size box changes (the user, automation, a pattern switch) the grid's rows get the new range. */
class SeqCtrlPanel : public QvTrenzo_GuiBase
{
public:
    /** After `attach`, how long until the engine's mono flag is brought in line with the state. */
    static constexpr int monoSyncDelayMs = 300;

    SeqCtrlPanel();
    ~SeqCtrlPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void buttonClicked (juce::Button* button) override;
    void timerCallback() override;

    /** Binds the widgets to the parameters (start before size, so the rows get (start, -1) and then
        (start, size)), sets Mono from uistate and, a little later, the engine's mono flag. */
    void attach (juce::AudioProcessorValueTreeState& state);
    /** Sets the Mono toggle from uistate monomode (above 0: on), without notification. */
    void refreshMonoButton (juce::AudioProcessorValueTreeState& state);

    MonoButton& getMonoButton() noexcept { return monoButton; }
    juce::TextButton& getArrangerButton() noexcept { return arrangerButton; }
    juce::TextButton& getToolsButton() noexcept { return toolsButton; }
    SeqDirButton& getDirectionSelector() noexcept { return directionSelector; }
    QvComboBox& getStartBox() noexcept { return rangeBoxes[0]; }
    QvComboBox& getSizeBox() noexcept { return rangeBoxes[1]; }
    QvComboBox& getSpeedBox() noexcept { return speedBox; }
    juce::Slider& getGrooveSlider() noexcept { return grooveSlider; }
    juce::Slider& getAccentSlider() noexcept { return accentSlider; }
    bool isAttached() const noexcept { return attached; }

    /** The areas of the last layout, in the strip's coordinates. */
    struct Areas
    {
        juce::Rectangle<int> title, direction, start, size, speed, groove, accent, mono, arrangerCell, toolsCell;
    };
    Areas getAreas() const;

private:
    void pushActiveRange();

    juce::SharedResourcePointer<QvCLAF_NumbBoxSlider> knobLook;
    juce::SharedResourcePointer<QvCLAF_StartSizeMenu> boxLook;
    juce::SharedResourcePointer<QvCLAF_ArrangerOpenButton> toolLook;
    juce::SharedResourcePointer<QvCLAF_MonoButton> monoLook;

    juce::Rectangle<int> titleArea, directionArea, startArea, sizeArea, speedArea, grooveArea, accentArea, monoArea;
    juce::Array<juce::Rectangle<int>> toolCells;

    juce::TextButton arrangerButton { "arranger" }, toolsButton { "rnd" };
    SeqDirButton directionSelector;
    juce::Slider grooveSlider, accentSlider;
    std::array<QvComboBox, 2> rangeBoxes; // start, size
    QvComboBox speedBox;
    MonoButton monoButton;
    juce::Path separators;
    bool attached = false;

    juce::OwnedArray<QvSliderAttachment> sliderAttachments;
    juce::OwnedArray<QvComboBoxAttachment> boxAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
