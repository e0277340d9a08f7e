/*
 * Builds and lays out the strip's widgets, then routes their changes two ways. Knob values and box
 * choices travel through parameter attachments, which exist only after attach. The start and size
 * boxes also push the range to the unit panel, and the buttons call services looked up among the
 * parent components at the moment of use, so without such a parent those calls are skipped.
 * computeLayout works out the areas first; resized and paint then use them. The destructor undoes
 * the attachments, listeners and looks that the constructor and attach set up.
 */
#include "grid/SeqCtrlPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvUnitPanelServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "laf/QvLayout.h"

using QvLayout::part;

SeqCtrlPanel::SeqCtrlPanel()
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const auto dark = colours[QvColourPalette::controlBackground];

    addAndMakeVisible (directionSelector);

    struct BoxSetup
    {
        QvComboBox& box;
        const char* prefix;
        int items;
        const char* tooltip;
    };
    // The entries hold references to the boxes, so copying them into the list copies no component.
    for (const auto& b : { BoxSetup { rangeBoxes[0], "Strt ", qv::numSteps, "Start Pos  :  sets the start postion of the step sequencer" },
                           BoxSetup { rangeBoxes[1], "Size ", qv::numSteps, "Step Size  :  sets the step size of the step sequencer" },
                           BoxSetup { speedBox, "Spd /", 4, "Seq Speed  :  sets the running speed of the step sequencer" } })
    {
        // Ids start at 1 because juce::ComboBox keeps 0 for "nothing selected". "Strt 5" therefore
        // has id 5 but item index 4.
        for (int id = 1; id <= b.items; ++id)
            b.box.addItem (b.prefix + juce::String (id), id);
        addAndMakeVisible (b.box);
        b.box.setLookAndFeel (boxLook);
        b.box.setTooltip (b.tooltip);
        b.box.setEditableText (false);
        b.box.setJustificationType (juce::Justification::centred);
        b.box.setScrollWheelEnabled (true);
        b.box.setColour (juce::ComboBox::backgroundColourId, dark);
        b.box.setColour (juce::ComboBox::textColourId, light);
        b.box.setColour (juce::ComboBox::outlineColourId, light);
    }
    // Either box sends both values, since the unit panel takes the range as a pair. The speed box
    // needs no handler: its attachment alone carries its value.
    for (auto& box : rangeBoxes)
        box.onChange = [this] { pushActiveRange(); };

    for (auto* knob : { &grooveSlider, &accentSlider })
    {
        const auto groove = knob == &grooveSlider;
        addAndMakeVisible (knob);
        knob->setName (groove ? "Groove" : "Acc");
        knob->setTooltip (groove ? "Groove Amount  :  sets the groove amount (0 to 150%)"
                                 : "Accent Amount  :  sets the accent amount (0 to 100%)");
        knob->setLookAndFeel (knobLook);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        // The angles are radians clockwise from twelve o'clock. The sweep is 1.4 pi, or 252
        // degrees, centred on 2 pi, so the middle value points straight up; the last argument
        // stops the knob at its ends instead of letting it wrap.
        knob->setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
        knob->setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob->setRange (0.0, 1.0, 0.01);
        knob->setColour (juce::Slider::backgroundColourId, light);
        knob->setColour (juce::Slider::trackColourId, dark);
        knob->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff505050));
        knob->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff202020));
    }

    struct ButtonSetup
    {
        juce::TextButton& button;
        juce::LookAndFeel& look;
        bool toggles;
        juce::Colour on, off, textOn, textOff;
        const char* tooltip;
    };
    for (const auto& b : { ButtonSetup { monoButton, *monoLook, true, juce::Colour (0xff028989), dark, light.brighter (0.2f),
                                         dark.brighter (0.5f), "Mono Voice Mode  :  turn on this, trenzo becomes mono voice mode" },
                           ButtonSetup { arrangerButton, *toolLook, true, dark, light, juce::Colour (0xff7aaba3), dark,
                                         "Step Slice Arranger  :  opens the step slice arranger panel" },
                           ButtonSetup { toolsButton, *toolLook, false, juce::Colour (0xff629c92), light, juce::Colour (0xff202020), dark,
                                         "Rnd/SetAll/Rot/Dup Control Panel  :  opens the Rnd/SetAll/Rot/Dup panel" } })
    {
        addAndMakeVisible (b.button);
        b.button.setLookAndFeel (&b.look);
        // A toggling button flips before its listeners are called, so buttonClicked reads the new
        // state. The tools button doesn't toggle: each click is just a request to open the panel.
        b.button.setClickingTogglesState (b.toggles);
        b.button.setTooltip (b.tooltip);
        b.button.setColour (juce::TextButton::buttonOnColourId, b.on);
        b.button.setColour (juce::TextButton::buttonColourId, b.off);
        b.button.setColour (juce::TextButton::textColourOnId, b.textOn);
        b.button.setColour (juce::TextButton::textColourOffId, b.textOff);
        b.button.addListener (this);
    }

    // An opaque component must cover its whole area itself, which paint does with its fillAll.
    setOpaque (true);
}

SeqCtrlPanel::~SeqCtrlPanel()
{
    // The timer and the attachments go first, so neither can act on a widget while the rest is
    // taken down.
    stopTimer();
    sliderAttachments.clear();
    boxAttachments.clear();

    for (auto* b : std::initializer_list<juce::TextButton*> { &monoButton, &arrangerButton, &toolsButton })
    {
        b->removeListener (this);
        b->setLookAndFeel (nullptr);
    }
    // The looks are shared and may go away with their last user, so no widget may still point at
    // one by then.
    for (auto* c : std::initializer_list<juce::Component*> { &grooveSlider, &accentSlider, &rangeBoxes[0], &rangeBoxes[1], &speedBox })
        c->setLookAndFeel (nullptr);
}

//==============================================================================
void SeqCtrlPanel::computeLayout()
{
    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    const auto m = part (0.12f, h);
    // In a strip of 1000 by 100, m is 12: the title starts at (10, 12) and is 50 - 12 = 38 wide
    // and 100 - 24 = 76 high. The jmax calls keep a tiny strip from giving negative sizes.
    titleArea = { part (0.01f, w), m, juce::jmax (0, part (0.05f, w) - m), juce::jmax (0, h - 2 * m) };

    // One pixel off the selector's top.
    directionArea = { titleArea.getRight() + part (0.01f, w), titleArea.getY() + 1, part (0.15f, w),
                      juce::jmax (0, titleArea.getHeight() - 1) };
    const auto b = directionArea.getWidth();

    // From here on most widths and gaps are fractions of the direction selector's width, not of
    // the strip's, so changing that width moves everything up to Mono.
    const auto boxWidth = part (0.418f, b);
    const auto boxGap = juce::jmax (1, part (0.05f, b));
    startArea = directionArea.withX (directionArea.getRight() + juce::jmax (1, part (0.068f, b))).withWidth (boxWidth);
    sizeArea = startArea.withX (startArea.getRight() + boxGap);
    speedArea = sizeArea.withX (sizeArea.getRight() + boxGap);

    const auto inset = part (0.07f, directionArea.getHeight());
    // The knobs lose the inset at top and bottom, so they sit centred against the selector.
    grooveArea = { speedArea.getRight() + juce::jmax (1, part (0.072f, b)), directionArea.getY() + inset, part (0.089f, w),
                   juce::jmax (0, directionArea.getHeight() - 2 * inset) };
    const auto knobGap = juce::jmax (1, part (0.075f, b));
    // withX keeps the top, width and height, so both knobs have the same size; Mono is then cut to
    // 0.61 of a knob's width.
    accentArea = grooveArea.withX (grooveArea.getRight() + knobGap);
    monoArea = accentArea.withX (accentArea.getRight() + knobGap).withWidth (part (0.61f, accentArea.getWidth()));

    // The last part of the strip is split into two cells: at a width of 1000, split is 700, rest
    // 300 and half 150, giving 700 to 850 and 850 to 1000. The second cell is measured back from
    // the right edge, so rounding shows at the seam and not at that edge.
    const auto split = juce::jmin (w, part (0.7f, w));
    const auto rest = juce::jmax (0, w - part (0.7f, w));
    const auto half = part (0.5f, rest);
    toolCells.clearQuick();
    toolCells.add ({ split, 0, half, h });
    toolCells.add ({ split + rest - half, 0, half, h });

    separators.clear();
    // The lines run down the left edge of each cell over the full height; the strip's right edge
    // gets none.
    for (const auto x : { toolCells[0].getX(), toolCells[0].getRight() })
    {
        separators.startNewSubPath ((float) x, 0.0f);
        separators.lineTo ((float) x, (float) h);
    }
}

SeqCtrlPanel::Areas SeqCtrlPanel::getAreas() const
{
    // juce::Array returns a default element for an index it doesn't hold, so before the first
    // layout both cells come back as empty rectangles.
    return { titleArea, directionArea, startArea, sizeArea, speedArea, grooveArea, accentArea, monoArea,
             toolCells[0], toolCells[1] };
}

void SeqCtrlPanel::resized()
{
    computeLayout();

    directionSelector.setBounds (directionArea);
    rangeBoxes[0].setBounds (startArea);
    rangeBoxes[1].setBounds (sizeArea);
    speedBox.setBounds (speedArea);
    grooveSlider.setBounds (grooveArea);
    accentSlider.setBounds (accentArea);
    monoButton.setBounds (monoArea);

    // Children paint over the strip, so each button gives up a pixel on both sides for the
    // separators. A 1.7 pixel line at x = 700 covers 699.15 to 700.85, and the button starts at
    // 701.
    auto narrowed = [] (juce::Rectangle<int> cell) { return cell.withX (cell.getX() + 1).withWidth (juce::jmax (0, cell.getWidth() - 2)); };
    arrangerButton.setBounds (narrowed (toolCells[0]));
    toolsButton.setBounds (narrowed (toolCells[1]));
}

void SeqCtrlPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    g.fillAll (colours[QvColourPalette::light]);

    g.setColour (colours[QvColourPalette::controlBackground]);
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::bold).withPointHeight (0.36f * (float) titleArea.getHeight()));
    // Both words share this rectangle, one at its top and one at its bottom. Trimming the top
    // lowers "SEQ" a little and leaves "Control" where it is.
    const auto textArea = titleArea.withTrimmedTop (part (0.02f, titleArea.getHeight()));
    g.drawFittedText ("SEQ", textArea, juce::Justification::centredTop, 1, 0.5f);
    g.drawFittedText ("Control", textArea, juce::Justification::centredBottom, 1, 0.5f);

    g.setColour (colours[QvColourPalette::controlBackground].brighter (0.1f));
    g.strokePath (separators, juce::PathStrokeType (1.7f));
}

//==============================================================================
void SeqCtrlPanel::attach (juce::AudioProcessorValueTreeState& state)
{
    directionSelector.attach (state);

    // Old attachments are deleted before new ones are made, so a second attach doesn't leave two
    // bound to one widget.
    sliderAttachments.clear();
    sliderAttachments.add (new QvSliderAttachment (state, "groove_amt", grooveSlider));
    sliderAttachments.add (new QvSliderAttachment (state, "acc_amt", accentSlider));

    // Start before size: each selects its item at once, and the rows follow every selection.
    boxAttachments.clear();
    boxAttachments.add (new QvComboBoxAttachment (state, "seq_strt", rangeBoxes[0]));
    boxAttachments.add (new QvComboBoxAttachment (state, "seq_size", rangeBoxes[1]));
    boxAttachments.add (new QvComboBoxAttachment (state, "seq_spd", speedBox));

    refreshMonoButton (state);
    attached = true;
    // Calling attach again within the delay restarts the wait, so the engine is updated once.
    startTimer (monoSyncDelayMs);
}

void SeqCtrlPanel::refreshMonoButton (juce::AudioProcessorValueTreeState& state)
{
    // Without a uistate child the tree is invalid and getProperty returns the default 0.0, so Mono
    // is off. Staying silent keeps this from coming back through buttonClicked as if the user had
    // clicked.
    const auto on = (double) state.state.getChildWithName ("uistate").getProperty ("monomode", 0.0) > 0.0;
    monoButton.setToggleState (on, juce::dontSendNotification);
}

void SeqCtrlPanel::timerCallback()
{
    // Stopping at once makes the timer a one-shot. If no editor or processor is found, nothing is
    // tried again until the next attach.
    stopTimer();

    // Only the engine's flag: the stored value is the state's own, so the preset stays unmarked.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
            processor->applyStoredMonoMode();
}

void SeqCtrlPanel::pushActiveRange()
{
    // Both values are zero-based item indices, not the numbers shown: "Strt 5" with "Size 8" is
    // sent as (4, 7). A box with no selection gives -1.
    if (auto* unit = findParentComponentOfClass<QvUnitPanelServices>())
        unit->setActiveRange (rangeBoxes[0].getSelectedItemIndex(), rangeBoxes[1].getSelectedItemIndex());
}

void SeqCtrlPanel::buttonClicked (juce::Button* button)
{
    // Mono goes to the editor, the other two buttons to the unit panel, so it's handled before the
    // unit is looked up and works without one.
    if (button == &monoButton)
    {
        if (auto* editor = findParentComponentOfClass<QvEditorServices>())
            editor->setMonoMode (monoButton.getToggleState());
        return;
    }

    auto* unit = findParentComponentOfClass<QvUnitPanelServices>();
    if (unit == nullptr)
        return;

    if (button == &arrangerButton)
        unit->showArranger (arrangerButton.getToggleState());
    else if (button == &toolsButton)
        unit->openPatternTools();
}
