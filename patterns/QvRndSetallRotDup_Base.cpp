/*
 * Gives the step tool panels their common drawing, geometry and control wiring. layoutFrame has to
 * run first in a layout pass, because layoutToggles and layoutBody measure from the frame and
 * title it stores, and layoutButtonPair then works from the block that layoutToggles returns. Data
 * goes two ways: a clicked toggle writes its switch through the editor found among the panel's
 * parents, and loadToggles reads the switches back from the state tree without notifying. The
 * controls only refer to the look they are given, so the owning panel must detach it before the
 * look is destroyed.
 */
#include "patterns/QvRndSetallRotDup_Base.h"

#include "core/QvEditorServices.h"
#include "core/QvUnitPanelServices.h"
#include "laf/QvLayout.h"

#include <cmath>

using QvLayout::part;

// The position is the contract: name t goes with keys[t], toggle t and area t, so a reordering
// here must be matched in the key lists the panels pass in, and the length must stay numTargets.
const juce::StringArray QvRndSetallRotDup_Base::targetNames { "Slice", "OnOff", "Division", "Shape", "Reverse",
                                                               "Pitch", "Prob", "Attack", "Gate", "Level" };

void QvRndSetallRotDup_Base::drawFrameAndTitle (juce::Graphics& g, juce::Rectangle<float> frame,
                                                juce::Rectangle<float> title, const juce::String& text,
                                                juce::Colour accent, juce::Colour textColour)
{
    const auto r = 0.011f * frame.getWidth();
    juce::Path path;
    // Two nested rounded rectangles share one path. The inner one starts a title height plus the
    // rim r below the top, with r being 1.1 % of the frame's width on the other sides too.
    path.addRoundedRectangle (frame, 6.0f);
    path.addRoundedRectangle (frame.getX() + r, frame.getY() + r + title.getHeight(), frame.getWidth() - 2.0f * r,
                              frame.getHeight() - 2.0f * r - title.getHeight(), 9.0f);
    path.closeSubPath();
    // Even-odd filling turns the inner rectangle into a hole. With the non-zero rule both
    // rectangles would fill and the gradient would cover the panel's body.
    path.setUsingNonZeroWinding (false);

    g.setGradientFill (juce::ColourGradient (accent.brighter (0.1f), frame.getTopLeft(), accent.darker (0.3f),
                                             frame.getBottomRight(), false));
    g.fillPath (path);

    g.setColour (textColour);
    // The 10.0 is only a starting size; withPointHeight replaces it, so the title scales with its
    // bar.
    g.setFont (juce::Font ("SemiBold", 10.0f, juce::Font::plain).withPointHeight (0.73f * title.getHeight()));
    g.drawFittedText (text, title.toNearestInt(), juce::Justification::centred, 1, 0.5f);
}

// Searched afresh on each call, as a panel has no parent while it is being constructed. Returns
// nullptr outside an editor, so callers must check.
QvEditorServices* QvRndSetallRotDup_Base::findEditor()
{
    return findParentComponentOfClass<QvEditorServices>();
}

bool QvRndSetallRotDup_Base::layoutFrame()
{
    // Local bounds start at 0, 0, so moving the panel keeps the layout and only a new size
    // rebuilds it.
    if (getLocalBounds() == layoutBounds)
        return false;

    storeLayoutBounds();
    const auto m = (float) part (0.02f, getHeight());
    frameArea = { m, m, juce::jmax (0.0f, (float) getWidth() - 2.0f * m), juce::jmax (0.0f, (float) getHeight() - 2.0f * m) };
    // The title takes the top 11 % of the frame. A panel 200 high has a margin of about 4, a frame
    // 192 high and a title bar about 21 high.
    titleArea = { m, m, frameArea.getWidth(), frameArea.getHeight() - 0.89f * frameArea.getHeight() };
    return true;
}

QvRndSetallRotDup_Base::ToggleBlock QvRndSetallRotDup_Base::layoutToggles (ToggleAreas& areas) const
{
    const auto m = frameArea.getY();
    const auto titleHeight = titleArea.getHeight();
    // The toggles start below the title with a gap of 0.3 of its height, at least one pixel, and
    // end at 0.69 of the frame's height. At a panel height of 200 that is from about 31 to 132, so
    // a is about 101.
    const auto t0 = m + titleHeight + juce::jmax (1.0f, 0.3f * titleHeight);
    const auto b = 0.69f * frameArea.getHeight();

    ToggleBlock block;
    // The smaller value wins, so on a tiny panel the block never starts below its own bottom line.
    block.y0 = juce::roundToInt (juce::jmin (b, t0));
    block.a = juce::roundToInt (b - t0);
    block.x0 = juce::roundToInt (m + 0.03f * frameArea.getWidth());
    block.v = juce::roundToInt (frameArea.getWidth() - 0.06f * frameArea.getWidth());

    // Five rows of 0.19 use 95 % of the block, which leaves room for the one-pixel gaps added
    // between them.
    const auto w = part (0.5f, block.v), h = part (0.19f, block.a);
    for (int t = 0; t < numTargets; ++t)
        areas[(size_t) t] = { block.x0 + (t / 5) * w, block.y0 + (t % 5) * (h + 1), w, h };
    return block;
}

QvRndSetallRotDup_Base::Body QvRndSetallRotDup_Base::layoutBody() const
{
    const auto m = frameArea.getY();
    const auto titleHeight = titleArea.getHeight();
    const auto t1 = m + titleHeight + juce::jmax (1.0f, 0.51f * titleHeight);
    // The bottom is taken from the whole panel's height, not the frame's. At a height of 200 it is
    // about 190 and t1 is about 35.9, giving y1 = 36 and b = 154.
    const auto c = (float) part (0.95f, getHeight());

    Body body;
    body.y1 = juce::roundToInt (juce::jmin (c, t1));
    body.b = juce::roundToInt (c - t1);
    body.x1 = juce::roundToInt (m + 0.08f * frameArea.getWidth());
    body.w1 = juce::jmax (0, juce::roundToInt (frameArea.getWidth() - 0.16f * frameArea.getWidth()));
    return body;
}

void QvRndSetallRotDup_Base::layoutButtonPair (std::array<juce::Rectangle<int>, 2>& areas, const ToggleBlock& block,
                                               float inset, int top, int bottom)
{
    // With v = 200 and an inset of 0.1, the margin is about 20 and the row 160 wide. Each button
    // is then about 72 wide, leaving a gap of about 16 in the middle.
    const auto margin = part (inset, block.v);
    const auto width = juce::jmax (0, block.v - 2 * margin);
    const auto buttonWidth = part (0.45f, width);
    const auto height = juce::jmax (0, bottom - top);
    areas[0] = { block.x0 + margin, top, buttonWidth, height };
    // Placed back from the row's right edge, so rounding of the button width goes into the middle
    // gap and the outer edges stay aligned.
    areas[1] = { block.x0 + margin + width - buttonWidth, top, buttonWidth, height };
}

void QvRndSetallRotDup_Base::setUpActionButton (juce::TextButton& button, const juce::String& text, juce::Colour accent,
                                                bool named, juce::LookAndFeel& look)
{
    const auto& colours = *palette;
    addAndMakeVisible (button);
    button.setLookAndFeel (&look);
    button.setButtonText (text);
    // Setting the text leaves the component's name alone, so an unnamed button keeps the name it
    // already had.
    if (named)
        button.setName (text);
    button.setColour (juce::TextButton::buttonOnColourId, colours[QvColourPalette::controlBackground]);
    button.setColour (juce::TextButton::buttonColourId, accent);
    button.setColour (juce::TextButton::textColourOnId, colours[QvColourPalette::light].darker (0.6f));
    button.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::light]);
}

// Expects at least numTargets keys in target order. The toggles must stay where they are in
// memory, because their click handlers refer to them.
void QvRndSetallRotDup_Base::setUpTargetToggles (Toggles& toggles, const juce::StringArray& keys, juce::LookAndFeel& look)
{
    const auto white = (*palette)[QvColourPalette::white];

    for (int t = 0; t < numTargets; ++t)
    {
        auto& toggle = toggles[(size_t) t];
        addAndMakeVisible (toggle);
        toggle.setLookAndFeel (&look);
        toggle.setButtonText (targetNames[t]);
        toggle.setName (keys[t]);
        for (auto id : { juce::ToggleButton::textColourId, juce::ToggleButton::tickColourId, juce::ToggleButton::tickDisabledColourId })
            toggle.setColour (id, white);

        // The key is copied since the caller's list may be gone by the time of a click. The toggle
        // has already flipped when onClick runs, so its state is the new value; without an editor
        // above, nothing is written.
        toggle.onClick = [this, &toggle, key = keys[t]]
        {
            if (auto* editor = findEditor())
                editor->setStepCtrlProperty (key, toggle.getToggleState() ? 1.0f : 0.0f);
        };
    }
}

void QvRndSetallRotDup_Base::loadToggles (Toggles& toggles, const juce::StringArray& keys,
                                          juce::AudioProcessorValueTreeState& state)
{
    // A state without this child gives an invalid tree, whose properties read as the default 0.0,
    // so the toggles all go off.
    const auto stepctrl = state.state.getChildWithName ("stepctrl");
    for (int t = 0; t < numTargets; ++t)
        toggles[(size_t) t].setToggleState ((double) stepctrl.getProperty (juce::Identifier (keys[t]), 0.0) > 0.0,
                                            juce::dontSendNotification);
}

void QvRndSetallRotDup_Base::setUpNumberBox (juce::Slider& knob, juce::LookAndFeel& look, const juce::String& name,
                                             const juce::String& tooltip, double interval, juce::Colour outline)
{
    addAndMakeVisible (knob);
    knob.setLookAndFeel (&look);
    knob.setName (name);
    knob.setTooltip (tooltip);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The sweep of 1.4 pi is centred on 2 pi, so 0.5 points straight up, and a drag stops at
    // either end instead of wrapping round.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    knob.setRange (0.0, 1.0, interval);
    knob.setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    knob.setColour (juce::Slider::trackColourId, (*palette)[QvColourPalette::controlBackground]);
    knob.setColour (juce::Slider::textBoxOutlineColourId, outline);
    knob.setColour (juce::Slider::textBoxTextColourId, (*palette)[QvColourPalette::white]);
}

// Adds no items and sets no look; the caller fills the list. The placeholder text shows while the
// selected id is 0.
void QvRndSetallRotDup_Base::setUpChoiceBox (juce::ComboBox& box, const juce::String& tooltip)
{
    const auto& colours = *palette;
    addAndMakeVisible (box);
    box.setEditableText (false);
    box.setJustificationType (juce::Justification::centredLeft);
    box.setScrollWheelEnabled (true);
    box.setTooltip (tooltip);
    box.setTextWhenNothingSelected ("----");
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00505050));
    box.setColour (juce::ComboBox::textColourId, colours[QvColourPalette::white]);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffcccccc));
}

void QvRndSetallRotDup_Base::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area) const
{
    g.setColour ((*palette)[QvColourPalette::white]);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.75f * (float) area.getHeight()));
    // One line only: a long caption is squeezed to as little as 0.3 of its width before it is cut
    // short.
    g.drawFittedText (text, area, juce::Justification::centred, 1, 0.3f);
}

// Does nothing while the panel has no unit panel among its parents.
void QvRndSetallRotDup_Base::refreshArrangerAbove()
{
    if (auto* unit = findParentComponentOfClass<QvUnitPanelServices>())
        unit->refreshArranger();
}
