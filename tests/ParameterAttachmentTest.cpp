/*
 * Checks how parameter changes travel between host, widgets and undo history. Towards a widget, a
 * change is only stored by the thread that makes it, and QvAttachmentPoller later shows it on the
 * message thread. Towards the parameter, a user's edit goes through the attachment as one begin
 * and end gesture. Tests pump messages where the poller's own timing matters and call pollNow
 * where an exact moment does. The poller is shared by all attachments in the process, so each test
 * must leave none behind.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvButtonAttachment.h"
#include "core/QvComboBoxAttachment.h"
#include "core/QvParameterAttachment.h"
#include "core/QvSliderAttachment.h"
#include "engine/QvInternalProcessor.h"
#include "harness/AllocationCounter.h"
#include "harness/CallbackCounts.h"
#include "harness/ComponentSnapshot.h"
#include "harness/LockCounter.h"
#include "harness/MessagePump.h"
#include "harness/MouseEvents.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/WavFixtures.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
/** A processor holding one parameter for each kind of widget, with the state's undo manager. */
class AttachmentProcessor : public QvInternalProcessor
{
public:
    AttachmentProcessor() : state (*this, &undoManager, "ATTACH", makeLayout()) {}

    // The pointer is not checked, so the id must be one from makeLayout.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *state.getParameter (id); }
    // The parameter's current value. It can run ahead of stored(), because the state copies values
    // into its tree later, on a timer.
    float plain (const juce::String& id) { return state.getRawParameterValue (id)->load(); }
    /** The value the state's tree holds, which the undo manager records. */
    float stored (const juce::String& id) { return (float) state.getParameterAsValue (id).getValue(); }

    // Declared before state, which is given its address, so it is built first and destroyed last.
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        auto add = [] (const char* id, juce::NormalisableRange<float> range, float defaultValue)
        {
            return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id, range, defaultValue);
        };

        // Each range suits its widget: gain has an interval and a skew for the slider, mode has
        // four steps for four items, and amount has no interval, so the custom widget's value
        // comes back unrounded.
        return { add ("gain", { -24.0f, 12.0f, 0.1f, 2.0f }, 0.0f),
                 add ("switch", { 0.0f, 1.0f, 1.0f }, 0.0f),
                 add ("mode", { 0.0f, 3.0f, 1.0f }, 1.0f),
                 add ("amount", { 0.0f, 1.0f }, 0.5f) };
    }
};

/** Begins and ends of the parameter's change gestures, as the host hears them. */
struct GestureLog : private juce::AudioProcessorParameter::Listener
{
    // The parameter must outlive the log, which unregisters itself on destruction.
    explicit GestureLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~GestureLog() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { ++(starting ? begins : ends); }

    juce::AudioProcessorParameter& parameter;
    int begins = 0, ends = 0;
};

/** A widget bound to a parameter, read and worked as a user sees and works it. */
struct BoundWidget
{
    virtual ~BoundWidget() = default;
    /** The plain value the widget shows. */
    virtual float shown() const = 0;
    /** Brings the widget near `plain` the way a user does. */
    virtual void userSets (float plain) = 0;
};

struct BoundSlider : BoundWidget
{
    // The slider member is declared before the attachment, so it exists when the attachment binds
    // to it and outlives it. The other bound widgets keep the same order.
    BoundSlider (AttachmentProcessor& p, const char* id) : attachment (p.state, id, slider)
    {
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        // Without a text box the track takes the slider's whole width. 360 pixels for a range of
        // 36 is about 0.1 per pixel on average, which is why the slider's case allows a tolerance
        // of 0.25.
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setBounds (0, 0, 360, 20);
    }

    float shown() const override { return (float) slider.getValue(); }

    void userSets (float plain) override
    {
        const auto y = 10.0f;
        // The drag starts where the current value lies, so pressing the mouse alone moves nothing.
        const juce::Point<float> from (slider.getPositionOfValue (slider.getValue()), y), to (slider.getPositionOfValue (plain), y);
        slider.mouseDown (qvtest::MouseEvents::make (slider, from));
        slider.mouseDrag (qvtest::MouseEvents::make (slider, to));
        // No button is held any more when the mouse goes up, hence the empty modifiers.
        slider.mouseUp (qvtest::MouseEvents::make (slider, to, juce::ModifierKeys()));
    }

    juce::Slider slider;
    QvSliderAttachment attachment;
};

struct BoundButton : BoundWidget
{
    BoundButton (AttachmentProcessor& p, const char* id) : attachment (p.state, id, button)
    {
        button.setClickingTogglesState (true);
        button.setBounds (0, 0, 40, 20);
        button.setVisible (true); // a hidden button ignores the mouse
    }

    float shown() const override { return button.getToggleState() ? 1.0f : 0.0f; }

    void userSets (float plain) override
    {
        // A click flips the state, so clicking when the button already shows the wanted value
        // would undo it.
        if (button.getToggleState() != (plain >= 0.5f))
            qvtest::MouseEvents::click (button, { 20.0f, 10.0f });
    }

    juce::TextButton button;
    QvButtonAttachment attachment;
};

/** Four items, there before the attachment sees the box. */
struct FourItemBox : juce::ComboBox
{
    FourItemBox() { addItemList ({ "A", "B", "C", "D" }, 1); }
};

struct BoundComboBox : BoundWidget
{
    // The box fills itself in its constructor, which runs before the attachment's, so the number
    // of items is already known when the first value is shown.
    BoundComboBox (AttachmentProcessor& p, const char* id) : parameter (p.parameter (id)), attachment (p.state, id, box) {}

    float shown() const override
    {
        // Items are spread evenly over the normalised range: index 2 of four is 2/3, which for
        // mode converts back to 2. userSets goes the opposite way.
        return parameter.convertFrom0to1 ((float) box.getSelectedItemIndex() / (float) (box.getNumItems() - 1));
    }

    void userSets (float plain) override
    {
        const auto index = juce::roundToInt (parameter.convertTo0to1 (plain) * (float) (box.getNumItems() - 1));
        // Synchronous notification makes the attachment act before this call returns, so the
        // caller can read the parameter straight away.
        box.setSelectedItemIndex (index, juce::sendNotificationSync);
    }

    juce::RangedAudioParameter& parameter;
    FourItemBox box;
    QvComboBoxAttachment attachment;
};

/** A custom widget: a value drawn by the widget itself, set through a gesture of its own. */
struct BoundCustom : BoundWidget
{
    // The callback writes to this object through its address, so the object must stay where it was
    // built.
    BoundCustom (AttachmentProcessor& p, const char* id)
        : attachment (p.parameter (id), [this] (float plain) { value = plain; }, &p.undoManager)
    {
        attachment.sendInitialUpdate();
    }

    float shown() const override { return value; }

    void userSets (float plain) override
    {
        attachment.beginGesture();
        // Two values in one gesture, as in a drag, must still count as one edit and be undone
        // together.
        attachment.setValueAsPartOfGesture (plain * 0.5f);
        attachment.setValueAsPartOfGesture (plain);
        attachment.endGesture();
    }

    // Outside amount's range of 0 to 1, so a missing initial update would show up in the first
    // comparison.
    float value = -1.0f;
    QvParameterAttachment attachment;
};

// The bound itself is included, so a tolerance of 0 asks for equality, as the button and combo box
// cases do.
bool near (float a, float b, float tolerance = 1.0e-4f) { return std::abs (a - b) <= tolerance; }

// Joining makes the value certain to be stored on return, while the calling message thread has
// handled no messages in the meantime.
void setFromAnotherThread (juce::RangedAudioParameter& parameter, float plain)
{
    std::thread host ([&] { parameter.setValueNotifyingHost (parameter.convertTo0to1 (plain)); });
    host.join();
}
} // namespace

//==============================================================================
TEST (ParameterAttachment, EveryWidgetKindFollowsTheHostAndSetsTheParameterInOneUndoableGesture)
{
    struct Case
    {
        const char* name;
        const char* id;
        std::function<std::unique_ptr<BoundWidget> (AttachmentProcessor&, const char*)> make;
        float hostValue, userValue, tolerance;
    };

    const Case cases[] = {
        { "slider", "gain", [] (auto& p, auto id) { return std::make_unique<BoundSlider> (p, id); }, -12.5f, 6.0f, 0.25f },
        { "button", "switch", [] (auto& p, auto id) { return std::make_unique<BoundButton> (p, id); }, 1.0f, 0.0f, 0.0f },
        { "combo box", "mode", [] (auto& p, auto id) { return std::make_unique<BoundComboBox> (p, id); }, 3.0f, 2.0f, 0.0f },
        { "custom", "amount", [] (auto& p, auto id) { return std::make_unique<BoundCustom> (p, id); }, 0.8f, 0.3f, 1.0e-6f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new processor for each case gives an empty undo history. It is declared before the
        // widget and the gesture log, so both are gone before it is.
        AttachmentProcessor processor;
        auto& parameter = processor.parameter (c.id);
        const auto initial = processor.plain (c.id);
        const auto widget = c.make (processor, c.id);
        EXPECT_TRUE (near (widget->shown(), initial)) << "shows the parameter from the start";

        // Created after the widget, so nothing done while binding is counted.
        GestureLog gestures (parameter);

        // The host's thread only stores the value; the widget follows on the message thread.
        setFromAnotherThread (parameter, c.hostValue);
        // No message has been handled since the change, so a widget that already moved could only
        // have been touched by the other thread.
        EXPECT_TRUE (near (widget->shown(), initial)) << "nothing reached the widget from the host's thread";
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return near (widget->shown(), c.hostValue); }, qvtest::MessagePump::eventBoundMs));
        EXPECT_EQ (gestures.begins, 0) << "showing a value is no edit";
        // The host's value must be in the tree before the user edits. Otherwise both changes could
        // land in one transaction, and undo would go back past the host's value.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return near (processor.stored (c.id), c.hostValue); }, qvtest::MessagePump::eventBoundMs));

        widget->userSets (c.userValue);
        EXPECT_TRUE (near (processor.plain (c.id), c.userValue, c.tolerance)) << processor.plain (c.id);
        // Compared with what the parameter holds, not with the value asked for, since the interval
        // or a pixel's width may have changed it.
        EXPECT_TRUE (near (widget->shown(), processor.plain (c.id))) << "the widget shows what the parameter took";
        EXPECT_EQ (gestures.begins, 1);
        EXPECT_EQ (gestures.ends, 1);

        // The state's tree records the edit in the gesture's own transaction; undo takes back that alone.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return near (processor.stored (c.id), processor.plain (c.id)); }, qvtest::MessagePump::eventBoundMs));
        processor.undoManager.undo();
        EXPECT_TRUE (qvtest::MessagePump::pumpUntil ([&]
        {
            return near (processor.plain (c.id), c.hostValue) && near (widget->shown(), c.hostValue);
        }, qvtest::MessagePump::eventBoundMs)) << processor.plain (c.id) << " shown " << widget->shown();
    }
}

TEST (ParameterAttachment, ASliderTakesTheParametersRangeTextAndDefault)
{
    AttachmentProcessor processor;
    auto& parameter = processor.parameter ("gain");
    juce::Slider slider (juce::Slider::LinearHorizontal, juce::Slider::TextBoxBelow);
    QvSliderAttachment attachment (processor.state, "gain", slider);
    slider.setBounds (0, 0, 200, 40);

    EXPECT_EQ (slider.getMinimum(), -24.0);
    EXPECT_EQ (slider.getMaximum(), 12.0);
    EXPECT_NEAR (slider.getInterval(), 0.1, 1.0e-6);
    EXPECT_NEAR (slider.getSkewFactor(), 2.0, 1.0e-6);
    // With a skew of 2 the middle is the square root of 0.5, 0.707 of the range: -24 + 25.456 =
    // 1.456. The parameter also snaps to its interval and gives 1.5, so the two differ by 0.044.
    EXPECT_NEAR (slider.proportionOfLengthToValue (0.5), parameter.convertFrom0to1 (0.5f), 0.05) << "skewed as the parameter";
    EXPECT_EQ (slider.getTextFromValue (-6.3), parameter.getText (parameter.convertTo0to1 (-6.3f), 0));
    EXPECT_NEAR (slider.getValueFromText ("-6.3"), -6.3, 1.0e-4);

    GestureLog gestures (parameter);

    // Typed into the slider's text box: one gesture.
    auto* box = dynamic_cast<juce::Label*> (slider.getChildComponent (0));
    // The text box is the slider's first child here. The test stops if it is missing, as the
    // pointer is used next.
    ASSERT_NE (box, nullptr);
    box->setText ("-7.26", juce::sendNotificationSync);
    // -7.26 is 167.4 intervals above -24. Rounded to 167, that gives -7.3.
    EXPECT_NEAR (processor.plain ("gain"), -7.3f, 1.0e-4f) << "snapped to the interval";
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);

    // A double-click returns to the parameter's default: another gesture.
    slider.mouseDoubleClick (qvtest::MouseEvents::make (slider, { 100.0f, 10.0f }, juce::ModifierKeys(), 2));
    EXPECT_EQ (processor.plain ("gain"), 0.0f);
    EXPECT_EQ (slider.getValue(), 0.0);
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
}

TEST (ParameterAttachment, AParameterChangedOnTheMessageThreadShowsAtTheNextPoll)
{
    AttachmentProcessor processor;
    juce::ToggleButton button;
    QvButtonAttachment attachment (processor.state, "switch", button);
    juce::Slider unbound;
    // An id the state does not know must be harmless: this attachment is built, polled along with
    // the other one and destroyed.
    QvSliderAttachment missing (processor.state, "no such id", unbound);

    processor.parameter ("switch").setValueNotifyingHost (1.0f);
    // Even a change made on the message thread waits for the poll, so there is a single path by
    // which values reach a widget.
    EXPECT_FALSE (button.getToggleState());
    QvAttachmentPoller::pollNow();
    EXPECT_TRUE (button.getToggleState());
}

TEST (AttachmentLifetime, ThePollerRunsOnlyWhileAttachmentsExist)
{
    AttachmentProcessor processor;
    // The counts below hold only if the shared poller starts out empty, so a leftover attachment
    // stops the test here.
    ASSERT_EQ (QvAttachmentPoller::getNumAttachments(), 0) << "no attachment left over by another test";
    EXPECT_FALSE (QvAttachmentPoller::isRunning());

    {
        juce::Slider slider;
        QvSliderAttachment attachment (processor.state, "gain", slider);
        EXPECT_TRUE (QvAttachmentPoller::isRunning());
        EXPECT_EQ (QvAttachmentPoller::getAttachedParameters(),
                   std::vector<juce::RangedAudioParameter*> { &processor.parameter ("gain") });
    }

    // The last attachment's destructor stops the poller at once; no poll or message is needed in
    // between.
    EXPECT_FALSE (QvAttachmentPoller::isRunning());
    EXPECT_EQ (QvAttachmentPoller::getNumAttachments(), 0);
}

TEST (AttachmentLifetime, AWidgetThatRebuildsAttachmentsWhileShowingAValueIsSafe)
{
    AttachmentProcessor processor;
    // These widgets and the pointers below are declared before mode, whose callback refers to
    // them, so they outlive it.
    juce::Slider gain, amount;
    std::unique_ptr<QvSliderAttachment> gainAttachment, amountAttachment;
    std::unique_ptr<QvParameterAttachment> later;
    int shownModes = 0;

    // Showing a mode drops the other widgets' attachments and adds a new one, as a page rebuilt
    // on a mode change would, in the middle of the poll.
    QvParameterAttachment mode (processor.parameter ("mode"), [&] (float)
    {
        ++shownModes;
        gainAttachment.reset();
        amountAttachment.reset();
        // An attachment without a callback is allowed. It is created while the poller is working
        // through its attachments, so the poller has to cope with additions as well as removals.
        later = std::make_unique<QvParameterAttachment> (processor.parameter ("amount"), nullptr);
    });
    gainAttachment = std::make_unique<QvSliderAttachment> (processor.state, "gain", gain);
    amountAttachment = std::make_unique<QvSliderAttachment> (processor.state, "amount", amount);

    // All three parameters go to the bottom of their ranges, so the two attachments about to be
    // dropped have changes waiting too.
    for (auto id : { "mode", "gain", "amount" })
        setFromAnotherThread (processor.parameter (id), processor.parameter (id).convertFrom0to1 (0.0f));

    QvAttachmentPoller::pollNow();
    EXPECT_EQ (shownModes, 1);
    // mode itself and later; the two slider attachments are gone.
    EXPECT_EQ (QvAttachmentPoller::getNumAttachments(), 2);
    // The parameter now stands at -24, so a slider still at 0 proves that its attachment was not
    // used after being dropped.
    EXPECT_EQ (gain.getValue(), 0.0) << "the dropped attachment showed nothing more";

    // mode is still attached, so the poller must go on running.
    later.reset();
    EXPECT_TRUE (QvAttachmentPoller::isRunning());
}

//==============================================================================
/** The editor open on each page, and the host changing every parameter that has a widget inside
    the audio callback as JUCE's VST3 wrapper does: the audio thread does the same work as without
    an editor. JUCE's own attachments posted a message there for each change. */
TEST (EditorAutomation, OnEveryPageTheHostsChangesToBoundParametersAddNoHeapOperationOrLock)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    ASSERT_TRUE (rig.load (fixtures.writeSine ("automation", 220.0, 1.0, 48000.0, 1, 0.9f)));
    rig.setSlices ({ 0.0, 0.5 });
    rig.playSliceOnEveryStep (0);
    auto& processor = rig.processor();

    std::vector<juce::RangedAudioParameter*> bound;
    {
        qvtest::OpenedEditor editor (processor);
        // Opened once just to learn which parameters have widgets. The pointers stay valid after
        // the editor closes, because the processor owns the parameters.
        bound = QvAttachmentPoller::getAttachedParameters();
    }
    auto isBound = [&] (const char* id)
    {
        return std::find (bound.begin(), bound.end(), processor.getValueTreeState().getParameter (id)) != bound.end();
    };
    // Spot checks against a hollow test: with an empty or partial list, the automation below would
    // measure little or nothing.
    for (auto id : { "out_width", "out_gain", "out_lev", "out_limit", "out_fxbyp", "grv_adj1", "grv_adj16" })
        EXPECT_TRUE (isBound (id)) << id;

    // The automation runs before processBlock, outside the host's own counts: it is counted here.
    std::size_t block = 0, automationHeapOperations = 0, automationLocks = 0;
    rig.host().setBlockStart ([&]
    {
        const qvtest::AllocationCounter::Scope heap;
        const qvtest::LockCounter::Scope locks;
        // Alternating between two values makes each block a real change for the parameters;
        // repeating one value might be passed over as no change.
        const auto value = block++ % 2 == 0 ? 0.75f : 0.25f;

        for (auto* parameter : bound)
            parameter->setValueNotifyingHost (value);

        automationHeapOperations += heap.getNumHeapOperations();
        automationLocks += locks.getNumLocks();
    });

    auto measure = [&] (const std::function<void()>& between)
    {
        // Restarting the block number as well gives each measurement the same sequence of values,
        // so runs can be compared.
        block = automationHeapOperations = automationLocks = 0;
        auto counts = qvtest::countCallbacks (rig, between);
        counts.heapOperations += automationHeapOperations;
        counts.locks += automationLocks;
        return counts;
    };

    rig.playHead().setPlaying (true);
    rig.host().render (4096);
    // Two runs are thrown away, so that work done once on first use does not count in the
    // baseline.
    for (int warmUp = 0; warmUp < 2; ++warmUp)
        measure ([] {});
    const auto without = measure ([] {});
    // With an inactive lock counter, both sides of the later comparison would be zero and prove
    // nothing.
    ASSERT_TRUE (qvtest::LockCounter::isActive());
    EXPECT_EQ (without.heapOperations, 0u);

    qvtest::OpenedEditor editor (processor);
    auto& gainKnob = editor->getFooter().getOutputPage().getGainKnob();
    // Each tab is shown once and each of the three footer pages at least once, the output page
    // twice.
    const struct { int tab, footerPage; } pages[] = {
        { QvTrenzo_MainPanel::unitTab, QvTrenzo_FooterPanelMain::outputPage },
        { QvTrenzo_MainPanel::effectTab, QvTrenzo_FooterPanelMain::patternPage },
        { QvTrenzo_MainPanel::grooveTab, QvTrenzo_FooterPanelMain::midiPage },
        { QvTrenzo_MainPanel::tableTab, QvTrenzo_FooterPanelMain::outputPage },
    };

    for (const auto& page : pages)
    {
        SCOPED_TRACE (page.tab);
        editor->getMainPanel().getTabs().setCurrentTabIndex (page.tab);
        editor->getFooter().showPage (page.footerPage);

        // Polling and drawing between the callbacks makes the editor do its real work while the
        // audio side is counted.
        const auto with = measure ([&]
        {
            QvAttachmentPoller::pollNow();
            qvtest::ComponentSnapshot shot (*editor);
        });

        EXPECT_EQ (with.heapOperations, 0u);
        // Locks are held against the run without an editor, not against zero, because the
        // processor may take some of its own. Heap operations must be zero in both.
        EXPECT_EQ (with.locks, without.locks);
        // A last poll takes in the changes made after the previous one, so knob and parameter can
        // be compared.
        QvAttachmentPoller::pollNow();
        EXPECT_FLOAT_EQ ((float) gainKnob.getValue(), processor.getValueTreeState().getRawParameterValue ("out_gain")->load())
            << "the widgets still follow the host";
    }

    // The callback refers to locals declared after rig, which are destroyed before it, so it must
    // be removed while they still exist.
    rig.host().setBlockStart ({});
}
