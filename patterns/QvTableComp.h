#pragma once
#include "core/QvComboBoxAttachment.h"
#include "laf/QvCLAF_TableMenu.h"
#include "laf/QvComboBox.h"
#include "patterns/MultiSliderPanelForTable.h"
#include <functional>
#include <memory>

class QvCustomComboBox_Wave2;

/** One slice or shape table: a framed title, the four weight bars and under them the four entry
    choices. A slice table's boxes list "--" and the slices 1 to 32; a shape table's list "--" and
    "1" to "48" and open their shape grid from this table's press, as the boxes take no clicks.

    A shape box's item i is the stored shape i (0 to 47): the popup's button k draws shape k - 1 and
    selects item k - 1, so the box then draws the icon of the shape the voice plays. "--" is shape 0,
    the straight read, which is what an entry without a shape plays. The last item, "48", has no
    button and no value. */
class QvTableComp : public QvTrenzo_GuiBase
{
public:
    /** Opens a shape popup pointing at a screen area; empty for the box's own desktop call-out. */
    using CallOutLauncher = std::function<juce::CallOutBox* (std::unique_ptr<juce::Component> popup, juce::Rectangle<int> screenArea)>;

    static constexpr int numEntries = 4;

    /** `tableIndex` 0 or 1: table 1 or 2. */
    QvTableComp (bool isSlice, int tableIndex);
    ~QvTableComp() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Binds the weight bars and the four boxes. */
    void attachMenus (juce::AudioProcessorValueTreeState& state);

    /** Tests open the shape popups headless through this. */
    void setShapeCallOutLauncher (CallOutLauncher launcher);

    bool isSliceTable() const noexcept { return isSlice; }
    juce::String getTitle() const;

    MultiSliderPanelForTable& getWeightBars() noexcept { return weightBars; }
    /** Entry `index`'s box: a QvComboBox in a slice table, a QvCustomComboBox_Wave2 in a shape table. */
    juce::ComboBox& getBox (int index);
    /** Nullptr in a slice table. */
    QvCustomComboBox_Wave2* getShapeBox (int index);

    juce::Rectangle<float> getFrameArea() const noexcept { return frameArea; }
    juce::Rectangle<float> getHeaderArea() const noexcept { return headerArea; }
    juce::Rectangle<int> getWeightArea() const noexcept { return weightArea; }
    const juce::Array<juce::Rectangle<int>>& getMenuAreas() const noexcept { return menuAreas; }

private:
    class ShapeBox;

    void setUpBox (juce::ComboBox& box, int numItems);
    /** Closes the popup a box shows: JUCE's mark and menus, and the call-out it opened. */
    static void closePopup (QvCustomComboBox_Wave2& box);

    juce::SharedResourcePointer<QvCLAF_TableMenu> menuLook;
    const bool isSlice;
    const int tableIndex;
    juce::Rectangle<float> frameArea;
    juce::Rectangle<int> weightArea;
    juce::Rectangle<float> headerArea;
    juce::Array<juce::Rectangle<int>> menuAreas;
    MultiSliderPanelForTable weightBars;
    juce::OwnedArray<QvComboBox> sliceBoxes;
    juce::OwnedArray<ShapeBox> shapeBoxes;
    juce::OwnedArray<QvComboBoxAttachment> menuAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTableComp)
};
