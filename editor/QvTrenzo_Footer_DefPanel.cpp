/*
 * Sets up the output controls once in the constructor, then positions them whenever the panel is
 * resized. The three knobs and two switches reach the processor through parameter attachments. The
 * lock and the slice-index option have no parameter: their click handlers look up the enclosing
 * editor and write straight to processor fields. resized() calls computeLayout(), which fills the
 * public rectangles from the panel's width and height, and then hands those rectangles to the
 * components. The destructor undoes the attachments and look-and-feel pointers before the members
 * go.
 */
#include "editor/QvTrenzo_Footer_DefPanel.h"

#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

// Pulls any value strictly between 0.95 and 1.05 to exactly 1.0, so 0.97 becomes 1.0 while 0.9 and
// 1.1 pass through unchanged. JUCE calls this for values that come from user gestures, not for
// setValue(), so a value loaded from a parameter close to the centre is kept as it is. The drag
// mode makes no difference.
double QvTrenzo_Footer_DefPanel::SnapSlider_Center::snapValue (double attemptedValue, DragMode)
{
    return attemptedValue > 0.95 && attemptedValue < 1.05 ? 1.0 : attemptedValue;
}

QvTrenzo_Footer_DefPanel::QvTrenzo_Footer_DefPanel (juce::AudioProcessorValueTreeState& state, QvMeterFeed& leftMeter,
                                                    QvMeterFeed& rightMeter, bool sliceIndexOption)
    : meterUnit (leftMeter, rightMeter)
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const auto grey = colours[QvColourPalette::panelGrey];
    const auto control = colours[QvColourPalette::controlBackground];

    // The label keeps only a pointer to the look passed in, which is why the destructor has to
    // clear it.
    auto setUpLabel = [&] (juce::Label& label, const juce::String& text, juce::LookAndFeel& look)
    {
        addAndMakeVisible (label);
        label.setText (text, juce::dontSendNotification);
        label.setLookAndFeel (&look);
        label.setEditable (false, false, false);
        label.setOpaque (true);
        label.setColour (juce::Label::backgroundColourId, grey);
        label.setColour (juce::Label::textColourId, light);
    };

    // Captions are matched to knobs by index alone: 0 is width, 1 gain and 2 level.
    // computeLayout() and resized() use the same order, so a reordering has to be made in all of
    // them.
    for (int i = 0; i < 3; ++i)
        setUpLabel (nameLabels[(size_t) i], knobCaptions[i], nameLook.get());
    setUpLabel (sectionLabel, "OUTPUT", sectionLook.get());

    struct KnobSetup { juce::Slider& knob; const char* name; const char* tooltip; };
    const KnobSetup knobs[] = {
        { widthKnob, "width", "Width  :  controls the stereo width of the main output" },
        { gainKnob, "gain", "Gain  :  sets the gain level of the main output " },
        { levelKnob, "level", "Level  :  sets the main output level" }
    };

    for (const auto& k : knobs)
    {
        addAndMakeVisible (k.knob);
        k.knob.setName (k.name);
        k.knob.setTooltip (k.tooltip);
        k.knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        k.knob.setLookAndFeel (&knobLook.get());
        k.knob.setSliderStyle (juce::Slider::LinearHorizontal);
        k.knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        k.knob.setColour (juce::Slider::backgroundColourId, control.darker (0.3f));
        k.knob.setColour (juce::Slider::rotarySliderOutlineColourId, control);
        for (auto id : { juce::Slider::trackColourId, juce::Slider::thumbColourId, juce::Slider::textBoxTextColourId })
            k.knob.setColour (id, light);
    }

    struct SwitchSetup { juce::TextButton& button; const char* text; const char* tooltip; };
    const SwitchSetup switches[] = {
        { limiterButton, "Limiter", "Limiter :  toggles the limiter on/off state" },
        { bypassButton, "FX BYP", "FX Chain Bypass Button :  turn on this button, entire fx chain will be bypassed" }
    };

    for (const auto& s : switches)
    {
        addAndMakeVisible (s.button);
        s.button.setButtonText (s.text);
        s.button.setLookAndFeel (&switchLook.get());
        s.button.setOpaque (true);
        // A click flips the toggle state by itself, so the on and off colours below follow it
        // without a click handler.
        s.button.setClickingTogglesState (true);
        s.button.setTooltip (s.tooltip);
        s.button.setColour (juce::TextButton::buttonOnColourId, grey);
        s.button.setColour (juce::TextButton::buttonColourId, grey);
        s.button.setColour (juce::TextButton::textColourOffId, control.darker (0.3f));
        s.button.setColour (juce::TextButton::textColourOnId, light);
    }

    addAndMakeVisible (lockButton);
    lockButton.setButtonText ("Lock");
    lockButton.setLookAndFeel (&lockLook.get());
    lockButton.setClickingTogglesState (true);
    lockButton.setTooltip ("Lock Button  :  if this is active, out parameters(width, gain, level, limiter, fx byp) "
                           "will ignore preset change");
    lockButton.setColour (juce::TextButton::buttonOnColourId, light);
    lockButton.setColour (juce::TextButton::buttonColourId, control);
    lockButton.setColour (juce::TextButton::textColourOffId, control.darker (0.3f));
    lockButton.setColour (juce::TextButton::textColourOnId, light);
    lockButton.onClick = [this] { lockClicked(); };

    addAndMakeVisible (sliceIndexButton);
    sliceIndexButton.setLookAndFeel (&tickLook.get());
    sliceIndexButton.setButtonText ("Slice Point Add/Del > Step Slice Index");
    for (auto id : { juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId,
                     juce::ToggleButton::tickDisabledColourId })
        sliceIndexButton.setColour (id, light);
    sliceIndexButton.setTooltip ("Add/Del Slice Point > Step Slice Index On/Off  :  if this is active, when slice point "
                                 "is added/deleted, step slice index will be changed along with it");
    // The stored option is shown without a notification and before onClick is set, so opening the
    // panel never counts as a click and does not save the settings.
    sliceIndexButton.setToggleState (sliceIndexOption, juce::dontSendNotification);
    sliceIndexButton.onClick = [this] { sliceIndexClicked(); };

    // An id that the state does not know is skipped: the control stays visible and movable but
    // drives no parameter.
    auto attachSlider = [&] (const char* id, juce::Slider& knob)
    {
        if (state.getParameter (id) != nullptr)
            sliderAttachments.push_back (std::make_unique<QvSliderAttachment> (state, id, knob));
    };
    auto attachButton = [&] (const char* id, juce::Button& button)
    {
        if (state.getParameter (id) != nullptr)
            buttonAttachments.push_back (std::make_unique<QvButtonAttachment> (state, id, button));
    };

    attachSlider ("out_width", widthKnob);
    attachSlider ("out_gain", gainKnob);
    attachSlider ("out_lev", levelKnob);
    attachButton ("out_limit", limiterButton);
    attachButton ("out_fxbyp", bypassButton);

    addAndMakeVisible (meterUnit);
    // Declaring the panel opaque tells JUCE not to draw what lies behind it, so paint() has to
    // cover the whole area.
    setOpaque (true);
}

QvTrenzo_Footer_DefPanel::~QvTrenzo_Footer_DefPanel()
{
    // The attachments were built on references to the controls, so they are dropped while those
    // controls still exist.
    buttonAttachments.clear();
    sliderAttachments.clear();

    // Each component given a look in the constructor is listed here. One added there needs an
    // entry here too, so that no component is left pointing at a look that it does not own.
    for (auto* c : std::initializer_list<juce::Component*> { &sectionLabel, &nameLabels[0], &nameLabels[1], &nameLabels[2],
                                                            &widthKnob, &gainKnob, &levelKnob, &limiterButton,
                                                            &bypassButton, &lockButton, &sliceIndexButton })
        c->setLookAndFeel (nullptr);
}

// The click has already flipped the button, so the toggle state read here is the new one. The
// editor is looked up at click time because the panel has no parent yet during construction;
// without an editor above it, the click changes only the button.
void QvTrenzo_Footer_DefPanel::lockClicked()
{
    if (auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>())
        editor->getProcessor()->outlock = lockButton.getToggleState();
}

void QvTrenzo_Footer_DefPanel::sliceIndexClicked()
{
    auto* editor = findParentComponentOfClass<QvtrenzoAudioProcessorEditor>();

    if (editor == nullptr)
        return;

    auto& processor = *editor->getProcessor();
    const auto on = sliceIndexButton.getToggleState();

    // Settings are saved only when the option really differs from the processor's, so a click that
    // brings no change causes no write.
    if (processor.sliceAddDelToIndex != on)
    {
        processor.sliceAddDelToIndex = on;
        processor.saveSettings();
    }
}

void QvTrenzo_Footer_DefPanel::computeLayout()
{
    // Unchanged bounds leave the rectangles from the last pass valid, so the work is skipped. A
    // change to the proportions shows only after a real change of size.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();

    const auto w = getWidth();
    const auto h = getHeight();

    // Heights are worked out as bottom minus top and held at zero or more for tiny panels. With a
    // height of 100 the section label runs from about 10 to 49, and the lock starts some 12 pixels
    // below it and ends near 90.
    const auto labelTop = part (0.1f, h);
    sectionArea = { part (0.29f, w), labelTop, part (0.085f, w), juce::jmax (0, part (0.49f, h) - labelTop) };

    const auto lockTop = sectionArea.getBottom() + juce::jmax (1, part (0.325f, sectionArea.getHeight()));
    lockArea = { sectionArea.getX(), lockTop, sectionArea.getWidth(), juce::jmax (0, part (0.9f, h) - lockTop) };

    // With a height of 100, h8 is about 8 and m about 84, so the knobs start near 44 and end at
    // 92, leaving h8 free below. The captions run from 8 to one pixel above the knobs.
    const auto h8 = part (0.08f, h);
    const auto m = h - 2 * h8;
    const auto knobTop = part (0.53f, m);
    const auto knobHeight = juce::jmax (0, h8 + m - knobTop);
    const auto knobWidth = part (0.11f, w);

    // The array is refilled by appending, so without this a second layout would leave the old
    // areas at the indices that resized() reads.
    nameAreas.clearQuick();
    auto x = sectionArea.getRight() + juce::jmax (1, part (0.019f, w));

    // Each knob starts from the right edge of the one before. With a width of 1000 the section
    // label ends near 375, and the knobs start at about 394, 524 and 654, each 110 wide.
    for (size_t i = 0; i < knobAreas.size(); ++i)
    {
        if (i > 0)
            x = knobAreas[i - 1].getRight() + part (0.02f, w);

        knobAreas[i] = { x, knobTop, knobWidth, knobHeight };
        nameAreas.add ({ x, h8, knobWidth, juce::jmax (0, knobTop - 1 - h8) });
    }

    const auto switchTop = part (0.13f, h);
    juce::Rectangle<int> switchColumn (nameAreas.getReference (2).getRight() + part (0.033f, w), switchTop,
                                       part (0.095f, w), juce::jmax (0, h - 2 * switchTop));
    switchColumn.removeFromTop (part (0.01f, h));
    // Each switch takes about 45 percent of the column, one aligned to its top and the other to
    // its bottom, which leaves roughly a tenth between them.
    const auto switchHeight = part (0.45f, switchColumn.getHeight());
    switchAreas.clearQuick();
    switchAreas.add (switchColumn.withHeight (switchHeight));
    switchAreas.add (switchColumn.withTrimmedTop (switchColumn.getHeight() - switchHeight));

    const auto meterWidth = part (0.06f, w);
    const auto meterMargin = part (0.09f, h);
    // Placed from the right edge, unlike the columns before it: with a width of 1000 it covers
    // about 915 to 975. The extra pixel at the top is taken off the height, so the bottom margin
    // stays equal to meterMargin.
    meterArea = { w - juce::jmax (2, part (0.025f, w)) - meterWidth, meterMargin + 1, meterWidth,
                  juce::jmax (0, h - 2 * meterMargin - 1) };

    sliceIndexArea = { part (0.005f, w), part (0.61f, h), part (0.24f, w), part (0.29f, h) };
}

void QvTrenzo_Footer_DefPanel::resized()
{
    // Has to come first, since the arrays indexed below are empty until the first layout has run.
    computeLayout();

    sectionLabel.setBounds (sectionArea);
    lockButton.setBounds (lockArea);
    widthKnob.setBounds (knobAreas[0]);
    gainKnob.setBounds (knobAreas[1]);
    levelKnob.setBounds (knobAreas[2]);
    for (int i = 0; i < 3; ++i)
        nameLabels[(size_t) i].setBounds (nameAreas[i]);
    limiterButton.setBounds (switchAreas[0]);
    bypassButton.setBounds (switchAreas[1]);
    meterUnit.setBounds (meterArea);
    sliceIndexButton.setBounds (sliceIndexArea);
}

void QvTrenzo_Footer_DefPanel::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::panelGrey]);
}
