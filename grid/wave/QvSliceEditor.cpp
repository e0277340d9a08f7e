/*
 * Keeps a waveform in a viewport whose content widens with the zoom factor, above a strip of
 * controls. The zoom buttons and the typed factor end in setZoom, which stores the factor and runs
 * resized; that computes the areas, sizes the content and then places the view by scrollCentre.
 * Moving the scroll bar goes the other way and updates scrollCentre for the next layout. A new
 * sample path passes through valueChanged to loadFile, which checks the file before the thumbnail
 * reads it.
 */
#include "grid/wave/QvSliceEditor.h"
#include "engine/sample/SampleLoader.h"
#include "grid/wave/SlicePointsState.h"
#include "laf/QvLayout.h"
#include <cmath>
#include <cstdio>

namespace
{
void setZoomButtonColours (juce::TextButton& button)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff999999));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff000000));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffdddddd));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff000000));
}

// The absolute-path test comes before the juce::File is made, because its constructor asserts on a
// relative path in debug builds.
bool namesExistingFile (const juce::String& path)
{
    return path.isNotEmpty() && juce::File::isAbsolutePath (path) && juce::File (path).existsAsFile();
}
} // namespace

QvSliceEditor::QvSliceEditor (SlicePointsState& slicePoints, juce::Value samplePathValue,
                              std::function<std::vector<float>()> voicePositions, OnsetDetector& onsetDetector)
    : samplePath (samplePathValue),
      zoom (formatManager, thumbnailCache, slicePoints, std::move (voicePositions), onsetDetector)
{
    // Has to come before the loadFile call below: without registered formats no reader can be made
    // for a file.
    formatManager.registerBasicFormats();
    const auto& colours = *palette;

    struct ZoomButton { juce::TextButton& button; juce::LookAndFeel& look; const char* tooltip; std::function<void()> action; bool repeats; };
    for (auto& b : { ZoomButton { zoomInButton, scaleLook, "Zoom In  :  ", [this] { zoomIn(); }, true },
                     ZoomButton { zoomOutButton, scaleLook, "Zoom Out  :  ", [this] { zoomOut(); }, true },
                     ZoomButton { resetZoomButton, flatLook, "Reset Zoom  :  resets zoom", [this] { resetZoom(); }, false } })
    {
        b.button.setLookAndFeel (&b.look);
        setZoomButtonColours (b.button);
        b.button.setTooltip (b.tooltip);
        b.button.onClick = b.action;
        // Held down, a zoom button fires again after 350 ms and then about every 50 ms: 20 steps
        // of 0.1, so a factor of 2, each second. Repeating a reset would change nothing.
        if (b.repeats)
            b.button.setRepeatSpeed (350, 50);
        addAndMakeVisible (b.button);
    }

    zoomLabel.setLookAndFeel (&zoomLabelLook);
    zoomLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff121212));
    zoomLabel.setEditable (true, false, false);
    zoomLabel.setText (zoomText (zoomFactor), juce::dontSendNotification);
    zoomLabel.onTextChange = [this] { setZoomFromText(); };
    addAndMakeVisible (zoomLabel);

    hintLabel.setLookAndFeel (&hintLook.get());
    hintLabel.setText ("Right click = add / delete slice marker", juce::dontSendNotification);
    hintLabel.setColour (juce::Label::backgroundColourId, colours[QvColourPalette::editorDark]);
    hintLabel.setColour (juce::Label::textColourId, colours[QvColourPalette::editorText]);
    hintLabel.setJustificationType (juce::Justification::centred);
    hintLabel.setEditable (false);
    addAndMakeVisible (hintLabel);

    // The false keeps ownership here: zoom is a member, and an owning viewport would delete it.
    viewport.setViewedComponent (&zoom, false);
    viewport.setScrollBarsShown (false, true);
    auto& bar = viewport.getHorizontalScrollBar();
    // computeLayout reserves the bar's height at every factor, so the bar stays visible at factor
    // 1 too, where there is nothing to scroll.
    bar.setAutoHide (false);
    bar.setColour (juce::ScrollBar::thumbColourId, colours[QvColourPalette::scrollThumb]);
    bar.setColour (juce::ScrollBar::backgroundColourId, juce::Colour (0xff202020));
    bar.setLookAndFeel (&scrollbarLook);
    bar.addListener (this);
    addAndMakeVisible (viewport);
    addAndMakeVisible (autoSlicePanel);

    samplePath.addListener (this);
    // JUCE then skips drawing what lies behind this component, so paint has to go on filling the
    // whole area.
    setOpaque (true);

    // A juce::Value reports later changes only, so a path that is already set is loaded here.
    if (samplePath.toString().isNotEmpty())
        loadFile (samplePath.toString());
}

QvSliceEditor::~QvSliceEditor()
{
    samplePath.removeListener (this);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeListener (this);
    bar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
    for (auto* c : std::initializer_list<juce::Component*> { &zoomInButton, &zoomOutButton, &resetZoomButton, &zoomLabel, &hintLabel })
        c->setLookAndFeel (nullptr);

    // The waveform is read on the cache's own thread, whose slices are short: it is waited for
    // here, not given JUCE's two seconds and then killed.
    thumbnailCache.getTimeSliceThread().stopThread (-1);
}

//==============================================================================
void QvSliceEditor::computeLayout()
{
    // The zoomed content's width follows the factor too, so this runs on every zoom as well.
    storeLayoutBounds();
    using QvLayout::part;
    const auto w = getWidth(), h = getHeight();
    const auto inner = juce::jmax (0, w - 2);

    viewportArea = { 1, part (0.015f, h), inner, part (0.81f, h) };
    const auto viewportHeight = viewportArea.getHeight();
    scrollBarThickness = (float) juce::jmin (part (0.08f, viewportHeight), viewportHeight);
    // Only the width follows the zoom, cut to whole pixels: an inner width of 997 at factor 1.5
    // gives 1495. The height leaves out the scroll bar, so nothing needs scrolling vertically.
    contentArea = { 1, viewportArea.getY(), (int) ((double) inner * zoomFactor),
                    juce::jmax (0, viewportHeight - (int) scrollBarThickness) };

    const auto stripTop = viewportArea.getBottom() + juce::jmax (part (0.03f, h), 2);
    // The strip's height, and the side of the two square zoom buttons. In a very low window it
    // stops at 0 instead of going negative.
    const auto s = juce::jmax (0, part (0.969f, h) - stripTop);
    const auto smallGap = juce::jmax (part (0.008f, w), 2);
    const auto largeGap = juce::jmax (part (0.1f, inner), 1);

    // From here each area starts at the right edge of the one before, so widening one shifts all
    // those after it.
    autoSliceArea = { 1 + juce::jmax (part (0.03f, w), 1), stripTop, part (0.315f, w), s };
    zoomInArea = { autoSliceArea.getRight() + largeGap, stripTop, s, s };
    zoomLabelArea = { zoomInArea.getRight() + smallGap, stripTop, part (2.3f, s), s };
    zoomOutArea = { zoomLabelArea.getRight() + smallGap, stripTop, s, s };
    resetArea = { zoomOutArea.getRight() + 2 * smallGap, stripTop, part (3.3f, s), s };
    hintArea = { resetArea.getRight() + largeGap, stripTop, part (0.25f, inner), s };
}

// Runs on a change of bounds and, called by setZoom, on a change of factor alone.
void QvSliceEditor::resized()
{
    computeLayout();

    viewport.setBounds (viewportArea);
    viewport.setScrollBarThickness ((int) scrollBarThickness);
    zoom.setSize (contentArea.getWidth(), contentArea.getHeight());

    const auto excess = (double) (contentArea.getWidth() - viewportArea.getWidth());
    // Needs the content size set above, since the viewport limits the position to its content. At
    // factor 2 an inner width of 998 leaves an excess of 998, so a scrollCentre of 0.5 puts the
    // left edge at 499. At factor 1 the excess is 0 and so is the position.
    viewport.setViewPosition (juce::jmax (0, juce::roundToInt (excess * (double) scrollCentre)), 0);

    zoomInButton.setBounds (zoomInArea);
    zoomLabel.setBounds (zoomLabelArea);
    zoomOutButton.setBounds (zoomOutArea);
    resetZoomButton.setBounds (resetArea);
    autoSlicePanel.setBounds (autoSliceArea);
    hintLabel.setBounds (hintArea);
}

void QvSliceEditor::paint (juce::Graphics& g)
{
    g.fillAll ((*palette)[QvColourPalette::editorDark]);
}

void QvSliceEditor::scrollBarMoved (juce::ScrollBar* bar, double)
{
    if (bar == nullptr)
        return;

    const auto visible = bar->getCurrentRange();
    // The visible range's middle as a fraction of the whole range. The divisor is at least 1, so
    // an empty range can't cause a division by zero.
    scrollCentre = (float) ((visible.getStart() + visible.getLength() / 2.0) / juce::jmax (bar->getMaximumRangeLimit(), 1.0));
}

//==============================================================================
juce::String QvSliceEditor::zoomText (double factor)
{
    char digits[32];
    // Six digits hide the rounding error that repeated steps of 0.1 build up: 1.2000000000000002
    // shows as "x 1.2".
    std::snprintf (digits, sizeof (digits), "%.6g", factor);
    return "x " + juce::String (digits);
}

void QvSliceEditor::setZoom (double factor)
{
    zoomFactor = factor;
    // With a notification, onTextChange would run setZoomFromText, which calls back into this
    // method.
    zoomLabel.setText (zoomText (zoomFactor), juce::dontSendNotification);
    resized();
}

void QvSliceEditor::zoomIn()
{
    setZoom (juce::jmin (zoomFactor + zoomStep, maximumZoom));
}

void QvSliceEditor::zoomOut()
{
    const auto f = zoomFactor - zoomStep;
    // A step that would pass the lower end stops on it: 1.05 goes to 1, not 0.95. There the whole
    // sample fits, so the centre returns to the middle for the next zoom in.
    const auto factor = f < minimumZoom ? minimumZoom : juce::jmin (f, maximumZoom);
    if (factor == minimumZoom)
        scrollCentre = 0.5f;

    setZoom (factor);
}

void QvSliceEditor::resetZoom()
{
    scrollCentre = 0.5f;
    setZoom (minimumZoom);
}

void QvSliceEditor::setZoomFromText()
{
    // Typed text is outside input: "nan" reads as a number but is none.
    const auto typed = zoomLabel.getText().getDoubleValue();
    // Text that doesn't start with a number reads as 0 and so gives 1; 80 gives 50.
    setZoom (std::isfinite (typed) ? juce::jlimit (minimumZoom, maximumZoom, typed) : minimumZoom);
}

//==============================================================================
void QvSliceEditor::valueChanged (juce::Value& value)
{
    const auto path = value.toString();
    // An emptied path or a missing file is ignored, so the last waveform stays on view.
    if (namesExistingFile (path))
        loadFile (path);
}

void QvSliceEditor::loadFile (const juce::String& path)
{
    // The sample loader's own check: a cut or lying file would otherwise be drawn (its thumbnail
    // sized from the header) while the instrument keeps playing the previous sample.
    if (SampleLoader::openAcceptedReader (formatManager, path) == nullptr)
        return;

    // The file's time in the hash, so a file written again under the same name is read again.
    zoom.getThumbnail().getThumbnail().setSource (new juce::FileInputSource (juce::File (path), true));
    // Set only after the check has passed, so it keeps naming the file on view when another is
    // refused.
    loadedPath = path;
    zoom.getThumbnail().repaint();
    repaint();
}

void QvSliceEditor::repaintWaveform()
{
    // Counts calls of this method only; loadFile repaints the same components without raising it.
    ++waveformRepaints;
    zoom.getThumbnail().repaint();
    repaint();
}

void QvSliceEditor::loadAutoSliceFromState (juce::AudioProcessorValueTreeState& state)
{
    autoSlicePanel.loadFromState (state);
}

void QvSliceEditor::reloadSliceMarkers()
{
    ++markerReloads;
    zoom.getSliceOverlay().reload();
}
