#pragma once
#include "laf/QvCLAF_PresetButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <array>

/** The preset bar at the top of the editor: the version, the plug-in menu, the preset name with
    the preset menu, previous and next preset, save (through the overwrite question), save as,
    undo and redo. Every action goes to the editor it finds among its parents. */
class QvPluginMenuPanel : public QvTrenzo_GuiBase
{
public:
    QvPluginMenuPanel();
    ~QvPluginMenuPanel() override;

    /** Shows the processor's preset name from now on; an empty name never blanks the button. */
    void setPresetName (juce::Value& presetNameValue);
    /** The save button's action: asks in a call-out box whether to overwrite or save as new. */
    void showOverwriteBox();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;
    void valueChanged (juce::Value& value) override;
    void buttonClicked (juce::Button* button) override;

    juce::TextButton& getVersionLabel() noexcept { return versionLabel; }
    juce::TextButton& getMenuButton() noexcept { return menuButton; }
    juce::TextButton& getPresetButton() noexcept { return presetButton; }
    juce::TextButton& getArrow (bool next) noexcept { return next ? nextButton : previousButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getSaveAsButton() noexcept { return saveAsButton; }
    juce::TextButton& getUndoButton (bool redo) noexcept { return redo ? redoButton : undoButton; }
    juce::LookAndFeel& getPresetButtonLook() noexcept { return presetButtonLook.get(); }

    static constexpr int numSlots = 8;
    const std::array<juce::Rectangle<int>, numSlots>& getSlotBounds() const noexcept { return slotBounds; }

private:
    juce::SharedResourcePointer<QvCLAF_PresetButton> presetButtonLook;
    juce::Rectangle<int> contentBounds;
    std::array<juce::Rectangle<int>, numSlots> slotBounds;
    std::array<juce::Rectangle<int>, 2> undoRedoBounds;
    juce::Value shownPresetName;
    /** The overwrite question while it is open; closed with the bar. */
    juce::Component::SafePointer<juce::CallOutBox> overwriteCallOut;
    juce::TextButton versionLabel, menuButton, presetButton, previousButton, nextButton, saveButton, saveAsButton,
                     undoButton, redoButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvPluginMenuPanel)
};
