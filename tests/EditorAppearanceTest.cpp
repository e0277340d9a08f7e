/*
 * Paints the plug-in editor into images and probes the pixels: a test brings processor and editor
 * into a known state, sets a size, takes a ComponentSnapshot and asks for colours or drawing where
 * the parts belong. within converts areas to editor coordinates and near counts pixels in them, so
 * areas have to be worked out after the size is set. State written to the processor reaches the
 * components through the attachment poller and the message loop, which a test pumps before
 * painting where it changes such state. Thresholds are pixel counts, loose enough for the edges of
 * letters and shapes.
 */
#include "core/QvAttachmentPoller.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvOverWritePresetWndw.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/ComponentSnapshot.h"
#include "harness/ImageProbes.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include "harness/ProcessorRig.h"
#include "harness/SliceFixtures.h"
#include "harness/TextRecorder.h"
#include "harness/WavFixtures.h"
#include "laf/QvColourPalette.h"
#include "patterns/QvTrenzo_RndSetallRotDup.h"

#include <gtest/gtest.h>
#include <cmath>

// The editor's final picture, painted without a display and without system fonts, at the size it
// opens at, the reset size and twice the base size. The pictures are kept in the build tree
// (tests/snapshots/) for a look by eye; the probes ask whether each part is drawn where it belongs.
namespace
{
using Rect = juce::Rectangle<int>;
using Editor = QvtrenzoAudioProcessorEditor;

// Owns a processor with its editor for the length of a test and takes the pair apart in the order
// JUCE expects.
struct OpenEditor
{
    OpenEditor()
    {
        processor = std::make_unique<QvtrenzoAudioProcessor>();
        editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
    }

    ~OpenEditor()
    {
        if (editor != nullptr)
        {
            // The processor is told first, since it holds a pointer to its active editor that
            // would otherwise outlive the editor.
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    // Declared before the editor, so the processor is destroyed last.
    std::unique_ptr<QvtrenzoAudioProcessor> processor;
    std::unique_ptr<Editor> editor;
};

void keep (const qvtest::ComponentSnapshot& shot, const juce::String& name)
{
    // An expectation rather than an assertion: a picture that cannot be saved fails the test, but
    // the probes still run.
    EXPECT_TRUE (shot.keep (name)) << name;
}

Rect within (juce::Component& editor, juce::Component& child)
{
    // The result is in the coordinates of the component given first, so it matches the pixels of a
    // snapshot taken of that same component.
    return editor.getLocalArea (&child, child.getLocalBounds());
}

int near (const qvtest::ComponentSnapshot& shot, juce::Colour colour, Rect area, int tolerance = 40)
{
    // A small tolerance suits a flat fill; thin letters and icons blend with their background and
    // need a larger one.
    return qvtest::opaquePixelsNear (shot.getImage(), colour, area, tolerance);
}

/** Two seconds of stereo drum-like hits, drawn in the sample view once its thumbnail has read them. */
bool showFixtureSample (Editor& e, const qvtest::WavFixtures& fixtures)
{
    // Eight hits of 11025 samples, a quarter of a second each, with slow and fast decay in turn:
    // at 2500 samples a hit falls to about 1.2 % by its end. The fixed seed makes the same noise
    // on each run, and the channels draw separate values.
    juce::AudioBuffer<float> hits (2, 88200);
    juce::Random random (5);
    for (int i = 0; i < hits.getNumSamples(); ++i)
    {
        const auto decay = std::exp (-(float) (i % 11025) / (i % 22050 < 11025 ? 2500.0f : 900.0f));
        for (int ch = 0; ch < 2; ++ch)
            hits.setSample (ch, i, 0.9f * decay * (random.nextFloat() * 2.0f - 1.0f));
    }
    e.loadSampleFile (fixtures.writeBuffer ("hits", hits, 44100.0, 16).getFullPathName());
    auto& thumbnail = e.getMainPanel().getUnitPage()->getSampleView()->getThumbnailComponent().getThumbnail();
    // Two channels show that this sample has arrived in the thumbnail, and fully loaded that its
    // drawing is complete. False means the time limit passed; callers assert on it.
    return qvtest::MessagePump::pumpUntil ([&] { return thumbnail.getNumChannels() == 2 && thumbnail.isFullyLoaded(); }, qvtest::MessagePump::eventBoundMs);
}
} // namespace

TEST (EditorAppearance, TheFinalPictureAtEachSize)
{
    OpenEditor open;
    auto& e = *open.editor;
    const juce::SharedResourcePointer<QvColourPalette> palette;
    e.getTooltipReadout().setText ("Menu  :  opens the plugin menu", juce::dontSendNotification);
    // Four slice starts and an end at 0.9 become the five markers counted further down.
    qvtest::SliceFixtures::write (open.processor->slicePoints.tree, { 0.0, 0.25, 0.5, 0.75 }, 0.9);
    // The tree was written directly, so the editor is told to take the new values over.
    e.refreshAttachments();
    qvtest::WavFixtures fixtures;
    ASSERT_TRUE (showFixtureSample (e, fixtures));

    // Step 3 playing in a sequence of five steps: a lit light and dimmed steps in the pictures.
    auto* sequenceSize = open.processor->getValueTreeState().getParameter ("seq_size");
    // The parameter counts from 0, so 4 stands for five steps; setValueNotifyingHost wants the
    // normalised value.
    sequenceSize->setValueNotifyingHost (sequenceSize->convertTo0to1 (4.0f));
    QvAttachmentPoller::pollNow();
    // Also counted from 0: 2 is step 3. The pending messages below carry the change to the light
    // before the pictures are taken.
    open.processor->getPlayingStepValue() = 2;
    qvtest::MessagePump::dispatchPending();

    const struct
    {
        int width, height;
    } sizes[] = { { 705, 442 }, { 1176, 738 }, { 2352, 1476 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.width);
        e.setSize (size.width, size.height);
        // Taken after setSize, and again at each size, because the image and the areas have to
        // come from the same layout.
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-final-" + juce::String (size.width));

        // The front tab is flat in its colour; the others are shaded darker.
        auto& bar = e.getMainPanel().getTabs().getTabbedButtonBar();
        auto* front = bar.getTabButton (bar.getCurrentTabIndex());
        ASSERT_NE (front, nullptr);
        const auto frontArea = within (e, *front);
        const auto frontColour = bar.getTabBackgroundColour (bar.getCurrentTabIndex());
        EXPECT_EQ (frontColour, (*palette)[QvColourPalette::light]);
        // One pixel in from the corner lies on the fill and clear of the text.
        EXPECT_EQ (shot.at (frontArea.getX() + 1, frontArea.getY() + 1), frontColour) << "the front tab";
        EXPECT_TRUE (shot.hasDrawingIn (frontArea.reduced (2))) << "the front tab's text";
        // The modulo picks the first tab when the front one is the last.
        const auto otherArea = within (e, *bar.getTabButton ((bar.getCurrentTabIndex() + 1) % bar.getNumTabs()));
        EXPECT_LT (shot.at (otherArea.getX() + 1, otherArea.getCentreY()).getBrightness(), frontColour.getBrightness());

        // Logos, sample-file line and tooltip read-out carry ink.
        for (auto* label : { &e.getLogo (true), &e.getLogo (false) })
            EXPECT_GT (shot.countDiffering (label->getBounds(), (*palette)[QvColourPalette::editorBackground], 40), 15)
                << label->getText();
        // The caption stands in the left quarter of the line and the file's name in the rest, so
        // each part is probed on its own.
        const auto sampleLine = e.getSampleNameLabel().getBounds();
        const auto labelFill = (*palette)[QvColourPalette::panelGrey];
        EXPECT_GT (shot.countDiffering (sampleLine.withWidth (sampleLine.getWidth() / 4), labelFill, 40), 10) << "the caption";
        EXPECT_GT (shot.countDiffering (sampleLine.withTrimmedLeft (sampleLine.getWidth() / 4), labelFill, 40), 3)
            << "the name";
        const auto tooltip = e.getTooltipReadout().getBounds();
        EXPECT_GT (shot.countDiffering (tooltip, (*palette)[QvColourPalette::tooltipBackground], 40), 20) << "the tooltip";
        EXPECT_GT (near (shot, juce::Colour (0xffcccccc), e.getInfoIcon().getBounds(), 10), 10) << "the info disc";

        // The preset bar on the editor's background, its name button filled and written.
        auto& presetBar = e.getPresetBar();
        const auto barArea = presetBar.getBounds();
        EXPECT_EQ (shot.at (barArea.getX() + 1, barArea.getCentreY()), (*palette)[QvColourPalette::editorBackground])
            << "the bar's background";
        auto& name = presetBar.getPresetButton();
        const auto nameArea = within (e, name);
        EXPECT_EQ (shot.at (nameArea.getX() + 1, nameArea.getY() + 1), name.findColour (juce::TextButton::buttonColourId));
        EXPECT_GT (near (shot, name.findColour (juce::TextButton::textColourOffId), nameArea, 40), 6) << "the preset name";
        for (auto* button : { &presetBar.getUndoButton (false), &presetBar.getUndoButton (true),
                              &presetBar.getArrow (false), &presetBar.getArrow (true), &presetBar.getMenuButton() })
            EXPECT_TRUE (shot.hasDrawingIn (within (e, *button), 3)) << button->getComponentID();

        // The footer's page selector: the lit page's button in its on colour with its text in the
        // on ink; the meters framed in black.
        auto& footer = e.getFooter();
        for (int page = 0; page < 3; ++page)
        {
            auto& button = footer.getPageButton (page);
            const auto area = within (e, button);
            const auto lit = button.getToggleState();
            // Colours are looked up by the button's own toggle state, so the loop holds for the
            // lit page and the two others; the check below pins the lit one to page 0.
            const auto fill = button.findColour (lit ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
            const auto ink = button.findColour (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
            EXPECT_EQ (lit, page == 0) << "the output page opens first";
            EXPECT_EQ (shot.at (area.getX() + 1, area.getY() + 1), fill) << button.getButtonText();
            EXPECT_GT (near (shot, ink, area, 30), 6) << button.getButtonText();
        }
        auto& meters = footer.getOutputPage().getMeterUnit();
        for (auto* meter : { meters.getChildComponent (0), meters.getChildComponent (1) })
        {
            ASSERT_NE (meter, nullptr);
            const auto area = within (e, *meter);
            // The frame probe leaves out two pixels at each end, so a meter of four pixels or
            // fewer would leave nothing to look at.
            ASSERT_GT (area.getHeight(), 4);
            EXPECT_TRUE (shot.isFilledWith ({ area.getX(), area.getY() + 2, 1, area.getHeight() - 4 }, juce::Colours::black, 8))
                << "the meter's frame";
            // One pixel is taken off around the edge so that the frame itself does not pass for
            // segments.
            EXPECT_TRUE (shot.hasDrawingIn (area.reduced (1), 20)) << "its unlit segments";
        }

        // The BROWSER button is filled and written; the sample arrows draw chevrons.
        EXPECT_GT (near (shot, juce::Colour (0xff026e6e), e.getBrowserButton().getBounds(), 6),
                   e.getBrowserButton().getBounds().getHeight()) << "the browser button's body";
        for (auto* button : { &e.getBrowserButton(), &e.getStepButton (true), &e.getStepButton (false) })
            EXPECT_GT (near (shot, (*palette)[QvColourPalette::light], button->getBounds(), 60), 4) << button->getButtonText();

        // The playing step's light orange, the others in their group's colour, each with its number.
        auto& unit = *e.getMainPanel().getUnitPage();
        auto& lights = unit.getGrid()->getStepLights();
        // Index 2 is the playing step; 0 is in the sequence and 5 lies past its five steps, and
        // both must show their plain group colour.
        for (int i : { 2, 0, 5 })
        {
            const auto area = within (e, lights.getLight (i));
            const auto fill = i == 2 ? juce::Colour (0xffff8000) : lights.groupBackground (i);
            // A third of the area leaves room for the number and the edges.
            EXPECT_GT (near (shot, fill, area, 10), area.getWidth() * area.getHeight() / 3) << "light " << i;
            EXPECT_TRUE (shot.hasDrawingIn (area, 3)) << "the number of light " << i;
        }

        // Steps past the sequence's five are dimmed to half over the grid's light fill.
        auto& onOff = unit.getGrid()->getOnOffRow();
        // Step index 1 lies inside the sequence and 10 beyond it. The centre of a cell is read as
        // its fill.
        const auto shown = within (e, onOff.getStepWidget (1)).getCentre();
        const auto dimmed = within (e, onOff.getStepWidget (10)).getCentre();
        const auto cellFill = shot.at (shown.x, shown.y);
        // The colour of a cell mixed half and half with the light fill behind it.
        const auto halfFill = cellFill.interpolatedWith ((*palette)[QvColourPalette::light], 0.5f);
        EXPECT_NEAR (shot.at (dimmed.x, dimmed.y).getBrightness(), halfFill.getBrightness(), 0.06f) << "a dimmed step";
        // Keeps the check above meaningful: with a fill as bright as the mix, an undimmed cell
        // would pass as well.
        EXPECT_LT (cellFill.getBrightness(), halfFill.getBrightness() - 0.1f);

        // The strip: its title written in the semi-bold face, "SEQ" over "Control"; Mono filled and
        // written at a size that reads.
        auto& strip = unit.getStrip();
        // Counting pixels cannot tell letters apart, so the strip is painted once more through a
        // recorder that keeps the glyphs. Calling paint directly draws the strip itself without
        // its child components.
        juce::Image stripImage (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
        qvtest::TextRecorder recorder (stripImage);
        strip.paint (recorder.graphics());
        const auto title = strip.getAreas().title;
        juce::String seq, control;
        // Glyphs in the upper half of the title go to one string and the rest to the other, in the
        // order they were drawn.
        for (const auto& glyph : recorder.glyphs())
        {
            EXPECT_EQ (glyph.font.getTypefaceName(), "SemiBold");
            EXPECT_TRUE (title.getX() <= glyph.origin.x && glyph.origin.x < title.getRight()) << glyph.origin.toString();
            (glyph.origin.y < (float) title.getCentreY() ? seq : control) << juce::String::charToString (glyph.character);
        }
        EXPECT_EQ (seq, "SEQ");
        EXPECT_EQ (control, "Control");

        auto& mono = strip.getMonoButton();
        const auto monoArea = within (e, mono);
        // Asserted because the colours probed next belong to the on state.
        ASSERT_TRUE (mono.getToggleState());
        EXPECT_GT (near (shot, juce::Colour (0xff028989), monoArea, 10), monoArea.getWidth() * monoArea.getHeight() / 2);
        EXPECT_GT (near (shot, mono.findColour (juce::TextButton::textColourOnId), monoArea, 40), monoArea.getHeight()) << "its text";
        // The slice flags in their colours, the end's golden, and the slicing strip's title.
        auto& view = *e.getMainPanel().getUnitPage()->getSampleView();
        auto& markers = view.getSliceOverlay();
        ASSERT_EQ (markers.getNumMarkers(), 5);
        // Index 4 is the end marker, in gold; 0 to 3 are the slice starts.
        for (int i = 0; i < markers.getNumMarkers(); ++i)
        {
            auto& marker = *markers.getMarker (i);
            // The marker's area is cut down to its label, so that anything drawn below the flag
            // does not add to the count.
            const auto flag = within (e, marker).withHeight (marker.getLabelArea().getBottom() + 1);
            const auto colour = i == 4 ? juce::Colour (0xffffd700) : juce::Colour (0xfff0f0f0);
            EXPECT_EQ (marker.getMarkerColour(), colour);
            EXPECT_GT (near (shot, colour, flag, 30), flag.getHeight()) << "flag " << marker.getLabel();
        }
        // The waveform in its light shade over the darker lane, and the zoom strip.
        const auto wave = within (e, view.getThumbnailComponent());
        // Four times the width asks for four pixels of the shade per column on average, more than
        // a thin line through the middle would give.
        EXPECT_GT (near (shot, juce::Colour (0xff88c6c2), wave, 12), wave.getWidth() * 4) << "the waveform";
        EXPECT_GT (near (shot, juce::Colour (0xff3b958f), wave, 12), wave.getWidth() * 4) << "its background";
        for (auto* button : { &view.getZoomInButton(), &view.getZoomOutButton(), &view.getResetZoomButton() })
            EXPECT_TRUE (shot.hasDrawingIn (within (e, *button), 3)) << button->getButtonText();
        EXPECT_GT (near (shot, juce::Colour (0xff121212), within (e, view.getZoomLabel()), 6), 4) << "the zoom field";
        auto& slicing = view.getAutoSlicePanel();
        // The probed band is as wide as the title and as high as the strip.
        EXPECT_GT (near (shot, (*palette)[QvColourPalette::editorText], within (e, slicing).withTrimmedLeft (slicing.getTitleArea().getX())
                                                                            .withWidth (slicing.getTitleArea().getWidth()), 60), 3)
            << "the slicing strip's title";
        EXPECT_TRUE (shot.hasDrawingIn (within (e, slicing.getDetectorButton()), 3)) << "the detector switch";
    }
}

TEST (EditorAppearance, TheStepRowsDrawTheirLabelsDiceAndCells)
{
    OpenEditor open;
    auto& e = *open.editor;
    auto* grid = e.getMainPanel().getUnitPage()->getGrid();
    ASSERT_NE (grid, nullptr);
    ASSERT_TRUE (grid->isVisible());

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        const qvtest::ComponentSnapshot shot (e);

        // Rows differ in their widgets, so the colours are asked of the components themselves
        // instead of being written out.
        for (auto* row : grid->getRows())
        {
            SCOPED_TRACE (row->getRowKey());
            const auto labelArea = within (e, row->getRowLabel());
            ASSERT_GT (labelArea.getWidth(), 4);
            EXPECT_GT (near (shot, row->getRowLabel().findColour (juce::Label::backgroundColourId), labelArea, 10), labelArea.getHeight())
                << "the label's fill";
            EXPECT_GT (near (shot, row->getRowLabel().findColour (juce::Label::textColourId), labelArea, 60), 1) << "its icon";
            // A row without a visible die is skipped, not failed.
            if (row->getRowButton().isVisible())
            {
                EXPECT_TRUE (shot.hasDrawingIn (within (e, row->getRowButton()), 3)) << "the die";
            }

            // Every cell shows its widget: a bar's or knob's background and value, a button's fill.
            for (int i = 0; i < qv::numSteps; i += 5)
            {
                auto& widget = row->getStepWidget (i);
                const auto area = within (e, widget);
                ASSERT_GT (area.getWidth(), 3);
                juce::Colour fill;
                // The type of widget decides which colour id holds its fill. A button's depends on
                // its toggle state; a widget that is neither button nor box is treated as a
                // slider.
                if (auto* button = dynamic_cast<juce::Button*> (&widget))
                    fill = button->findColour (button->getToggleState() ? juce::TextButton::buttonOnColourId
                                                                        : juce::TextButton::buttonColourId);
                else if (dynamic_cast<juce::ComboBox*> (&widget) != nullptr)
                    fill = widget.findColour (juce::ComboBox::backgroundColourId);
                else
                    fill = widget.findColour (juce::Slider::backgroundColourId);
                EXPECT_GT (near (shot, fill, area, 20), area.getWidth()) << "step " << i;
            }
        }

        // Gate and probability stand at 1: bars drawn (shaded) in their colours' hue over most of the cell.
        for (auto kind : { 1, 3 })
        {
            auto& bar = grid->getBarRow (kind).getSlider (0);
            const auto area = within (e, bar);
            const auto hue = bar.findColour (juce::Slider::thumbColourId).getHue();
            int tinted = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                {
                    const auto c = shot.at (x, y);
                    const auto d = std::abs (c.getHue() - hue);
                    // Hue is a circle from 0 to 1: for 0.98 and 0.01 the difference is 0.97 but
                    // the distance 0.03, which is under 0.04. The saturation limit keeps greys
                    // out, whose hue says nothing.
                    tinted += c.getSaturation() > 0.3f && juce::jmin (d, 1.0f - d) < 0.04f ? 1 : 0;
                }
            EXPECT_GT (tinted, area.getWidth() * area.getHeight() / 3) << bar.getName();
        }
    }
}

TEST (EditorAppearance, TheMissingSampleQuestionShowsItsTwoButtons)
{
    OpenEditor open;
    auto& e = *open.editor;
    const juce::SharedResourcePointer<QvColourPalette> palette;
    // Name and flag are set by hand in place of a failed load, before the window is asked for.
    open.processor->missingSampleName = "Breakbeat take 3.wav";
    open.processor->sampleMissingFlag = true;
    e.showSampleMissingWindow();
    auto* window = e.getSampleMissingWindow();
    ASSERT_NE (window, nullptr);

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-missing-sample-" + juce::String (size.x));

        // Each button is a rounded body in the window's text colour with its word on it.
        const auto body = (*palette)[QvColourPalette::dialogText];
        for (auto* button : { &window->getSelectButton(), &window->getCancelButton() })
        {
            const auto area = within (e, *button);
            ASSERT_FALSE (area.isEmpty());
            EXPECT_GT (near (shot, body, area, 6), area.getWidth() * area.getHeight() / 3) << button->getButtonText();
            // A quarter of the height is cut off around the edge, which removes the rounded
            // corners and leaves the word as the thing drawn.
            EXPECT_TRUE (shot.hasDrawingIn (area.reduced (area.getHeight() / 4))) << button->getButtonText();
        }
    }
    e.chooseMissingSample (0);
}

TEST (EditorAppearance, TheEffectAndGroovePagesShowTheirPresetStrips)
{
    OpenEditor open;
    auto& e = *open.editor;
    auto& tabs = e.getMainPanel().getTabs();

    const struct
    {
        int tab;
        const char* name;
        juce::Colour body;
    } pages[] = { { QvTrenzo_MainPanel::effectTab, "fx", juce::Colour (0xff484848) },
                  { QvTrenzo_MainPanel::grooveTab, "groove", juce::Colour (0xff517c63) } };

    for (const auto& page : pages)
    {
        SCOPED_TRACE (page.name);
        // The page is brought to the front first, so that the sizes below are set and painted with
        // it showing.
        tabs.setCurrentTabIndex (page.tab);
        auto& name = page.tab == QvTrenzo_MainPanel::effectTab ? e.getMainPanel().getEffectPage()->getPresetNameButton()
                                                               : e.getMainPanel().getGroovePage()->getPresetNameButton();
        for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
        {
            e.setSize (size.x, size.y);
            const qvtest::ComponentSnapshot shot (e);
            keep (shot, juce::String ("editor-") + page.name + "-" + juce::String (size.x));

            const auto area = within (e, name);
            ASSERT_FALSE (area.isEmpty());
            // Near the top edge but in the middle of the width: above the text and away from the
            // corners.
            EXPECT_EQ (shot.at (area.getCentreX(), area.getY() + 2), page.body) << "the name button's body";
            // The groove strip shows the stored groove preset name, empty until a groove preset is
            // loaded; its arrows and save buttons are written all the same.
            auto& written = page.tab == QvTrenzo_MainPanel::effectTab ? static_cast<juce::Component&> (name)
                                                                      : *name.getParentComponent();
            EXPECT_TRUE (shot.hasDrawingIn (within (e, written).reduced (2), 6)) << "text and arrows";

            // Every effect panel with controls is placed; the gate, which has none, never is.
            if (page.tab == QvTrenzo_MainPanel::effectTab)
            {
                auto& fx = *e.getMainPanel().getEffectPage();
                // Both directions are checked: an empty area fails for a panel with controls, and
                // a placed one fails for the gate.
                for (auto* child : fx.getChildren())
                {
                    if (dynamic_cast<QvFxPanelBase*> (child) != nullptr)
                    {
                        EXPECT_EQ (child->getBounds().isEmpty(), child == &fx.gatePanel) << child->getBounds().toString();
                    }
                }
            }
        }
    }
}

/** Opens the preset bar's overwrite question; null when no call-out box holds it. */
QvOverWritePresetWndw* openOverwriteBox (Editor& e)
{
    // The call-out box is looked for among the editor's children and the question one level inside
    // it. The pointer returned is a child of that box, so it must not be used after the box is
    // dismissed.
    e.getPresetBar().showOverwriteBox();
    for (auto* child : e.getChildren())
        if (auto* callOut = dynamic_cast<juce::CallOutBox*> (child))
            for (auto* content : callOut->getChildren())
                if (auto* found = dynamic_cast<QvOverWritePresetWndw*> (content))
                    return found;
    return nullptr;
}

TEST (EditorAppearance, TheOverwriteQuestionDrawsItsButtonsWithThePresetBarsLook)
{
    OpenEditor open;
    auto& e = *open.editor;
    e.setSize (1176, 738);
    auto* box = openOverwriteBox (e);
    ASSERT_NE (box, nullptr);

    const qvtest::ComponentSnapshot shot (e);
    keep (shot, "editor-overwrite-1176");
    for (auto choice : { QvOverWritePresetWndw::overwrite, QvOverWritePresetWndw::saveAsNew })
    {
        auto& button = box->getButton (choice);
        const auto area = within (e, button);
        ASSERT_FALSE (area.isEmpty());
        // An exact match one pixel from the corner leaves no room for a rounded or shaded body.
        EXPECT_EQ (shot.at (area.getX() + 1, area.getY() + 1), button.findColour (juce::TextButton::buttonColourId))
            << "a flat body";
        EXPECT_GT (near (shot, button.findColour (juce::TextButton::textColourOffId), area, 40), 10) << button.getButtonText();
    }
}

TEST (EditorAppearance, TheOverwriteQuestionsLabelsKeepClearOfTheirButtonsEdgesAtEveryScale)
{
    // At 60 % "Overwrite" filled its button edge to edge and lost the end of its last letter.
    OpenEditor open;
    auto& e = *open.editor;

    // A label that fits at one size may not fit at the next, so each tenth from 60 to 200 % is
    // tried.
    for (auto scale : { 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f })
    {
        const auto size = Editor::sizeAtScale (scale);
        e.setSize (size.x, size.y);
        auto* box = openOverwriteBox (e);
        ASSERT_NE (box, nullptr) << scale;
        auto* callOut = box->findParentComponentOfClass<juce::CallOutBox>();

        // The snapshot is of the call-out box alone, so areas are measured against it here and not
        // against the editor.
        const qvtest::ComponentSnapshot shot (*callOut);
        // Rounded before it becomes text, since 0.7f x 100 need not be exactly 70.
        const auto percent = juce::String (juce::roundToInt (scale * 100.0f));
        if (percent == "60" || percent == "100" || percent == "200")
            keep (shot, "overwrite-box-" + percent);

        for (auto choice : { QvOverWritePresetWndw::overwrite, QvOverWritePresetWndw::saveAsNew })
        {
            auto& button = box->getButton (choice);
            const auto area = callOut->getLocalArea (&button, button.getLocalBounds());
            const auto body = button.findColour (juce::TextButton::buttonColourId);
            const auto ink = button.findColour (juce::TextButton::textColourOffId);
            const auto what = button.getButtonText() + " at " + percent + " %";

            EXPECT_GT (near (shot, ink, area, 60), area.getHeight()) << what << ": the label is written";
            // Both ends of the button stay the plain body: no letter reaches or crosses an edge.
            const auto margin = juce::jmax (1, area.getWidth() / 25);
            for (const auto edge : { area.withWidth (margin), area.withLeft (area.getRight() - margin) })
                EXPECT_TRUE (shot.isFilledWith (edge, body, 8)) << what << ": ink at x " << edge.getX();
        }

        // The box goes away through the message loop. Without the wait, the next round could find
        // the old one among the editor's children, laid out for the previous size.
        callOut->dismiss();
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&]
        {
            for (auto* child : e.getChildren())
                if (dynamic_cast<juce::CallOutBox*> (child) != nullptr)
                    return false;
            return true;
        }, qvtest::MessagePump::eventBoundMs));
    }
}

TEST (EditorAppearance, TheThreeStepPopupsAtEachEditorWidth)
{
    OpenEditor open;
    auto& e = *open.editor;
    auto& grid = *e.getMainPanel().getUnitPage()->getGrid();
    // With the range over indices 0 to 15, the boxes opened below belong to an active step.
    grid.setActiveRange (0, 15);
    // Finds the call-out box that is open now, or null; the loop uses it both to reach a popup and
    // to learn that it has gone.
    auto callOut = [&e]() -> juce::CallOutBox*
    {
        for (auto* child : e.getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                return box;
        return nullptr;
    };

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        std::vector<juce::Image> shots;
        // The rows are of different classes, so they are cast to their common base to share one
        // list.
        for (auto* row : { static_cast<QvGridSelectorRow*> (&grid.getSliceRow()), static_cast<QvGridSelectorRow*> (&grid.getDivisionRow()),
                           static_cast<QvGridSelectorRow*> (&grid.getShapeRow()) })
        {
            row->getBox (2).showPopup();
            auto* box = callOut();
            ASSERT_NE (box, nullptr);
            const qvtest::ComponentSnapshot shot (*box);
            // The popup's content is taken as the box's first child, and its area in the box's
            // coordinates, as the snapshot is of the box.
            auto* content = box->getChildComponent (0);
            ASSERT_NE (content, nullptr);
            const auto area = box->getLocalArea (content, content->getLocalBounds());
            EXPECT_GT (shot.countDiffering (area, box->findColour (juce::BubbleComponent::backgroundColourId), 30),
                       area.getWidth()) << row->getRowKey() << ": its buttons are drawn";
            // A juce::Image shares its pixel data by reference count, so the picture outlives the
            // snapshot it came from.
            shots.push_back (shot.getImage());
            box->dismiss();
            ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return callOut() == nullptr; }, qvtest::MessagePump::eventBoundMs));
        }

        // The three popups are put side by side on one board, as wide as their widths plus 10
        // pixels after each and as high as the tallest: widths of 100, 120 and 140 give 390.
        int width = 0, height = 0;
        for (auto& image : shots)
        {
            width += image.getWidth() + 10;
            height = juce::jmax (height, image.getHeight());
        }
        juce::Image board (juce::Image::ARGB, width, height, true);
        juce::Graphics g (board);
        g.fillAll (juce::Colours::grey);
        int x = 0;
        for (auto& image : shots)
        {
            g.drawImageAt (image, x, 0);
            x += image.getWidth() + 10;
        }
        const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile ("snapshots");
        ASSERT_TRUE (folder.createDirectory());
        juce::FileOutputStream out (folder.getChildFile ("grid-popups-" + juce::String (size.x) + ".png"));
        // FileOutputStream opens an existing file at its end, so the position is set back and the
        // old content cut off; otherwise a new picture would be added behind an old one.
        out.setPosition (0);
        out.truncate();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (board, out));
    }
}

TEST (EditorAppearance, ThePatternPageAndTheOpenPatternTools)
{
    OpenEditor open;
    auto& e = *open.editor;
    const juce::SharedResourcePointer<QvColourPalette> palette;
    auto& state = open.processor->getValueTreeState();
    auto& footer = e.getFooter();
    // The synchronous notification switches the page before the lines below ask for it.
    footer.getPageButton (QvTrenzo_FooterPanelMain::patternPage).setToggleState (true, juce::sendNotificationSync);
    auto& page = footer.getPatternPage();
    ASSERT_TRUE (page.isVisible());

    // Pattern 7, MIDI select on, the chainer on at its step 6 with a window of 4 from step 3.
    for (const auto& [id, value] : { std::pair<const char*, float> { "ptrn_snap", 6.0f }, { "ptrn_snapmidi", 1.0f },
                                     { "ptrn_chn_onoff", 1.0f }, { "ptrn_chn_strt", 2.0f }, { "ptrn_chn_size", 3.0f } })
    {
        // The values are the parameters' own, counted from 0: 6 is pattern 7, 2 is step 3, and 3
        // is a window of four steps, 3 to 6.
        auto* parameter = state.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
    QvAttachmentPoller::pollNow();
    // Also counted from 0: 5 is step 6, the last of the window.
    open.processor->chainerPositionValue = 5;
    auto& led = page.getStepLed();

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        // The light reaches its column and full opacity some time later, and the columns move with
        // the size, so the wait is repeated after setSize.
        ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return led.getLight().getAlpha() == 1.0f
                                                                   && led.getLight().getBounds() == led.getColumns()[5]; }, qvtest::MessagePump::eventBoundMs));
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-pattern-" + juce::String (size.x));

        auto& snapshots = page.getSnapshotPanel();
        // 6 is the chosen pattern and 7 its unlit neighbour, so both colours are covered.
        for (int i : { 6, 7 })
        {
            auto& button = snapshots.getButton (i);
            const auto area = within (e, button);
            const auto fill = button.findColour (i == 6 ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId);
            EXPECT_GT (near (shot, fill, area, 12), area.getWidth() * area.getHeight() / 3) << button.getButtonText();
            EXPECT_TRUE (shot.hasDrawingIn (area.reduced (2), 3)) << button.getButtonText();
        }

        // The first sixteen grid cells are the step headers, given in the page's coordinates.
        for (int k = 0; k < 16; ++k)
            EXPECT_TRUE (shot.hasDrawingIn (e.getLocalArea (&page, page.getGridCells()[k]).reduced (1), 3)) << "header " << k + 1;

        const auto light = within (e, led.getLight());
        EXPECT_EQ (shot.at (light.getCentreX(), light.getCentreY()), juce::Colour (0xffff8000)) << "the light over step 6";
        EXPECT_TRUE (shot.hasDrawingIn (within (e, page.getMidiLabel()), 6)) << "the note range";
        EXPECT_TRUE (shot.hasDrawingIn (within (e, page.getChainerLabel()), 6)) << "CHAINER";
        EXPECT_TRUE (shot.hasDrawingIn (within (e, page.getStepCombo (2)), 3)) << "a step box in the window";
    }

    // The tools, open over the unit panel.
    auto& unit = *e.getMainPanel().getUnitPage();
    unit.openPatternTools();
    QvTrenzo_RndSetallRotDup* tools = nullptr;
    // The tools sit in a call-out box that is a child of the unit page, not of the editor, so the
    // search starts there.
    for (auto* child : unit.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            for (auto* inside : box->getChildren())
                if (auto* found = dynamic_cast<QvTrenzo_RndSetallRotDup*> (inside))
                    tools = found;
    ASSERT_NE (tools, nullptr);
    // The tick alone matters for the picture, so it is set without a notification. The combo box
    // below does send one, so that its panel hears of the target before the knob gets its value.
    tools->rndPanel.getTargetToggle (5).setToggleState (true, juce::dontSendNotification);
    tools->setallPanel.getTargetCombo().setSelectedItemIndex (5, juce::sendNotificationSync);
    tools->setallPanel.getValueKnob().setValue (0.75);

    // The editor still has the last size of the loop, hence 1176 in the name.
    const qvtest::ComponentSnapshot shot (e);
    keep (shot, "editor-pattern-tools-1176");
    const auto background = (*palette)[QvColourPalette::controlBackground].darker (0.5f);
    for (auto* panel : std::initializer_list<QvRndSetallRotDup_Base*> { &tools->rndPanel, &tools->setallPanel,
                                                                          &tools->rotPanel, &tools->dupPanel })
    {
        const auto area = within (e, *panel);
        // titleArea is in floats and in the panel's own coordinates, so it is rounded and then
        // moved into the editor's.
        const auto title = e.getLocalArea (panel, panel->titleArea.toNearestInt());
        ASSERT_FALSE (title.isEmpty());
        EXPECT_TRUE (shot.hasDrawingIn (title.reduced (2), 6)) << "the title";
        EXPECT_GT (shot.countDiffering (area, background, 20), area.getWidth()) << "frame and controls";
    }
    for (auto* button : std::initializer_list<juce::Component*> { &tools->rndPanel.getRndButton(), &tools->setallPanel.getSetButton(),
                                                                  &tools->rotPanel.getLaterButton(), &tools->dupPanel.getTrigButton(),
                                                                  &tools->setallPanel.getValueKnob() })
        EXPECT_TRUE (shot.hasDrawingIn (within (e, *button).reduced (1), 3)) << button->getName();
}

TEST (EditorAppearance, EachPageWithASampleLoadedAndSliced)
{
    qvtest::WavFixtures fixtures;
    qvtest::ProcessorRig rig;
    auto& processor = rig.processor();
    const juce::SharedResourcePointer<QvColourPalette> palette;
    qvtest::OpenedEditor open (processor);
    auto& e = *open;
    e.setSize (1176, 738);

    e.loadSampleFile (fixtures.writeSine ("pages", 110.0, 1.0, 48000.0, 1, 0.8f).getFullPathName());
    ASSERT_TRUE (rig.waitUntilReady());
    // Written after the rig reports ready, so that the load is finished before the slices are set.
    qvtest::SliceFixtures::write (processor.slicePoints.tree, { 0.0, 0.25, 0.5, 0.75 }, 0.9);
    e.refreshAttachments();

    // Something on each page to find: pattern 7, a groove step moved late, shape 12 in a table box.
    rig.set ("ptrn_snap", 6.0f);
    rig.set ("grv_adj5", 0.95f);
    rig.set ("shptable1_menu1", 12.0f);
    // Polled and dispatched once here, before the first picture; the settings stay the same for
    // the pages below.
    QvAttachmentPoller::pollNow();
    qvtest::MessagePump::dispatchPending();

    auto& tabs = e.getMainPanel().getTabs();
    auto& footer = e.getFooter();

    // FX: every item of the order strip in its effect's colour.
    tabs.setCurrentTabIndex (QvTrenzo_MainPanel::effectTab);
    {
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-page-fx-1176");
        auto& strip = e.getMainPanel().getEffectPage()->orderToolbar.getToolbar();
        for (int i = 0; i < strip.getNumItems(); ++i)
        {
            const auto area = within (e, *strip.getItemComponent (i));
            // The palette keeps the effects' colours one after another from fxGate on, so an
            // item's id serves as its offset.
            EXPECT_GT (near (shot, (*palette)[QvColourPalette::fxGate + strip.getItemId (i)], area, 60),
                       area.getWidth() * area.getHeight() / 4) << strip.getItemComponent (i)->getButtonText();
        }
    }

    // GROOVE: step 5's dot drawn late of its grid line.
    tabs.setCurrentTabIndex (QvTrenzo_MainPanel::grooveTab);
    {
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-page-groove-1176");
        auto& groove = *e.getMainPanel().getGroovePage();
        // The groove page gives step positions and graph area in its own coordinates, so its
        // origin in the editor is added.
        const auto origin = e.getLocalPoint (&groove, juce::Point<int>()).toFloat();
        const auto graph = groove.getGraphArea() + origin;
        // The dot stands at its step's line plus the shown shift, which is a fraction of one step,
        // a sixteenth of the graph.
        const auto x = (float) groove.getStepX (5) + origin.x + QvPelmark_MainPanel::shownShift (0.95) * graph.getWidth() / 16.0f;
        // A tenth of the graph's height to each side, at least 2: a height of 200 gives a square
        // of 40 pixels.
        const auto half = juce::jmax (2, (int) (0.1f * graph.getHeight()));
        EXPECT_GT (near (shot, juce::Colour (0xfff55b1d), { (int) x - half, (int) graph.getCentreY() - half, 2 * half, 2 * half }, 60), 3)
            << "the dot of step 5";
    }

    // TABLE/ACC: shape 12's icon in the first box of the first shape table.
    tabs.setCurrentTabIndex (QvTrenzo_MainPanel::tableTab);
    {
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-page-table-1176");
        // Table and box are counted from 0 here but from 1 in the parameter's name,
        // shptable1_menu1.
        auto& box = e.getMainPanel().getTablePage()->getShapeTable (0).getBox (0);
        EXPECT_GT (near (shot, (*palette)[QvColourPalette::light], within (e, box), 60), 6) << "the shape icon";
    }

    // The footer's PATTERN page: pattern 7 lit.
    tabs.setCurrentTabIndex (QvTrenzo_MainPanel::unitTab);
    footer.getPageButton (QvTrenzo_FooterPanelMain::patternPage).setToggleState (true, juce::sendNotificationSync);
    {
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-page-pattern-1176");
        auto& button = footer.getPatternPage().getSnapshotPanel().getButton (6);
        const auto area = within (e, button);
        EXPECT_GT (near (shot, button.findColour (juce::TextButton::buttonOnColourId), area, 12), area.getWidth() * area.getHeight() / 3)
            << "pattern 7 lit";
    }

    // The pattern tools open over the unit page.
    auto& unit = *e.getMainPanel().getUnitPage();
    unit.openPatternTools();
    juce::Component* tools = nullptr;
    for (auto* child : unit.getChildren())
        if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
            for (auto* inside : box->getChildren())
                if (dynamic_cast<QvTrenzo_RndSetallRotDup*> (inside) != nullptr)
                    tools = inside;
    ASSERT_NE (tools, nullptr);
    const qvtest::ComponentSnapshot shot (e);
    keep (shot, "editor-page-tools-1176");
    EXPECT_TRUE (shot.hasDrawingIn (within (e, *tools), 200)) << "the four tool panels";
}

TEST (EditorAppearance, TheSliceArrangerInPlaceOfTheGrid)
{
    OpenEditor open;
    auto& e = *open.editor;
    qvtest::SliceFixtures::write (open.processor->slicePoints.tree, qvtest::SliceFixtures::equal (6), 0.95);
    e.refreshAttachments();
    qvtest::WavFixtures fixtures;
    ASSERT_TRUE (showFixtureSample (e, fixtures));
    // Steps 0 to 11 run through slices 0 to 5 twice. Steps 12 to 15 take the items 32 to 35, of
    // which 35 stands for no slice.
    for (int s = 0; s < qv::numSteps; ++s)
        open.processor->setParameterByIndex (s, (float) (s < 12 ? s % 6 : 32 + s % 4));

    auto& unit = *e.getMainPanel().getUnitPage();
    // triggerClick posts its click, so the arranger is visible after the pending messages have
    // run.
    unit.getStrip().getArrangerButton().triggerClick();
    qvtest::MessagePump::dispatchPending();
    auto& arranger = *unit.getArranger();
    ASSERT_TRUE (arranger.isVisible());
    open.processor->getPlayingStepValue() = 4;
    qvtest::MessagePump::dispatchPending();
    // The highlight may arrive later than the value changes; painting too early would show it away
    // from the column of step index 4.
    ASSERT_TRUE (qvtest::MessagePump::pumpUntil ([&] { return arranger.getHighlight().getBounds().getX() == arranger.getStepCell (4, 0).getX(); }, qvtest::MessagePump::eventBoundMs));

    for (const auto& size : { juce::Point<int> (705, 442), juce::Point<int> (1176, 738) })
    {
        SCOPED_TRACE (size.x);
        e.setSize (size.x, size.y);
        const qvtest::ComponentSnapshot shot (e);
        keep (shot, "editor-arranger-" + juce::String (size.x));

        // Steps 0 and 5 hold plain slices, 12 and 15 the items 32 and 35.
        for (int s : { 0, 5, 12, 15 })
        {
            const auto marker = within (e, arranger.getMarker (s));
            // Pins the marker to the cell of its step and slice, so that the colour count below
            // looks at the right place.
            ASSERT_EQ (arranger.getMarker (s).getBounds(), arranger.getStepCell (s, arranger.getStepSlice (s)));
            EXPECT_GT (near (shot, juce::Colour (0xffddc83a), marker, 130), marker.getWidth()) << "the marker of step " << s;
        }
        for (int item : { 0, 17, 32, 34 })
        {
            // Rows run from the top in falling order: cell 0 is item 35 and cell 35 is item 0, so
            // item 32 is found in cell 3. getCell is relative to the arranger, whose position is
            // added.
            const auto area = arranger.getCell (35 - item) + within (e, arranger).getPosition();
            EXPECT_GT (near (shot, (*juce::SharedResourcePointer<QvColourPalette>())[QvColourPalette::light], area, 60), 3)
                << arranger.getRowName (item);
        }
        EXPECT_TRUE (shot.hasDrawingIn (arranger.getCell (0) + within (e, arranger).getPosition(), 2)) << "the dashes of no slice";
        EXPECT_TRUE (shot.hasDrawingIn (within (e, arranger.getInOrderButton()), 3)) << "In Order";
        const auto wave = within (e, unit.getSampleView()->getThumbnailComponent());
        EXPECT_GT (near (shot, juce::Colour (0xff88c6c2), wave, 12), wave.getWidth() * 4) << "the waveform above";
    }
}
