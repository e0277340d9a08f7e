/*
 * Lays out one grid row as a label, an optional button and its step widgets, and spreads an edit
 * made with shift held from one step to others. Wired sliders queue the deltas of a user's drag,
 * while discreteStepChanged() notes the changed step; both start the same timer. Its callback adds
 * the queued deltas or copies the button state, depending on the variant given to setUpRow(). The
 * widgets come from getStepWidget(), and resized() computes the areas before it places them.
 */
#include "grid/QvGridCompBase.h"

#include "grid/QvTrenzo_GridSeqMain.h"
#include "laf/QvLayout.h"

using QvLayout::part;

QvGridCompBase::QvGridCompBase()
{
    rowLabel.setLookAndFeel (&labelLook.get());
}

QvGridCompBase::~QvGridCompBase()
{
    // A shift edit still waiting for its delay is dropped with the row.
    stopTimer (shiftTimerId);
    // The label must let go of the look before the row's hold on it ends.
    rowLabel.setLookAndFeel (nullptr);
}

void QvGridCompBase::setUpRow (const juce::String& key, const juce::String& prefix, int targetIndex, ShiftVariant variant)
{
    rowKey = key;
    parameterPrefix = prefix;
    shiftVariant = variant;

    const auto& colours = *palette;
    addAndMakeVisible (rowLabel);
    rowLabel.setEditable (false, false, false);
    rowLabel.setText (key, juce::dontSendNotification);
    rowLabel.setColour (juce::Label::backgroundColourId, colours[QvColourPalette::gridRowHeader]);
    rowLabel.setColour (juce::Label::textColourId, colours[QvColourPalette::light]);

    // A negative index gives a row without a button, and resized() then skips it as well.
    hasRowButton = targetIndex >= 0;
    if (hasRowButton)
    {
        addAndMakeVisible (rowButton);
        rowButton.setButtonText (key);
        rowButton.setTargetIndex (targetIndex);
        rowButton.setColour (juce::TextButton::buttonColourId, colours[QvColourPalette::gridRowHeader]);
        rowButton.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::gridRowHeader]);
    }

    setOpaque (true);
}

//==============================================================================
void QvGridCompBase::attach (juce::AudioProcessorValueTreeState&) {}

// Dims all steps first, then enables the range, which wraps past the last step. The size counts
// from 0: start 14 with size 3 enables the four steps 14, 15, 0 and 1.
void QvGridCompBase::setActiveRange (int start, int size)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& widget = getStepWidget (i);
        widget.setEnabled (false);
        widget.setAlpha (0.5f);
    }

    // A size outside 0..15 (-1: no step) enables no more than the sixteen steps.
    for (int i = 0; i <= juce::jmin (size, numSteps - 1); ++i)
    {
        // The second modulo serves a negative start: -1 % 16 is -1 in C++, and adding 16 before
        // the next modulo makes it step 15.
        auto& widget = getStepWidget (((start + i) % numSteps + numSteps) % numSteps);
        widget.setEnabled (true);
        widget.setAlpha (1.0f);
    }
}

QvGridCompBase::Columns QvGridCompBase::computeColumns (int width) noexcept
{
    // One pixel stays free at either side, which is why the first cell's x below begins with 1.
    const auto w = juce::jmax (0, width - 2);

    // Below 50 pixels the label column would be -1 wide.
    const auto lw = juce::jlimit (0, w, part (0.02f, w) - 1);
    const auto bw = juce::jmin (w - lw, lw + 2);
    const auto r = w - lw - bw;

    // 0.0611 of the rest leaves too little for the 30 pixels of gaps below about 1400 pixels: the
    // cells would run into the die and past the row's end. They are narrowed to fit instead.
    const auto gaps = 2 * (numSteps - 1);
    // For a width of 1002, w is 1000, lw 19, bw 21 and r 960. The cells get (960 - 30) / 16 = 58
    // pixels, and half of the 2 left over puts the first one at x = 42.
    const auto cw = juce::jmax (0, juce::jmin (part (0.0611f, r), (r - gaps) / numSteps));
    const auto x0 = 1 + lw + bw + juce::jmax (0, (r - numSteps * cw - gaps) / 2);
    return { lw, bw, x0, cw };
}

void QvGridCompBase::layout()
{
    const auto width = getWidth(), height = getHeight();
    rowArea = { 0, 0, width, height };
    rowAreaF = rowArea.toFloat();

    const auto m = part (0.0031f, width);
    const auto h = juce::jmax (0, height - 2 * m);
    const auto columns = computeColumns (width);

    labelArea = { 1, m, columns.labelWidth, h };
    // The button stops 3 pixels short of its column, which keeps it off the first cell.
    buttonArea = { 1 + columns.labelWidth, m, juce::jmax (0, columns.buttonWidth - 3), h };

    const auto ch = juce::jmax (0, part (0.99f, h));
    cellAreas.clearQuick();
    for (int i = 0; i < numSteps; ++i)
        cellAreas.add ({ columns.firstCellX + i * (columns.cellWidth + 2), m, columns.cellWidth, ch });
}

void QvGridCompBase::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::light]);
}

void QvGridCompBase::resized()
{
    layout();

    // A step without a computed cell gets empty bounds instead of a read past the array's end.
    for (int i = 0; i < numSteps; ++i)
        getStepWidget (i).setBounds (i < cellAreas.size() ? cellAreas.getReference (i) : juce::Rectangle<int>());

    rowLabel.setBounds (labelArea.withWidth (juce::jmax (0, labelArea.getWidth() - 1)));
    if (hasRowButton)
        rowButton.setBounds (buttonArea);
}

//==============================================================================
bool QvGridCompBase::isShiftHeld()
{
    // Asks for the keys as they are at this moment, not as the last mouse or key event left them.
    return juce::ModifierKeys::getCurrentModifiersRealtime().isShiftDown();
}

void QvGridCompBase::wireContinuousShift (juce::Slider& slider, int step)
{
    slider.onDragStart = [this, &slider, step]
    {
        // activeStep outlives the drag, because the timer needs it later; userDragStep is cleared
        // at the end and so tells whether a drag is going on.
        activeStep = step;
        lastStepValue = slider.getValue();
        userDragStep = step;
    };

    slider.onDragEnd = [this, step]
    {
        // Clears only its own step's drag, so an end reported by one slider cannot cancel a drag
        // begun on another.
        if (userDragStep == step)
            userDragStep = -1;
    };

    slider.onValueChange = [this, &slider, step]
    {
        // Only a value the user moves in this step counts: the attachment's updates come
        // outside any drag of the slider.
        if (step != activeStep || step != userDragStep || ! isShiftHeld())
            return;

        const auto value = slider.getValue();
        // Queues the change since the last queued value: with shift held, a drag from 10 over 12
        // to 15 queues 2 and 3.
        pendingDeltas.push_back (value - lastStepValue);
        lastStepValue = value;
        // Starting a running timer begins its delay anew, so the deltas are applied once the
        // slider has rested that long.
        startTimer (shiftTimerId, continuousDelayMs);
    };
}

void QvGridCompBase::discreteStepChanged (int step, bool byUser)
{
    // Callers must pass false for changes that copyActiveState() makes, or each copied state would
    // start another round while shift is held.
    if (! byUser || ! isShiftHeld())
        return;

    activeStep = step;
    startTimer (shiftTimerId, discreteDelayMs);
}

void QvGridCompBase::timerCallback (int timerId)
{
    if (timerId != shiftTimerId)
        return;

    // JUCE timers repeat until stopped; this makes the callback run once per edit.
    stopTimer (shiftTimerId);

    if (shiftVariant == ShiftVariant::continuous)
        applyPendingDeltas();
    else
        copyActiveState();
}

std::array<bool, QvGridCompBase::numSteps> QvGridCompBase::readLockFlags() const
{
    if (auto* grid = findParentComponentOfClass<QvTrenzo_GridSeqMain>())
        return grid->getLockFlags();

    // Outside a grid the array is value-initialised to false, so no step counts as locked.
    return {};
}

void QvGridCompBase::applyPendingDeltas()
{
    const auto locked = readLockFlags();

    // setValue() runs the other sliders' onValueChange at once. Their step is not activeStep, so
    // they queue nothing and the loop comes to an end.
    while (! pendingDeltas.empty())
    {
        const auto delta = pendingDeltas.front();
        pendingDeltas.pop_front();

        for (int j = 0; j < numSteps; ++j)
        {
            if (locked[(size_t) j] || j == activeStep)
                continue;

            // Clamped after each delta, so a step held at a limit doesn't fall back by the full
            // amount of a later opposite change; the slider then limits to its own range.
            if (auto* slider = dynamic_cast<juce::Slider*> (&getStepWidget (j)))
                slider->setValue (juce::jlimit (0.0, 96.0, slider->getValue() + delta), juce::sendNotificationSync);
        }
    }
}

void QvGridCompBase::copyActiveState()
{
    // The state is read when the timer fires, not at the click, so after several quick clicks on a
    // step the last one counts. A widget that is no button ends the copy here.
    auto* source = dynamic_cast<juce::Button*> (&getStepWidget (activeStep));
    if (source == nullptr)
        return;

    const auto state = source->getToggleState();
    for (int j = 0; j < numSteps; ++j)
        if (j != activeStep)
            if (auto* button = dynamic_cast<juce::Button*> (&getStepWidget (j)))
                button->setToggleState (state, juce::sendNotificationSync);
}
