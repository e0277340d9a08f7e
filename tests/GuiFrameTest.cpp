/*
 * Checks the panel base class, the colour palette it shares, the tooltip readout and the harness
 * helpers that click and take snapshots. Components are built as locals without a desktop window,
 * so mouse events are constructed and queued callbacks run only when a test pumps the message
 * loop. The palette is reached through juce::SharedResourcePointer, one object per process that is
 * counted by its holders. The tests that assert exact reference counts therefore need every
 * earlier holder to be gone when they start, so a palette or panel kept in a static would break
 * them.
 */
#include "harness/ComponentSnapshot.h"
#include "harness/KitLookAsDefault.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "laf/QvColourPalette.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "laf/TooltipComponent.h"

#include <gtest/gtest.h>

namespace
{
using Palette = juce::SharedResourcePointer<QvColourPalette>;

TEST (ColourPalette, EverySlotHoldsItsColourAndTheNamesPointAtTheirSlots)
{
    // Indexed by slot, so a reordered palette fails at the first slot that moved. If numSlots
    // grows and this list doesn't, C++ fills the rest with zero and the new slot is expected to be
    // 0x00000000, like slot 11, until its colour is added here.
    const juce::uint32 expected[QvColourPalette::numSlots] = {
        0xffe1e1d6, 0xff272725, 0xff272725, 0xffdbd3d1, 0xff273b3e, 0xff626a6a, 0xff181820, 0xffe5dfd8,
        0xff41a49e, 0xffe88565, 0xfff0b51f, 0x00000000, 0xff736959, 0xff423f3f, 0xffea700b, 0xfffe741c,
        0xffea4061, 0xfff97d75, 0xffffc30b, 0xff476c56, 0xffdca809, 0xffed7170, 0xff9e8ad8, 0xffffffff,
        0xff249696, 0xffcf6648, 0xff5a7e55, 0xff822c1b, 0xff822c1b, 0xffd4282d, 0xfff55b1d, 0xffc2942d,
        0xff4e7496, 0xff2ea08d, 0xff585858, 0xff4e7496, 0xff2ea08d, 0xff585858, 0xff242021, 0xffeae8d3 };

    Palette palette;
    for (int slot = 0; slot < QvColourPalette::numSlots; ++slot)
        EXPECT_EQ ((*palette)[slot].getARGB(), expected[slot]) << "slot " << slot;

    // The names are plain indices into the palette. A slot inserted ahead of one of them shifts
    // the colours under it, and that shows up here as a mismatch.
    const std::pair<int, juce::uint32> named[] = {
        { QvColourPalette::light, 0xffe1e1d6 },       { QvColourPalette::editorBackground, 0xff272725 },
        { QvColourPalette::tooltipBackground, 0xff272725 }, { QvColourPalette::logoText, 0xffdbd3d1 },
        { QvColourPalette::panelGrey, 0xff626a6a },   { QvColourPalette::controlBackground, 0xff423f3f },
        { QvColourPalette::white, 0xffffffff },       { QvColourPalette::fxConvo, 0xff585858 },
        { QvColourPalette::dialogBackground, 0xff242021 }, { QvColourPalette::dialogText, 0xffeae8d3 } };
    for (auto [slot, argb] : named)
        EXPECT_EQ ((*palette)[slot].getARGB(), argb) << "slot " << slot;
}

TEST (ColourPalette, HoldersShareOneObjectThatGoesWithTheLastOfThem)
{
    const QvColourPalette* first = nullptr;
    {
        Palette a;
        // Held through a pointer so that this holder can be released before `a`: the count goes
        // from 2 to 1 while the object must survive.
        auto b = std::make_unique<Palette>();
        EXPECT_EQ (&a.get(), &b->get());
        EXPECT_EQ (a.getReferenceCount(), 2);
        // Only the address is kept. The palette behind it is deleted when the scope closes, so the
        // pointer must not be followed after that.
        first = &a.get();
        b.reset();
        EXPECT_EQ (a.getReferenceCount(), 1);
        EXPECT_EQ ((*a)[QvColourPalette::editorBackground].getARGB(), 0xff272725u) << "the other holder's colours stay";
    }
    Palette again;
    EXPECT_EQ (again.getReferenceCount(), 1) << "the last release deleted the palette";
    EXPECT_EQ (again->colours, Palette()->colours);
    (void) first;
}

//==============================================================================
TEST (PanelBase, APanelThatOverridesNothingDrawsAndReactsToNothing)
{
    QvTrenzo_GuiBase panel;
    EXPECT_EQ (panel.layoutBounds, juce::Rectangle<int>());
    EXPECT_EQ (panel.layoutBoundsF, juce::Rectangle<float>());

    // The size change makes JUCE call resized(); the layout and update calls then follow by hand.
    // The stored bounds must stay empty even though the panel is now 120 by 80.
    panel.setSize (120, 80);
    panel.computeLayout();
    panel.update();
    EXPECT_EQ (panel.layoutBounds, juce::Rectangle<int>()) << "the base computes no layout";
    EXPECT_EQ (panel.getNumChildComponents(), 0);

    juce::Slider slider;
    juce::TextButton button;
    juce::ComboBox combo;
    juce::Value value;
    slider.addListener (&panel);
    button.addListener (&panel);
    combo.addListener (&panel);
    value.addListener (&panel);
    // JUCE delivers these control changes, the click and the value change asynchronously, so the
    // panel's callbacks run in the pump below and not on these lines.
    slider.setValue (5.0);
    button.triggerClick();
    combo.addItem ("a", 1);
    combo.setSelectedId (1);
    value = 3;
    panel.triggerAsyncUpdate();
    panel.startTimer (1);
    // The argument matches the panel's own 1 ms timer, so the pump can't return before that timer
    // had its turn.
    ASSERT_TRUE (qvtest::MessagePump::pumpPastTimers (1)) << "the update and the timer have had their turn";
    panel.stopTimer();

    qvtest::ComponentSnapshot snapshot (panel);
    EXPECT_TRUE (snapshot.isTransparent (panel.getLocalBounds())) << "the base paints nothing";
    EXPECT_EQ (panel.getNumChildComponents(), 0);
    EXPECT_EQ (panel.layoutBounds, juce::Rectangle<int>());

    slider.removeListener (&panel);
    button.removeListener (&panel);
    combo.removeListener (&panel);
    value.removeListener (&panel);
}

// A panel that follows the layout convention: its first pass stores its bounds.
struct LayoutPanel : public QvTrenzo_GuiBase
{
    // JUCE calls this from setBounds only when the size really changes.
    void resized() override { computeLayout(); }
    void computeLayout() override { storeLayoutBounds(); }
};

TEST (PanelBase, TheFirstLayoutPassStoresTheBoundsAndAnEmptyPanelKeepsZero)
{
    LayoutPanel sized, empty;
    // The position 30, 40 must not turn up in the stored bounds, which are local and start at 0,
    // 0.
    sized.setBounds (30, 40, 200, 100);
    EXPECT_EQ (sized.layoutBounds, juce::Rectangle<int> (0, 0, 200, 100));
    EXPECT_EQ (sized.layoutBoundsF, juce::Rectangle<float> (0.0f, 0.0f, 200.0f, 100.0f));

    empty.setBounds (5, 5, 0, 0);
    // A new component is already 0 by 0, so setBounds only moved it and resized() did not run. The
    // layout pass has to be called directly.
    empty.computeLayout();
    EXPECT_EQ (empty.layoutBounds, juce::Rectangle<int>());
}

TEST (PanelBase, PanelsShareThePaletteWhichGoesWithTheLastPanel)
{
    {
        auto first = std::make_unique<QvTrenzo_GuiBase>();
        QvTrenzo_GuiBase second;
        EXPECT_EQ (&first->palette.get(), &second.palette.get());
        first.reset();
        EXPECT_EQ (second.palette.getReferenceCount(), 1);
    }
    // The temporary is itself a holder, so 1 is the lowest count that can be read. With a panel
    // still holding on it would be 2.
    EXPECT_EQ (Palette().getReferenceCount(), 1) << "no panel holds the palette any more";
}

TEST (PanelBase, ARotaryKnobReadsZeroToOneWithoutTextAndStopsAtTheArcEnds)
{
    QvTrenzo_GuiBase panel;
    juce::Slider knob;
    juce::LookAndFeel_V4 look;
    panel.setupRotarySlider (knob, &look, "gain", "Gain  :  output level");

    EXPECT_EQ (knob.getParentComponent(), &panel);
    EXPECT_TRUE (knob.isVisible());
    EXPECT_EQ (knob.getName(), "gain");
    EXPECT_EQ (knob.getTooltip(), "Gain  :  output level");
    EXPECT_EQ (&knob.getLookAndFeel(), &look);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_DOUBLE_EQ (knob.getMinimum(), 0.0);
    EXPECT_DOUBLE_EQ (knob.getMaximum(), 1.0);
    // An interval of zero means the value moves continuously, without snapping to steps.
    EXPECT_DOUBLE_EQ (knob.getInterval(), 0.0);

    const auto arc = knob.getRotaryParameters();
    // JUCE measures these angles clockwise from the top. The start is 1.2 pi (216 degrees) and the
    // end 2.8 pi (504 degrees), which gives a sweep of 288 degrees with a gap of 72 centred at the
    // bottom.
    EXPECT_NEAR (arc.startAngleRadians, 3.7699115f, 1.0e-5f);
    EXPECT_NEAR (arc.endAngleRadians, 8.7964592f, 1.0e-5f);
    EXPECT_TRUE (arc.stopAtEnd);

    knob.setValue (3.0);
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
    knob.setValue (-1.0);
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.0);
    // `look` is declared after `knob` and so is destroyed first; without this the slider would
    // still be using it at that point.
    knob.setLookAndFeel (nullptr);
}

//==============================================================================
struct TipCase
{
    const char* what;
    std::function<juce::Component*()> make;
    juce::String expected;
};

TEST (TooltipReadout, ShowsTheTipOfTooltipClientsOnlyAndNothingBehindAModalWindow)
{
    TooltipComponent readout;
    EXPECT_EQ (readout.getName(), "tooltip");
    EXPECT_TRUE (readout.getText().isEmpty());

    juce::Component plain;
    juce::TextButton withTip ("Save");
    withTip.setTooltip ("Save  :  stores the preset");
    juce::TextButton withoutTip ("Load");

    EXPECT_EQ (readout.getTipFor (nullptr), juce::String());
    EXPECT_EQ (readout.getTipFor (&plain), juce::String()) << "not a tooltip client";
    EXPECT_EQ (readout.getTipFor (&withoutTip), juce::String());
    EXPECT_EQ (readout.getTipFor (&withTip), "Save  :  stores the preset");

    // A modal window blocks what is behind it but not its own controls.
    juce::Component modal;
    juce::TextButton modalButton ("OK");
    modalButton.setTooltip ("OK  :  closes");
    modal.addAndMakeVisible (modalButton);
    modal.enterModalState (false);
    EXPECT_EQ (readout.getTipFor (&withTip), juce::String()) << "blocked by the modal window";
    EXPECT_EQ (readout.getTipFor (&modalButton), "OK  :  closes");
    modal.exitModalState (0);
    // JUCE finishes leaving the modal state in an async update, so pending messages run before the
    // tip is asked for again.
    qvtest::MessagePump::dispatchPending();
    EXPECT_EQ (readout.getTipFor (&withTip), "Save  :  stores the preset");
}

TEST (TooltipReadout, APollSetsTheTextWithoutNotifyingListeners)
{
    struct CountingListener : juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override { ++changes; }
        int changes = 0;
    } listener;

    TooltipComponent readout;
    // Starts from a text that isn't empty, so the poll has something to clear and a real change is
    // made without the listener hearing of it.
    readout.setText ("stale", juce::dontSendNotification);
    readout.addListener (&listener);
    readout.timerCallback(); // no display: nothing is under the mouse
    EXPECT_TRUE (readout.getText().isEmpty());
    EXPECT_EQ (listener.changes, 0);
    readout.removeListener (&listener);
}

//==============================================================================
TEST (GuiHarness, ConstructedClicksReachAButtonAndSnapshotsShowWhatWasDrawn)
{
    qvtest::KitLookAsDefault kit; // the text below needs an embedded face
    juce::TextButton button ("Go");
    button.setBounds (0, 0, 60, 20);
    button.setVisible (true);
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    qvtest::MouseEvents::click (button, { 10.0f, 10.0f });
    EXPECT_EQ (clicks, 1);

    struct Painted : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colours::black);
            g.setColour (juce::Colours::white);
            // The text stays within the left 40 pixels, which leaves the right 60 plain black for
            // the checks below.
            g.drawText ("Hi", getLocalBounds().removeFromLeft (40), juce::Justification::centred, false);
        }
    } painted;
    painted.setSize (100, 20);

    for (float scale : { 1.0f, 2.0f })
    {
        qvtest::ComponentSnapshot snapshot (painted, scale);
        EXPECT_EQ (snapshot.getImage().getWidth(), (int) (100 * scale));
        // Regions are given in component coordinates at both scales: at 2.0 the image is 200
        // pixels wide, yet the same rectangles are used.
        EXPECT_TRUE (snapshot.hasDrawingIn ({ 0, 0, 40, 20 })) << "text at scale " << scale;
        EXPECT_TRUE (snapshot.isFilledWith ({ 40, 0, 60, 20 }, juce::Colours::black));
        // A flat fill doesn't count as drawing, even though fillAll painted this part.
        EXPECT_FALSE (snapshot.hasDrawingIn ({ 40, 0, 60, 20 }));
    }
}
} // namespace
