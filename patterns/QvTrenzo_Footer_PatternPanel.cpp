/*
 * Sets up, arranges and draws the pattern page, whose widgets are bound to parameters through
 * attachments. Two separate settings act on a step box: the section decides whether it is visible,
 * and start and size decide its alpha, so neither update undoes the other. computeLayout() works
 * out the rectangles, resized() hands them to child components, and paint() draws the grid from
 * the same gridCells, so boxes, headers and lines stay aligned.
 */
#include "patterns/QvTrenzo_Footer_PatternPanel.h"

#include "core/QvHostTypeSeam.h"
#include "core/QvMidiTrigHostTable.h"
#include "laf/QvLayout.h"

using QvLayout::part;

namespace
{
/** A rectangle from its edges, never with a negative size. */
juce::Rectangle<int> patternPageEdges (int left, int top, int right, int bottom)
{
    // An inverted pair of edges collapses to zero size at its left or top edge: left 50 and right
    // 40 give x 50 and width 0.
    return { left, top, juce::jmax (0, right - left), juce::jmax (0, bottom - top) };
}
} // namespace

QvTrenzo_Footer_PatternPanel::QvTrenzo_Footer_PatternPanel (juce::AudioProcessorValueTreeState& state,
                                                            juce::Value chainerPosition)
    : snapshotPanel (state), stepLed (chainerPosition)
{
    const auto& colours = *palette;
    const auto light = colours[QvColourPalette::light];
    const auto grey = colours[QvColourPalette::panelGrey];
    const auto control = colours[QvColourPalette::controlBackground];

    addAndMakeVisible (snapshotPanel);
    addAndMakeVisible (sectionPanel);
    addAndMakeVisible (chainerLabel);

    chainerLabel.setText ("CHAINER", juce::dontSendNotification);
    chainerLabel.setEditable (false);
    chainerLabel.setLookAndFeel (&sectionLook.get());
    chainerLabel.setOpaque (true);
    chainerLabel.setColour (juce::Label::backgroundColourId, grey);
    chainerLabel.setColour (juce::Label::textColourId, light);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("Power");
    powerButton.setLookAndFeel (&powerLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Pattern Chainer On/Off  :  toggles the pattern chainer on/off");
    powerButton.setColour (juce::TextButton::buttonColourId, grey);
    powerButton.setColour (juce::TextButton::buttonOnColourId, grey);
    powerButton.setColour (juce::TextButton::textColourOffId, control.darker (0.3f));
    powerButton.setColour (juce::TextButton::textColourOnId, light);
    powerButton.onClick = [this] { powerChanged(); };

    addAndMakeVisible (syncToggle);
    syncToggle.setButtonText ("SyncToHostPos");
    syncToggle.setLookAndFeel (&tickLook.get());
    syncToggle.setTooltip ("Sync to Host On/Off  :  if this is active, pattern chainer will sync to host song position");
    for (auto id : { juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId, juce::ToggleButton::tickDisabledColourId })
        syncToggle.setColour (id, juce::Colour (0xffeae8d3));

    // The table holds references, so the loop below styles the member boxes themselves, each with
    // its own tooltip.
    const struct
    {
        QvComboBox& box;
        const char* tooltip;
    } settings[] = { { incCombo, "Chainer Step Inc Factor  :  " },
                     { startCombo, "Start Position  :  set the start pos of pattern chainer" },
                     { sizeCombo, "Step Size  :  set the step size of pattern chainer" } };

    // Ids start at 1 because a juce::ComboBox keeps id 0 for no selection.
    incCombo.addItemList ({ "Every 16 step", "Every 8 step", "Every 4 step" }, 1);
    // Ids and labels count from 1 while the selected index counts from 0, so "Strt 5" and "Size 5"
    // both have index 4. updateChainWindow() works with the indices.
    for (int k = 1; k <= numChainerSteps; ++k)
    {
        startCombo.addItem ("Strt " + juce::String (k), k);
        sizeCombo.addItem ("Size " + juce::String (k), k);
    }

    for (const auto& s : settings)
    {
        addAndMakeVisible (s.box);
        s.box.setLookAndFeel (&startSizeLook.get());
        s.box.setTooltip (s.tooltip);
        s.box.setEditableText (false);
        s.box.setJustificationType (juce::Justification::centred);
        s.box.setScrollWheelEnabled (true);
        s.box.setOpaque (true);
        s.box.setColour (juce::ComboBox::backgroundColourId, control);
        s.box.setColour (juce::ComboBox::outlineColourId, control);
        s.box.setColour (juce::ComboBox::textColourId, light);
    }
    startCombo.onChange = [this] { updateChainWindow(); };
    sizeCombo.onChange = [this] { updateChainWindow(); };

    for (auto& box : stepCombos)
    {
        addAndMakeVisible (box);
        for (int k = 1; k <= PatternButtonPanel::numButtons; ++k)
            box.addItem (juce::String (k), k);
        box.setLookAndFeel (&stepMenuLook.get());
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centred);
        box.setScrollWheelEnabled (true);
        box.setColour (juce::ComboBox::backgroundColourId, grey);
        box.setColour (juce::ComboBox::textColourId, light.brighter (0.1f));
        box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    }

    // The handlers are in place before the attachments, so the first values already run them.
    buttonAttachments.add (new QvButtonAttachment (state, "ptrn_chn_onoff", powerButton));
    buttonAttachments.add (new QvButtonAttachment (state, "ptrn_chn_sync", syncToggle));
    comboAttachments.add (new QvComboBoxAttachment (state, "ptrn_chn_inc", incCombo));
    comboAttachments.add (new QvComboBoxAttachment (state, "ptrn_chn_strt", startCombo));
    comboAttachments.add (new QvComboBoxAttachment (state, "ptrn_chn_size", sizeCombo));
    // Parameter ids count from 1: stepCombos[0] is bound to ptrn_chn_stpsnap1 and stepCombos[63]
    // to ptrn_chn_stpsnap64.
    for (int i = 0; i < numChainerSteps; ++i)
        comboAttachments.add (new QvComboBoxAttachment (state, "ptrn_chn_stpsnap" + juce::String (i + 1), stepCombos[(size_t) i]));
    sectionPanel.attachToState (state);

    // Shown whatever Power holds; from here on it follows Power.
    addAndMakeVisible (stepLed);

    addAndMakeVisible (midiButton);
    midiButton.setButtonText ("Midi");
    midiButton.setLookAndFeel (&midiLook.get());
    midiButton.setClickingTogglesState (true);
    midiButton.setTooltip ("If active, you can select the patterns with midi note inputs");
    midiButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffdddddd));
    midiButton.setColour (juce::TextButton::buttonColourId, grey);
    midiButton.setColour (juce::TextButton::textColourOffId, grey.darker (0.85f));
    midiButton.setColour (juce::TextButton::textColourOnId, light);
    midiButton.setOpaque (true);
    buttonAttachments.add (new QvButtonAttachment (state, "ptrn_snapmidi", midiButton));
    // Set after the attachment, so it serves later changes. The starting visibility is set below,
    // once addAndMakeVisible() has shown the label.
    midiButton.onClick = [this] { midiLabel.setVisible (midiButton.getToggleState()); };

    addAndMakeVisible (midiLabel);
    midiLabel.setText (midiNoteRangeText (QvHostTypeSeam::current().getHostType()), juce::dontSendNotification);
    midiLabel.setLookAndFeel (&nameLook.get());
    midiLabel.setJustificationType (juce::Justification::centredLeft);
    midiLabel.setColour (juce::Label::backgroundColourId, grey);
    midiLabel.setColour (juce::Label::textColourId, light);
    midiLabel.setOpaque (true);
    midiLabel.setVisible (midiButton.getToggleState());

    updateSectionCombos();
    setOpaque (true);
}

QvTrenzo_Footer_PatternPanel::~QvTrenzo_Footer_PatternPanel()
{
    cancelPendingUpdate();
    // Attachments tie the widgets to the state, so they go first, while both still exist.
    comboAttachments.clear();
    buttonAttachments.clear();

    for (auto* c : std::initializer_list<juce::Component*> { &chainerLabel, &powerButton, &syncToggle, &incCombo,
                                                            &startCombo, &sizeCombo, &midiButton, &midiLabel })
        c->setLookAndFeel (nullptr);
    for (auto& box : stepCombos)
        box.setLookAndFeel (nullptr);
}

juce::String QvTrenzo_Footer_PatternPanel::midiNoteRangeText (juce::PluginHostType::HostType host)
{
    // The notes are always 24 to 47; only their names follow the host.
    const auto octave = QvMidiTrigHostTable::forHost (host).octave - 2;
    // Notes 24 to 47 fill two octaves, so the second name lies one octave up: a table octave of 5
    // gives "C3~B4".
    return "Pattern select with midi notes C" + juce::String (octave) + "~B" + juce::String (octave + 1);
}

juce::String QvTrenzo_Footer_PatternPanel::getHeaderText (int column) const
{
    // Columns and sections count from 0, step numbers from 1: section 2, column 5 gives 16 * 2 + 5
    // + 1 = 38.
    return juce::String (16 * sectionPanel.getCurrentSection() + column + 1);
}

//==============================================================================
void QvTrenzo_Footer_PatternPanel::updateChainWindow()
{
    // Both are item indices, so `last` is the size minus one. "Strt 62" with "Size 5" gives start
    // 61 and last 4, lighting indices 61, 62, 63, 0 and 1. With no size selected `last` is -1 and
    // no box is lit; with no start selected the double modulo turns -1 into 63, never a negative
    // index.
    const auto start = startCombo.getSelectedItemIndex();
    const auto last = sizeCombo.getSelectedItemIndex();

    // Dimming all boxes first keeps steps that left the window from staying bright. Hidden
    // sections are included, so they are already right when shown.
    for (auto& box : stepCombos)
        box.setAlpha (0.1f);

    // The window wraps from step 64 to step 1.
    for (int i = 0; i <= last; ++i)
        stepCombos[(size_t) (((start + i) % numChainerSteps + numChainerSteps) % numChainerSteps)].setAlpha (1.0f);

    repaint();
}

void QvTrenzo_Footer_PatternPanel::powerChanged()
{
    const auto on = powerButton.getToggleState();
    stepLed.setVisible (on);
    // The old position is dropped whether Power goes on or off. The update is queued after that
    // and runs later, not inside this call.
    stepLed.forgetPosition();
    if (on)
        stepLed.triggerAsyncUpdate();
}

void QvTrenzo_Footer_PatternPanel::updateSectionCombos()
{
    // Integer division gives the section of a step: indices 16 to 31 give 1.
    const auto section = sectionPanel.getCurrentSection();
    for (int i = 0; i < numChainerSteps; ++i)
        stepCombos[(size_t) i].setVisible (i / 16 == section);
}

void QvTrenzo_Footer_PatternPanel::showSection (int section)
{
    // `section` reaches the light only; the boxes and, through getHeaderText(), the headers ask
    // sectionPanel. That panel must already be on this section when this is called, or the light
    // and the boxes would differ.
    stepLed.setSection (section);
    updateSectionCombos();
    repaint();
}

//==============================================================================
void QvTrenzo_Footer_PatternPanel::computeLayout()
{
    // Unchanged bounds keep the stored rectangles.
    if (getLocalBounds() == layoutBounds)
        return;

    storeLayoutBounds();
    const auto w = getWidth(), h = getHeight();

    // The snapshot buttons, with the MIDI row over their top.
    auto a = patternPageEdges (part (0.007f, w), part (0.065f, h), part (0.27f, w) - part (0.065f, h), part (0.965f, h));
    const auto t = part (0.31f, a.getHeight());
    a.removeFromTop (t);
    snapshotArea = a;

    midiRow = juce::Rectangle<int> (a.getX(), part (0.038f, h), a.getWidth(), t).reduced (2);
    auto buttonPart = midiRow;
    const auto labelPart = buttonPart.removeFromRight (part (0.83f, midiRow.getWidth()));
    // The button and the label get their bounds here, not in resized(), so they move only when the
    // layout is worked out again.
    midiButton.setBounds (buttonPart.reduced (part (0.1f, buttonPart.getWidth()), 0));
    midiLabel.setBounds (labelPart.withTrimmedRight (part (0.2f, labelPart.getWidth())));

    // Chainer header: label and Power over SyncToHostPos.
    auto c = patternPageEdges (a.getRight() + part (0.028f, a.getWidth()), part (0.1f, h),
                               a.getRight() + part (0.028f, a.getWidth()) + part (0.098f, w), part (0.45f, h));
    // Must come before the cut below: syncToggle spans the full width of `c`, and
    // removeFromRight() narrows `c` to the label's part.
    syncArea = patternPageEdges (c.getX(), c.getBottom() + juce::jmax (1, part (0.25f, c.getHeight())), c.getRight(), part (0.94f, h));
    const auto p = part (0.37f, c.getWidth());
    powerArea = c.removeFromRight (p).withTrimmedLeft (part (0.15f, p));
    chainerLabelArea = c;

    // Step increment on top, start and size below it.
    comboAreas.clearQuick();
    // b1 is the height between two equal margins. A combo row takes about 0.45 of it, and lowerTop
    // sets the second row flush with the bottom of the band, which leaves about 0.1 between the
    // rows.
    const auto b1 = h - 2 * part (0.13f, h);
    const auto bandTop = part (0.13f, h);
    const juce::Rectangle<int> f (powerArea.getRight() + juce::jmax (1, part (0.15f, chainerLabelArea.getWidth())), bandTop,
                                  part (0.115f, w), juce::jmax (0, b1 - part (0.55f, b1)));
    const auto halfWidth = part (0.48f, f.getWidth());
    const auto lowerTop = bandTop + b1 - f.getHeight();
    // resized() reads these by position: increment, start, size.
    comboAreas.add (f);
    comboAreas.add ({ f.getX(), lowerTop, halfWidth, f.getHeight() });
    comboAreas.add ({ f.getRight() - halfWidth, lowerTop, halfWidth, f.getHeight() });

    // The grid of 16 headers over 16 step boxes.
    const auto gridRight = part (0.948f, w);
    const auto b2 = juce::jmax (0, h - 2 * part (0.17f, h));
    const auto y2 = part (0.17f, h);
    const auto left = juce::jmin (gridRight, f.getRight() + juce::jmax (1, part (0.012f, w)));
    // 0.0625 is 1/16. Cells are whole pixels, so 16 of them need not end exactly at gridRight:
    // cells of 31 in a span of 500 end at 496. The light and the section buttons therefore take
    // their edge from gridEnd below.
    const auto cell = part (0.0625f, gridRight - left);
    const auto headerHeight = b2 - part (0.63f, b2);

    gridCells.clearQuick();
    gridOutline.clear();
    // The order matters: indices 0 to 15 are the headers that paint() fills, 16 to 31 the box
    // cells that resized() uses.
    for (int k = 0; k < 16; ++k)
        gridCells.add ({ left + k * cell, y2, cell, headerHeight });
    for (int k = 0; k < 16; ++k)
        gridCells.add ({ left + k * cell, y2 + headerHeight, cell, b2 - headerHeight });
    for (const auto& r : gridCells)
        gridOutline.addRectangle (r);

    const auto gridEnd = left + 16 * cell;
    ledArea = patternPageEdges (left, 2, gridEnd, y2 - 1);
    // The left edge is held at or below the right edge at 0.991 of the width, so a narrow page
    // gives an empty area, not an inverted one.
    sectionArea = patternPageEdges (juce::jmin (part (0.991f, w), gridEnd + juce::jmax (1, part (0.02f, gridRight - left))),
                                    part (0.07f, h), part (0.991f, w), part (0.07f, h) + juce::jmax (0, h - 2 * part (0.07f, h)));
}

void QvTrenzo_Footer_PatternPanel::resized()
{
    computeLayout();

    snapshotPanel.setBounds (snapshotArea);
    powerButton.setBounds (powerArea);
    incCombo.setBounds (comboAreas[0]);
    startCombo.setBounds (comboAreas[1]);
    sizeCombo.setBounds (comboAreas[2]);
    for (int i = 0; i < numChainerSteps; ++i)
    {
        // The four sections share one row of cells: index 37 goes to cell 16 + 5 = 21, as do 5, 21
        // and 53. They don't cover each other because one section is visible at a time. The pixel
        // left free on each side keeps the vertical grid lines in view.
        const auto& r = gridCells[16 + i % 16];
        stepCombos[(size_t) i].setBounds (r.getX() + 1, r.getY(), juce::jmax (0, r.getWidth() - 2), r.getHeight());
    }
    sectionPanel.setBounds (sectionArea);
    syncToggle.setBounds (syncArea);
    stepLed.setBounds (ledArea);
    chainerLabel.setBounds (chainerLabelArea);
}

void QvTrenzo_Footer_PatternPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    // The page is marked opaque, so it has to cover its whole area itself.
    g.fillAll (colours[QvColourPalette::panelGrey]);

    g.setColour (colours[QvColourPalette::light].darker (0.15f));
    g.strokePath (gridOutline, juce::PathStrokeType (1.0f));
    for (int k = 0; k < 16; ++k)
        g.fillRect (gridCells[k]);

    g.setColour (colours[QvColourPalette::controlBackground]);
    // withPointHeight() replaces the 10.0f, so the digits scale with the header height. Text too
    // wide for its cell is squeezed to no less than half its width.
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.75f * (float) gridCells[0].getHeight()));
    for (int k = 0; k < 16; ++k)
        g.drawFittedText (getHeaderText (k), gridCells[k], juce::Justification::centred, 1, 0.5f);
}
