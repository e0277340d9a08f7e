#pragma once
#include "grid/QvStepSelectorBox.h"

/** A popup of item buttons in a grid, one radio toggle per item of its box: button i stands for
    the box's item i. A click chooses that item in the box and closes the call-out around the
    panel. The panel holds its box through a safe pointer and does nothing once the box is gone. */
class QvStepPopupPanel : public juce::Component
{
public:
    struct Grid
    {
        int columns, rows;
        float cellWidth, cellHeight; // fractions of the inner width and height
    };

    struct Colours
    {
        juce::Colour on, off, textOff, textOn;
    };

    enum class Closing { endModalState, dismiss };

    ~QvStepPopupPanel() override;

    void resized() override;

    /** Switches on the button of item `index`, silently; an index without a button ticks nothing. */
    void tick (int index);

    int getNumButtons() const noexcept { return itemButtons.size(); }
    juce::TextButton& getButton (int index) { return *itemButtons[index]; }
    const juce::Array<juce::Rectangle<int>>& getItemAreas() const noexcept { return itemAreas; }

    static constexpr int radioGroup = 1000;

protected:
    QvStepPopupPanel (QvStepSelectorBox& owner, Grid grid, Closing closing);

    /** Builds the buttons; the derived panel calls it once its look exists. */
    void build (const juce::StringArray& names, juce::LookAndFeel& look, const Colours& colours);
    /** The derived panel's destructor calls it before its look goes. */
    void releaseLook();

    juce::Rectangle<int> panelBounds;

private:
    void choose (int index);

    const Grid grid;
    const Closing closing;
    juce::Array<juce::Rectangle<int>> itemAreas;
    juce::OwnedArray<juce::TextButton> itemButtons;
    juce::StringArray itemNames;
    juce::Component::SafePointer<QvStepSelectorBox> ownerBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvStepPopupPanel)
};
