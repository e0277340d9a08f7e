#pragma once
#include "fxpanels/QvDraggableToolbar.h"
#include "laf/QvCLAF_ToolbarButton.h"
#include "laf/QvColourPalette.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** The effect page's strip of the seven effects in processing order, reordered by dragging. It
    mirrors the processor's effect order value: a drag is written to the value and handed to the
    processor 30 ms after the last mouse-up, and a change of the value from anywhere rebuilds the
    items. Every text it reads or writes passes the engine's one order check first, so it shows and
    writes only orders the engine takes, written one way ("TB:" and the ids, single blanks). */
class FxOrderToolBar : public juce::Component,
                       private juce::Timer,
                       private juce::Value::Listener,
                       private juce::AsyncUpdater
{
public:
    /** Makes the items for the effect ids 1 to 7; JUCE's separator is listed but never used. */
    class DemoToolbarItemFactory : public juce::ToolbarItemFactory
    {
    public:
        /** One effect: its name, drawn by the shared toolbar look in the effect's palette colour. */
        class CustomToolbarButton : public juce::ToolbarButton
        {
        public:
            CustomToolbarButton (int id, const juce::String& itemText, const QvColourPalette& palette);
            ~CustomToolbarButton() override;

            bool getToolbarItemSizes (int toolbarDepth, bool isVertical, int& preferredSize, int& minSize,
                                      int& maxSize) override;

        private:
            juce::SharedResourcePointer<QvCLAF_ToolbarButton> buttonLook;

            JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomToolbarButton)
        };

        void getAllToolbarItemIds (juce::Array<int>& ids) override;
        void getDefaultItemSet (juce::Array<int>& ids) override;
        juce::ToolbarItemComponent* createItem (int itemId) override;

        /** The item text of an effect id, empty for any other id. */
        static juce::String getItemText (int itemId);

    private:
        juce::SharedResourcePointer<QvCLAF_ToolbarButton> buttonLook;
        juce::SharedResourcePointer<QvColourPalette> palette;
    };

    explicit FxOrderToolBar (juce::Value orderValue);
    ~FxOrderToolBar() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Shows the order of the text, or keeps the items shown when the engine would refuse it, then
        writes what is shown to the value and the processor where the value differs. */
    void restoreOrder (const juce::String& order);

    juce::Value& getOrderValue() noexcept { return orderValue; }
    juce::Toolbar& getToolbar() noexcept { return toolbar; }

    /** A mouse-up's commit waits to run. */
    bool isCommitPending() const { return isTimerRunning(); }
    /** A rebuild from the value waits to run. */
    bool isRebuildPending() const { return isUpdatePending(); }

    static constexpr int commitDelayMs = 30;

private:
    void timerCallback() override;
    void valueChanged (juce::Value&) override;
    void handleAsyncUpdate() override;

    /** Rebuilds the items from a text the engine accepts; any other text leaves them. */
    void showOrder (const juce::String& order);

    /** Writes the shown order to the value and the processor when the value differs, or always to
        the processor when `alsoWhenUnchanged`. */
    void commitShownOrder (bool alsoWhenUnchanged);

    QvDraggableToolbar toolbar;
    DemoToolbarItemFactory itemFactory;
    juce::Value orderValue;
    /** This strip's last write, until it comes back through the value. */
    juce::String ownWrite;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxOrderToolBar)
};
