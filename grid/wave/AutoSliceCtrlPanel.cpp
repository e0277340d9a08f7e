/*
 * Offers two ways to place slice points, by onset detection or by equal division, and shows the
 * controls of just one at a time, chosen by the detector button. Changes to the detector's switch
 * and sensitivity go to the editor at once, while detection itself waits for a one-shot timer that
 * the slider and the reload button share. The slice points belong to the overlay of the enclosing
 * slice editor, which is looked up for each action. loadFromState restores the controls silently,
 * so loading starts no detection.
 */
#include "grid/wave/AutoSliceCtrlPanel.h"
#include "core/QvEditorServices.h"
#include "grid/wave/QvSliceEditor.h"
#include "grid/wave/SlicePointsOverlay.h"
#include "laf/QvLayout.h"
#include <cmath>

namespace
{
// Both pairs are given as off, then on.
void colourAutoSliceButton (juce::TextButton& button, juce::Colour off, juce::Colour on, juce::Colour textOff, juce::Colour textOn)
{
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::textColourOffId, textOff);
    button.setColour (juce::TextButton::textColourOnId, textOn);
}

// Returns null while the panel isn't inside a slice editor; callers then leave the slice points
// alone.
SlicePointsOverlay* sliceOverlayAbove (juce::Component& panel)
{
    auto* view = panel.findParentComponentOfClass<QvSliceEditor>();
    return view != nullptr ? &view->getSliceOverlay() : nullptr;
}
} // namespace

AutoSliceCtrlPanel::AutoSliceCtrlPanel()
{
    const auto& colours = *palette;
    const juce::Colour black (0xff000000), lightText (0xffdddddd);

    detectorButton.setLookAndFeel (&detectorLook.get());
    detectorButton.setClickingTogglesState (true);
    colourAutoSliceButton (detectorButton, juce::Colour (0xff505050), juce::Colour (0xffdddddd), juce::Colour (0xff808080), black);
    detectorButton.setTooltip ("Slice Point Detector  :  turn on/off slice point detector");
    detectorButton.onClick = [this] { detectorToggled(); };

    sizeBox.setLookAndFeel (&menuLook.get());
    // Ids run from 1, and sliceEqually uses id - 1 as its index into sliceCounts, so the two lists
    // must keep the same order.
    sizeBox.addItemList ({ "--", "4", "8", "12", "16", "20", "24", "28", "32" }, 1);
    sizeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00181818));
    sizeBox.setColour (juce::ComboBox::textColourId, lightText);
    sizeBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xffb0b0b0));
    sizeBox.setTooltip ("Auto Slice Size  :  sets the slice size of auto slice");
    sizeBox.setEditableText (false);
    sizeBox.setJustificationType (juce::Justification::centredLeft);
    sizeBox.setScrollWheelEnabled (true);
    sizeBox.setSelectedId (1, juce::dontSendNotification);

    for (auto* button : { &sliceButton, &deleteAllButton })
    {
        button->setLookAndFeel (&flatLook.get());
        colourAutoSliceButton (*button, juce::Colour (0xff999999), black, lightText, black);
    }
    sliceButton.setTooltip ("Auto Slice  :  ");
    sliceButton.onClick = [this] { sliceEqually(); };
    deleteAllButton.setTooltip ("Delete All Slice Points  :  deletes all slice points");
    deleteAllButton.onClick = [this] { deleteAllSlices(); };

    sensSlider.setLookAndFeel (&sliderLook.get());
    sensSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    sensSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    sensSlider.setRange (0.0, 1.0, 0.001);
    sensSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff505050));
    sensSlider.setColour (juce::Slider::trackColourId, lightText);
    sensSlider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffeeeeee));
    sensSlider.setColour (juce::Slider::rotarySliderOutlineColourId, colours[QvColourPalette::controlBackground]);
    sensSlider.setColour (juce::Slider::textBoxTextColourId, colours[QvColourPalette::light]);
    sensSlider.setTooltip ("Sensitivity  :  ");
    sensSlider.onValueChange = [this] { sensitivityChanged(); };

    reloadButton.setLookAndFeel (&reloadLook.get());
    reloadButton.setOpaque (true);
    colourAutoSliceButton (reloadButton, colours[QvColourPalette::editorDark], black, lightText, black);
    reloadButton.setTooltip ("Re-Detect Slice Points  Button  :  re-detect slice points. when you load new sample, you can use this button");
    // Uses the slider's timer, so a click during a pending detection restarts the wait instead of
    // adding a second run.
    reloadButton.onClick = [this] { startTimer (slicingDelayMs); };

    // Added hidden; updateVisibility then shows the set that fits the detector button, which
    // starts off.
    for (auto* child : std::initializer_list<juce::Component*> { &detectorButton, &sizeBox, &sliceButton, &deleteAllButton,
                                                                 &sensSlider, &reloadButton })
        addChildComponent (child);

    setOpaque (true);
    updateVisibility();
}

AutoSliceCtrlPanel::~AutoSliceCtrlPanel()
{
    stopTimer();
    for (auto* child : std::initializer_list<juce::Component*> { &detectorButton, &sizeBox, &sliceButton, &deleteAllButton,
                                                                 &sensSlider, &reloadButton })
        child->setLookAndFeel (nullptr);
}

//==============================================================================
void AutoSliceCtrlPanel::loadFromState (juce::AudioProcessorValueTreeState& state)
{
    const auto uistate = state.state.getChildWithName ("uistate");
    // A missing uistate or property reads as 0.0: detector off, sensitivity 0.
    detectorButton.setToggleState ((double) uistate.getProperty ("detector_onoff", 0.0) > 0.0, juce::dontSendNotification);

    const auto sensitivity = (double) uistate.getProperty ("detector_sens", 0.0);
    // A NaN or infinite value would make the slider unusable, so it becomes 0; a finite one is
    // held to the slider's range, 1.7 giving 1. Without notification, sensitivityChanged isn't
    // called, so loading neither rebuilds the slice points nor writes the value back.
    sensSlider.setValue (std::isfinite (sensitivity) ? sensitivity : 0.0, juce::dontSendNotification);
    updateVisibility();
}

void AutoSliceCtrlPanel::updateVisibility()
{
    // The two sets are exact opposites because they occupy the same space in the layout.
    const auto on = detectorButton.getToggleState();
    detectorButton.setVisible (true);
    sensSlider.setVisible (on);
    reloadButton.setVisible (on);
    sizeBox.setVisible (! on);
    sliceButton.setVisible (! on);
    deleteAllButton.setVisible (! on);
    repaint();
}

void AutoSliceCtrlPanel::detectorToggled()
{
    updateVisibility();
    // Only the setting is passed on here; switching the detector doesn't itself touch the slice
    // points.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->setDetectorOnOff (detectorButton.getToggleState() ? 1.0f : 0.0f);
}

void AutoSliceCtrlPanel::sensitivityChanged()
{
    // startTimer restarts a running timer, so during a drag detection waits until the slider has
    // rested for slicingDelayMs. The editor still gets every value straight away.
    startTimer (slicingDelayMs);
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->setDetectorSens ((float) sensSlider.getValue());
}

void AutoSliceCtrlPanel::timerCallback()
{
    // One run per request. The sensitivity is read now, not when the timer started, so the last
    // position counts.
    stopTimer();
    if (auto* overlay = sliceOverlayAbove (*this))
        overlay->buildFromOnsets ((float) sensSlider.getValue());
}

void AutoSliceCtrlPanel::sliceEqually()
{
    // With nothing selected the id is 0, which the clamp turns into 1, the "--" entry; the upper
    // limit keeps the index inside sliceCounts.
    const auto id = juce::jlimit (1, (int) sliceCounts.size(), sizeBox.getSelectedId());
    if (auto* overlay = sliceOverlayAbove (*this))
        overlay->autoSlice (sliceCounts[(size_t) id - 1]);

    // Every slicing asks for a fresh choice of size.
    sizeBox.setSelectedId (1, juce::dontSendNotification);
}

void AutoSliceCtrlPanel::deleteAllSlices()
{
    if (auto* overlay = sliceOverlayAbove (*this))
        overlay->deleteAll();
}

//==============================================================================
void AutoSliceCtrlPanel::paint (juce::Graphics& g)
{
    const auto& colours = *palette;
    g.fillAll (colours[QvColourPalette::editorDark]);
    g.setColour (colours[QvColourPalette::editorText]);
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.72f * (float) titleArea.getHeight()));
    g.drawFittedText (getTitle(), titleArea, juce::Justification::centred, 1, 0.3f);
}

void AutoSliceCtrlPanel::resized()
{
    using QvLayout::part;
    const auto w = getWidth();
    const auto top = 1, height = juce::jmax (0, getHeight() - 2);
    // Every area shares this top and height, one pixel in from both edges. Negative widths, which
    // a very narrow panel can produce, become 0.
    const auto span = [top, height] (int left, int width) { return juce::Rectangle<int> (left, top, juce::jmax (0, width), height); };

    detectorArea = span (1, part (0.2f, w) - 1);
    // Each area starts from the right edge of the one before. At a width of 1000 the detector ends
    // at 200, f is 35 and e 180, so the title runs from 235 to 415 and the size box from 450 to
    // 612.
    const auto f = juce::jmax (part (0.035f, w), 1);
    const auto e = part (0.18f, w);
    titleArea = span (detectorArea.getRight() + f, e);
    const auto g = part (0.9f, e);
    sizeBoxArea = span (titleArea.getRight() + f, g);
    const auto o = juce::jmax (part (0.2f, g), 1);
    const auto m = part (0.86f, e);
    sliceArea = span (sizeBoxArea.getRight() + o, m);
    deleteAllArea = span (sliceArea.getRight() + o, m);

    // The detector's controls start again at the size box's left edge. At a width of 1000, s is
    // 950 - 450 = 500 and d is 50, so the slider runs from 450 to 900 and the reload button from
    // 925 to 990.
    const auto s = part (0.95f, w) - sizeBoxArea.getX();
    const auto d = part (0.1f, s);
    sliderArea = span (sizeBoxArea.getX(), s - d);
    const auto reloadRight = part (0.99f, w);
    // The limit keeps the button's left edge from passing its right edge.
    const auto reloadLeft = juce::jmin (sliderArea.getRight() + d / 2, reloadRight);
    reloadArea = span (reloadLeft, reloadRight - reloadLeft);

    detectorButton.setBounds (detectorArea);
    sizeBox.setBounds (sizeBoxArea);
    sliceButton.setBounds (sliceArea);
    deleteAllButton.setBounds (deleteAllArea);
    sensSlider.setBounds (sliderArea);
    reloadButton.setBounds (reloadArea);
}
