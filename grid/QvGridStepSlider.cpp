/*
 * Builds one of four bar rows from a table entry and plays the mouse for its bars. Pointer events
 * arrive at the row, cellAt() finds the bar by x, and forwardMouse() gives that bar a press and
 * then releases all sixteen, so no bar stays held between events. The cell rectangles must have
 * been laid out first, or no bar is found.
 */
#include "grid/QvGridStepSlider.h"

namespace
{
struct Kind
{
    const char* key;
    const char* prefix;
    const char* sliderName;
    QvColourPalette::Slot colour;
    int targetIndex;
    const char* tooltip;
};

const Kind kinds[] = {
    { "atk", "grid_atkstep", "ATK", QvColourPalette::stepAttack, 7,
      "Step Attack: sets the attack time of this step. Press&hold Shift key > changes all step values" },
    { "gate", "grid_decstep", "GATE", QvColourPalette::stepGate, 8,
      "Step Gate: sets the gate factor of this step. Press&hold Shift key > changes all step values" },
    { "lev", "grid_volstep", "LEV", QvColourPalette::stepLevel, 9,
      "Step Level: sets the level of this step. Press&hold Shift key > changes all step values" },
    { "prob", "grid_probstep", "PROB", QvColourPalette::stepProb, 6,
      "Step Prob: sets the trigger probability of this step. Press&hold Shift key > changes all step values" },
};

/** The same event with no button held: what a release looks like to the bars. */
juce::MouseEvent withoutButtons (const juce::MouseEvent& e)
{
    // Only the mouse buttons are dropped; Shift and the other keyboard modifiers stay in the
    // event.
    return { e.source, e.position, e.mods.withoutMouseButtons(), e.pressure, e.orientation, e.rotation,
             e.tiltX, e.tiltY, e.eventComponent, e.originalComponent, e.eventTime, e.mouseDownPosition,
             e.mouseDownTime, e.getNumberOfClicks(), e.mouseWasDraggedSinceMouseDown() };
}
} // namespace

QvGridStepSlider::QvGridStepSlider (int kindNumber)
    : kind (juce::jlimit (0, 3, kindNumber))
{
    // kind was clamped to 0 .. 3 before it indexes the table, so 7 gives the probability row and
    // -1 the attack row.
    const auto& k = kinds[kind];
    const auto& colours = *palette;

    for (int i = 0; i < numSteps; ++i)
    {
        auto* slider = sliders.add (new juce::Slider());
        addAndMakeVisible (slider);
        slider->setLookAndFeel (&look.get());
        slider->setSliderStyle (juce::Slider::LinearBarVertical);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        slider->setInterceptsMouseClicks (false, false);
        slider->setColour (juce::Slider::backgroundColourId, colours[QvColourPalette::controlBackground]);
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xffaaaaaa));
        slider->setColour (juce::Slider::textBoxTextColourId, colours[QvColourPalette::light].brighter (0.1f));
        slider->setColour (juce::Slider::thumbColourId, colours[k.colour]);
        slider->setName (k.sliderName);
        wireContinuousShift (*slider, i);
    }

    setUpRow (k.key, k.prefix, k.targetIndex, ShiftVariant::continuous);
    setTooltip (k.tooltip);
}

QvGridStepSlider::~QvGridStepSlider()
{
    attachments.clear();
    for (auto* slider : sliders)
        slider->setLookAndFeel (nullptr);
}

void QvGridStepSlider::attach (juce::AudioProcessorValueTreeState& state)
{
    attachSteps<QvSliderAttachment, juce::Slider> (state, attachments);
}

//==============================================================================
int QvGridStepSlider::cellAt (int x, int) const
{
    const auto middle = rowArea.getCentreY();
    for (int i = 0; i < cellAreas.size(); ++i)
    {
        const auto& cell = cellAreas.getReference (i);
        // Spans are half open: with cells 40 to 70 and 70 to 100, x = 70 belongs to the second.
        // Testing the row's middle instead of the pointer's y keeps a drag that strays above or
        // below the row on its bar.
        if (x >= cell.getX() && x < cell.getRight() && middle >= cell.getY() && middle < cell.getBottom())
            return i;
    }
    return -1;
}

void QvGridStepSlider::releaseAll (const juce::MouseEvent& e)
{
    for (auto* slider : sliders)
        slider->mouseUp (e);
}

void QvGridStepSlider::forwardMouse (const juce::MouseEvent& e)
{
    // A move with no button held skips the press and only releases. During a drag each event is a
    // fresh press, so going from cell 3 to cell 4 sets 3, lets it go and then sets 4.
    if (e.mods.isAnyMouseButtonDown())
    {
        const auto step = cellAt (e.x, e.y);
        if (step >= 0)
            sliders.getUnchecked (step)->mouseDown (e);
    }

    releaseAll (e);
}

void QvGridStepSlider::mouseUp (const juce::MouseEvent& e)
{
    // JUCE's release still names the button that went up; nothing is held any more.
    forwardMouse (withoutButtons (e));
}

void QvGridStepSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto step = cellAt (e.x, e.y);
    if (step >= 0)
        sliders.getUnchecked (step)->mouseDoubleClick (e);

    releaseAll (e);
}

void QvGridStepSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const auto step = cellAt (e.x, e.y);
    // A disabled JUCE slider passes a wheel move up to its parent, which is this row, so without
    // the isEnabled() test the call would come straight back here and recurse without end.
    if (step >= 0 && sliders.getUnchecked (step)->isEnabled())
        sliders.getUnchecked (step)->mouseWheelMove (e, wheel);
}
