/*
 * Edits the timing shift of each groove step through a row of knobs running from 0 to 1, where 0.5
 * means no shift, and draws the shifts as dots on a grid. Randomise, reset, preset load and MIDI
 * import all end in setValue on the step knobs, whose change callback updates stepValues and
 * repaints. Locks and the random range are read from the "groove" child of the state and written
 * through the processor, which is found by walking up the component tree. computeLayout() stores
 * the geometry that resized() and paint() share.
 */
#include "patterns/QvPelmark_MainPanel.h"

#include "core/QvEditorServices.h"
#include "core/QvtrenzoAudioProcessor.h"
#include "laf/QvLayout.h"
#include <cmath>

namespace
{
const juce::Colour grooveAccent (0xfff55b1d), grooveButtonBody (0xff517c63), grooveButtonTextOn (0xff3e5f4c),
                   grooveLabelInk (0xff423f3f);

QvtrenzoAudioProcessor* processorAbove (juce::Component& page)
{
    // Null while the page has no editor above it, as during its own construction, so callers look
    // the processor up at the moment of use and test the result.
    auto* editor = page.findParentComponentOfClass<QvEditorServices>();
    return editor != nullptr ? editor->getProcessor() : nullptr;
}

/** The stored random range, or its default when the stored value is unusable. */
double storedGrooveRange (const juce::ValueTree& groove)
{
    // A missing child or property reads as 1.0. The finite test is needed because jlimit lets NaN
    // through; finite values outside the range are clamped, so 1.7 becomes 1.0 and -0.2 becomes
    // 0.0.
    const auto stored = (double) groove.getProperty ("grv_rndrange", 1.0);
    return std::isfinite (stored) ? juce::jlimit (0.0, 1.0, stored) : 1.0;
}

/** "*.mid" and "*.midi" in every letter case ("*.mid;*.miD;...;*.MIDI"). The choosers compare
    patterns with names case-sensitively on Linux (JUCE's own browser, and the dialogs it hands
    them to), and a plain "*.mid" hid "GROOVE.MID" there. */
juce::String midiFilePatternsInAnyCase()
{
    juce::StringArray patterns;
    for (const juce::String extension : { "mid", "midi" })
    {
        const auto length = extension.length();
        // The bits of `upper` choose which letters are capitals: for "mid", 4 is binary 100 and
        // raises only the letter at index 2, giving "*.miD". Three letters give 8 patterns and
        // four give 16, so the list holds 24.
        for (int upper = 0; upper < (1 << length); ++upper)
        {
            juce::String pattern ("*.");
            for (int i = 0; i < length; ++i)
            {
                const auto letter = juce::String::charToString (extension[i]);
                pattern << ((upper >> i) & 1 ? letter.toUpperCase() : letter);
            }
            patterns.add (pattern);
        }
    }
    return patterns.joinIntoString (";");
}
} // namespace

//==============================================================================
double QvPelmark_MainPanel::AdjSnapSlider::snapValue (double attemptedValue, DragMode)
{
    // Compared as the parameter's floats: a turn to 0.505 reaches here as the float nearest it.
    const auto value = (float) attemptedValue;
    // Both limits are exclusive: 0.497 snaps to 0.5 while 0.505 is kept. Outside the window the
    // original double is returned, not its float copy.
    return value > 0.495f && value < 0.505f ? 0.5 : attemptedValue;
}

//==============================================================================
QvPelmark_MainPanel::QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& folder)
    : valueTreeState (state)
{
    // An empty folder leaves the member's own initial value in place.
    if (folder.isNotEmpty())
        presetFolder = folder;

    addAndMakeVisible (controlStrip);

    const auto& colours = *palette;
    const auto controlBackground = colours[QvColourPalette::controlBackground];

    for (int n = 1; n <= numSteps; ++n)
    {
        auto& knob = getStepKnob (n);
        setupRotarySlider (knob, &knobLook.get(), juce::String (n),
                           "Step Shift  :  sets the timing shift factor of this step");
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, controlBackground);
        knob.setColour (juce::Slider::thumbColourId, controlBackground);
        knob.setColour (juce::Slider::trackColourId, grooveAccent);
        // `n` is captured by value because the loop variable is gone by the time the knob moves.
        knob.onValueChange = [this, n] { stepKnobMoved (n); };
    }

    for (int n = 1; n <= numSteps; ++n)
    {
        auto& knob = getStepKnob (n);
        const auto id = "grv_adj" + juce::String (n);
        // A knob whose parameter does not exist stays usable, just unattached.
        if (valueTreeState.getParameter (id) != nullptr)
            knobAttachments.push_back (std::make_unique<QvSliderAttachment> (valueTreeState, id, knob));

        // Copied here because the change callback does not run for a knob whose value stayed the
        // same while it was attached.
        stepValues[(size_t) n - 1] = knob.getValue();
    }

    auto setUpButton = [&] (juce::TextButton& button, juce::LookAndFeel& look, const juce::String& tooltip)
    {
        addAndMakeVisible (button);
        // The name is taken from the button's text, so the text has to be set before this helper
        // is called, as the lock loop does.
        button.setName (button.getButtonText());
        button.setLookAndFeel (&look);
        button.setColour (juce::TextButton::textColourOnId, grooveButtonTextOn);
        button.setColour (juce::TextButton::textColourOffId, colours[QvColourPalette::light]);
        button.setTooltip (tooltip);
    };

    setUpButton (resetButton, buttonLook.get(), "Reset  :  resets all step values");
    for (auto* button : { &resetButton, &rndButton })
    {
        button->setColour (juce::TextButton::buttonColourId, grooveButtonBody);
        button->setColour (juce::TextButton::buttonOnColourId, grooveButtonBody);
    }
    resetButton.onClick = [this] { resetSteps(); };

    const auto groove = valueTreeState.state.getChildWithName ("groove");
    for (int k = 1; k <= numLocks; ++k)
    {
        auto& lock = lockButtons[(size_t) k - 1];
        lock.setButtonText ("Lock");
        setUpButton (lock, lockLook.get(), {});
        lock.setClickingTogglesState (true);
        lock.setColour (juce::TextButton::buttonOnColourId, grooveAccent);
        lock.setColour (juce::TextButton::buttonColourId, controlBackground);
        // The toggle has already flipped when onClick runs, so the state read here is the new one.
        // Locks count from 1 in this loop but are passed on from 0.
        lock.onClick = [this, k]
        {
            if (auto* processor = processorAbove (*this))
                processor->setGrooveStepLock (k - 1, lockButtons[(size_t) k - 1].getToggleState());
        };
    }
    loadStepLocks (valueTreeState);

    addAndMakeVisible (rangeKnob);
    rangeKnob.setLookAndFeel (&numberBoxLook.get());
    rangeKnob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    rangeKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // The sweep runs from 1.3 pi to 2.7 pi, an arc of 252 degrees, and stops at its ends instead
    // of wrapping round.
    rangeKnob.setRotaryParameters (juce::MathConstants<float>::pi * 1.3f, juce::MathConstants<float>::pi * 2.7f, true);
    rangeKnob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    rangeKnob.setRange (0.0, 1.0, 0.01);
    rangeKnob.setName ("GrvRange");
    rangeKnob.setTooltip ("Random Range  :  sets the randomize range (0 to 100%)");
    rangeKnob.setColour (juce::Slider::backgroundColourId, grooveButtonBody);
    rangeKnob.setColour (juce::Slider::trackColourId, juce::Colour (0x00517c63));
    rangeKnob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0x00505050));
    rangeKnob.setColour (juce::Slider::textBoxTextColourId, colours[QvColourPalette::light]);
    // Shown as stored, without writing it back: the knob's 0.01 steps would round it.
    rangeKnob.setValue (storedGrooveRange (groove), juce::dontSendNotification);
    // Every change is kept, whether dragged, wheeled or keyed, so a range that "Rnd" used is saved.
    rangeKnob.onValueChange = [this]
    {
        if (auto* processor = processorAbove (*this))
            processor->setGrooveRandomRange ((float) rangeKnob.getValue());
    };

    setUpButton (rndButton, buttonLook.get(), "Randomize  :  randomizes all step values");
    rndButton.onClick = [this] { randomiseSteps(); };
}

QvPelmark_MainPanel::~QvPelmark_MainPanel()
{
    // The attachments refer to the knobs, so they go first. Each control then lets go of its look,
    // since JUCE asserts when a LookAndFeel is deleted while a component still uses it.
    knobAttachments.clear();

    for (auto& knob : stepKnobs)
        knob.setLookAndFeel (nullptr);
    for (auto& lock : lockButtons)
        lock.setLookAndFeel (nullptr);
    for (auto* button : { &resetButton, &rndButton })
        button->setLookAndFeel (nullptr);
    rangeKnob.setLookAndFeel (nullptr);
}

bool QvPelmark_MainPanel::isStepLocked (int lock) const noexcept
{
    // Takes the lock's index from 0, not the step number: lock 0 guards step 2. An index out of
    // range counts as unlocked.
    return juce::isPositiveAndBelow (lock, numLocks) && lockButtons[(size_t) lock].getToggleState();
}

//==============================================================================
void QvPelmark_MainPanel::stepKnobMoved (int step)
{
    // Steps count from 1 and the array from 0. The repaint is what moves the step's dot, as
    // paint() reads the knobs directly.
    stepValues[(size_t) step - 1] = getStepKnob (step).getValue();
    repaint();
}

// A missing child or property reads as 0 and leaves the step unlocked; a number above 0 locks it.
// No notification is sent, so loading does not run onClick and write the locks back to the
// processor.
void QvPelmark_MainPanel::loadStepLocks (juce::AudioProcessorValueTreeState& state)
{
    const auto groove = state.state.getChildWithName ("groove");
    for (int k = 1; k <= numLocks; ++k)
        lockButtons[(size_t) k - 1].setToggleState ((double) groove.getProperty ("grv_steplock" + juce::String (k), 0.0) > 0.0,
                                                    juce::dontSendNotification);
}

void QvPelmark_MainPanel::randomiseSteps()
{
    random.setSeedRandomly();
    // The exponent makes the lower part of the range finer: a knob at 0.5 gives an amount of about
    // 0.287. At 0 the amount is 0, and a step changes only if it lies outside the final limits.
    const auto amount = std::pow ((float) rangeKnob.getValue(), 1.8f);

    // Step 1 stays: it starts the bar.
    for (int n = 2; n <= numSteps; ++n)
    {
        // Step 2 is guarded by the lock at index 0, hence the offset of two.
        if (lockButtons[(size_t) n - 2].getToggleState())
            continue;

        auto& knob = getStepKnob (n);
        double value;
        // The exact comparison holds because 1 to any power is exactly 1. At full range the new
        // value ignores the old one; below it, the step wanders from where it stands, so repeated
        // presses add up.
        if (amount == 1.0f)
        {
            value = random.nextFloat();
        }
        else
        {
            const auto sign = random.nextBool() ? 1.0f : -1.0f;
            // With the range at 0.5, a knob at 0.5 lands between about 0.213 and 0.787.
            value = juce::jlimit (0.0, 1.0, knob.getValue() + (double) (random.nextFloat() * amount * sign));
        }

        // The tighter limits keep a random step off the knob's ends, which holds the shown shift
        // within about 0.441 of a step either way. The synchronous notification updates stepValues
        // before the next step is handled.
        knob.setValue (juce::jlimit (0.05, 0.95, value), juce::sendNotificationSync);
    }
}

void QvPelmark_MainPanel::resetSteps()
{
    // Locks are not consulted here: step 1 and locked steps return to the centre too, and the lock
    // buttons keep their state.
    for (auto& knob : stepKnobs)
        knob.setValue (0.5, juce::sendNotificationSync);
}

//==============================================================================
void QvPelmark_MainPanel::presetLoaded (const juce::ValueTree& tree)
{
    // The knobs take their values at once, but the asynchronous notification runs their callbacks
    // later from the message loop, so stepValues still holds the old values when this method
    // returns.
    for (int n = 1; n <= numSteps; ++n)
        getStepKnob (n).setValue (stepValueFromTree (tree, n), juce::sendNotificationAsync);

    controlStrip.setPresetName (tree.getProperty ("presetname").toString());
}

void QvPelmark_MainPanel::showPresetName (const juce::String& name)
{
    // Changes only the button's text, whereas a load or a save goes through the strip's
    // setPresetName().
    controlStrip.nameButton.setButtonText (name);
}

void QvPelmark_MainPanel::presetSavedAs (const juce::String& name)
{
    controlStrip.setPresetName (name);
}

void QvPelmark_MainPanel::storePresetFolder()
{
    // Without an editor or processor above the panel, nothing is stored.
    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        if (auto* processor = editor->getProcessor())
        {
            processor->groovePresetFolder = presetFolder;
            editor->saveSettings();
        }
}

//==============================================================================
void QvPelmark_MainPanel::openMidiImportChooser()
{
    launchFileChooser ({ "Select Groove Template Midi File",
                         juce::File::getSpecialLocation (juce::File::userDesktopDirectory),
                         juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                         midiFilePatternsInAnyCase() },
                       [this] (const juce::File& chosen) { applyGrooveMidiFile (chosen); });
}

void QvPelmark_MainPanel::applyGrooveMidiFile (const juce::File& chosen)
{
    // A cancel, or a file that gives no groove, must not put an older groove back on the knobs.
    if (chosen == juce::File() || ! parseGrooveMidiFile (chosen))
        return;

    // Only a successful parse reaches this point, so importOffsets holds the groove just read.
    setKnobsFromOffsets (importOffsets);
    relayoutTabs();
}

void QvPelmark_MainPanel::setKnobsFromOffsets (const std::array<double, numSteps>& offsets)
{
    // Locked steps are overwritten as well; the locks hold only against randomising.
    for (int n = 1; n <= numSteps; ++n)
        getStepKnob (n).setValue (stepValueFromOffset (n, offsets[(size_t) n - 1]), juce::sendNotificationAsync);
}

void QvPelmark_MainPanel::relayoutTabs()
{
    // The main panel's tabs: each change of the bar's depth lays the pages out again.
    if (auto* tabs = findParentComponentOfClass<juce::TabbedComponent>())
    {
        const auto depth = tabs->getTabBarDepth();
        // Two real changes are needed, because JUCE ignores a depth equal to the current one. A
        // bar of depth 0 would see no change at all, so it is left alone.
        if (depth != 0)
        {
            tabs->setTabBarDepth (0);
            tabs->setTabBarDepth (depth);
        }
    }
}

bool QvPelmark_MainPanel::parseGrooveMidiFile (const juce::File& file)
{
    midiFile.clear();

    juce::MemoryBlock bytes;
    if (! readBoundedFile (file, bytes))
        return false;

    const auto groove = readGroove (bytes);
    if (! groove.has_value())
        return false;

    // Assigned only after every check has passed: a failed import returns false and leaves the
    // previous offsets as they were.
    importOffsets = *groove;
    return true;
}

std::optional<std::array<double, QvPelmark_MainPanel::numSteps>> QvPelmark_MainPanel::readGroove (const juce::MemoryBlock& bytes)
{
    // The stream reads the block in place without copying it, so `bytes` has to outlive it.
    juce::MemoryInputStream stream (bytes, false);
    // Only note-ons count, so note-offs are not matched: matching takes time quadratic in a file
    // of notes never released.
    if (! midiFile.readFrom (stream, false))
        return std::nullopt;

    // SMPTE frames (negative) or 0 give no ticks per quarter note to measure steps with.
    const auto ticksInFile = (int) midiFile.getTimeFormat();
    if (ticksInFile <= 0)
        return std::nullopt;

    // A format 1 file keeps tempo and names in its first track: the notes are in the first track
    // that has any.
    const juce::MidiMessageSequence* notes = nullptr;
    // The inner break leaves only the event loop; the test on `notes` is what ends the search
    // through the tracks.
    for (int t = 0; t < midiFile.getNumTracks() && notes == nullptr; ++t)
    {
        const auto* track = midiFile.getTrack (t);
        for (const auto* event : *track)
            if (event->message.isNoteOn())
            {
                notes = track;
                break;
            }
    }

    if (notes == nullptr)
        return std::nullopt;

    // A step that no note falls on keeps 0, meaning no shift.
    std::array<double, numSteps> offsets {};
    // The end of the last step's window. Notes from here on are ignored, which also keeps the step
    // index below numSteps.
    const auto lastCatch = stepCatchAfter + ticksPerStep * (numSteps - 1);

    for (const auto* event : *notes)
    {
        // isNoteOn leaves out velocity 0, which is a note-off.
        if (! event->message.isNoteOn())
            continue;

        // Rescales the file's resolution to the panel's own: in a file of 480 ticks per quarter, a
        // note at tick 240 comes out at half of ticksPerQuarter.
        const auto tick = event->message.getTimeStamp() * ticksPerQuarter / (double) ticksInFile;
        // Stopping is enough because JUCE sorts a track by time as it reads it, so later notes lie
        // further on still.
        if (tick >= lastCatch)
            break;

        // The first window is stepCatchAfter ticks long and each later one ticksPerStep, so a note
        // exactly at stepCatchAfter already belongs to index 1. A note shortly before a step's
        // grid line can thus count as that step played early.
        const auto step = tick < stepCatchAfter ? 0 : (int) ((tick - stepCatchAfter) / ticksPerStep) + 1;
        // The distance from the grid line is cut to whole ticks towards zero, then expressed as a
        // fraction of a step; early notes come out negative. When several notes share a window,
        // the last one read decides.
        offsets[(size_t) step] = std::trunc (tick - ticksPerStep * step) / ticksPerStep;
    }

    return offsets;
}

//==============================================================================
float QvPelmark_MainPanel::shownShift (double knobValue) noexcept
{
    // Maps 0 to -0.49, 0.5 to 0 and 1 to +0.49 of a step; 0.75 gives 0.245. The clamp also covers
    // knob values outside 0 to 1.
    return juce::jlimit (-0.49f, 0.49f, (float) knobValue * 0.98f - 0.49f);
}

juce::String QvPelmark_MainPanel::shiftLabel (double knobValue)
{
    // Rounds down to three decimals, so negative shifts move away from zero: 0.2456 becomes 0.245,
    // but -0.2456 becomes -0.246. A positive shift under 0.001 is therefore labelled "0".
    const auto cut = std::floor (shownShift (knobValue) * 1000.0f) / 1000.0f;
    if (cut == 0.0f)
        return "0";
    return (cut > 0.0f ? "+" : "") + juce::String (cut);
}

//==============================================================================
void QvPelmark_MainPanel::computeLayout()
{
    // Local bounds have their origin at zero, so moving the panel without resizing it keeps the
    // stored layout.
    if (getLocalBounds() == layoutBounds)
        return;
    storeLayoutBounds();

    using QvLayout::part;
    const auto w = getWidth(), h = getHeight();
    const auto wf = (float) w, hf = (float) h;

    const auto side = part (0.15f, w);
    stripArea = { side, part (0.77f, h), w - 2 * side, part (0.1f, h) };

    const juce::Rectangle<float> band (0.1f * wf, 0.11f * hf, 0.8f * wf, 0.08f * hf);
    graphArea = { band.getX(), band.getBottom() + juce::jmax (1.0f, 0.8f * band.getHeight()), band.getWidth(), 0.2f * hf };
    titleArea = { band.getX() + 0.3f * band.getWidth(), band.getY(), 0.4f * band.getWidth(), band.getHeight() };

    const auto& g = graphArea;
    // A step is a sixteenth of the graph's width. With a graph 800 wide, steps are 50 apart and
    // step 5 stands 200 from the left edge.
    stepWidth = g.getWidth() * 0.0625f;
    for (int k = 0; k < numSteps; ++k)
        stepX[(size_t) k] = (double) g.getX() + (double) k * 0.0625 * (double) g.getWidth();

    // The path keeps its old lines until cleared; without this, each new size would add another
    // grid on top.
    gridPath.clear();
    // `from` and `to` are fractions of the graph's height, measured from its top.
    auto addLine = [this, &g] (float x, float from, float to)
    {
        gridPath.startNewSubPath (x, g.getY() + from * g.getHeight());
        gridPath.lineTo (x, g.getY() + to * g.getHeight());
    };
    addLine (g.getX(), 0.0f, 1.0f);
    addLine (g.getRight(), 0.0f, 1.0f);
    gridPath.startNewSubPath (g.getX(), g.getCentreY());
    gridPath.lineTo (g.getRight(), g.getCentreY());
    addLine (g.getX() + g.getWidth() / 4.0f, 0.2f, 0.8f);
    addLine (g.getX() + 3.0f * g.getWidth() / 4.0f, 0.2f, 0.8f);
    addLine (g.getX() + g.getWidth() / 2.0f, 0.0f, 1.0f);
    // The three lines inside each quarter are the shortest, 30 percent of the height. Quarter
    // lines take 60 percent, while the edges and the middle run the full height.
    for (int q = 0; q < 4; ++q)
        for (int j = 1; j <= 3; ++j)
            addLine (g.getX() + (float) q * g.getWidth() / 4.0f + (float) j * stepWidth, 0.35f, 0.65f);

    labelArea = { g.getX(), g.getBottom() + juce::jmax (1.0f, 0.05f * g.getHeight()), juce::jmax (0.0f, stepWidth),
                  juce::jmax (0.0f, 0.2f * g.getHeight()) };

    const auto size = juce::roundToInt (stepWidth);
    // About 5 percent of the step is left free on either side, so neighbouring knobs do not touch.
    const auto knobWidth = size - 2 * part (0.05f, size), knobHeight = size;
    const auto knobY = juce::roundToInt (labelArea.getBottom() + (float) juce::jmax (1, part (0.01f, h)));
    // Each knob is centred on its step's grid line, so the first one reaches half its width to the
    // left of the graph.
    for (int k = 0; k < numSteps; ++k)
        knobAreas[(size_t) k] = { (int) stepX[(size_t) k] - knobWidth / 2, knobY, knobWidth, knobHeight };

    // Lock k sits under the knob of the step it guards, k + 1.
    for (int k = 1; k <= numLocks; ++k)
    {
        const auto& knob = knobAreas[(size_t) k];
        lockAreas[(size_t) k - 1] = { knob.getX(), knob.getBottom() + part (0.1f, knobHeight), knobWidth, part (0.4f, knobHeight) };
    }

    const auto shrink = part (0.01f, knobHeight);
    // The last step's line is one step short of the graph's right edge, and this column starts
    // just past that step's knob.
    const juce::Rectangle<int> column (knobAreas.back().getRight() + juce::jmax (1, part (0.013f, w)), knobY + shrink,
                                       knobWidth, juce::jmax (0, knobHeight - 2 * shrink));
    // The halving drops the remainder and the lower button takes it: a column 41 high gives 20 to
    // "Rnd" and 21 to "Reset".
    rndArea = column.withHeight (column.getHeight() / 2);
    resetArea = column.withTrimmedTop (rndArea.getHeight());
    const auto rangeX = rndArea.getRight() + juce::jmax (1, part (0.1f, rndArea.getWidth()));
    // The range box fills what is left up to 98.5 percent of the panel's width, and shrinks to
    // nothing if there is no room.
    rangeArea = { rangeX, rndArea.getY(), juce::jmax (0, part (0.985f, w) - rangeX), rndArea.getHeight() };
}

void QvPelmark_MainPanel::resized()
{
    // Has to come first, since the rectangles handed out below are the ones it stores.
    computeLayout();

    controlStrip.setBounds (stripArea);
    for (size_t k = 0; k < stepKnobs.size(); ++k)
        stepKnobs[k].setBounds (knobAreas[k]);
    for (size_t k = 0; k < lockButtons.size(); ++k)
        lockButtons[k].setBounds (lockAreas[k]);
    rndButton.setBounds (rndArea);
    resetButton.setBounds (resetArea);
    rangeKnob.setBounds (rangeArea);
}

void QvPelmark_MainPanel::paint (juce::Graphics& g)
{
    const auto title = titleArea.toNearestInt();
    g.setFont (juce::Font ("Bold", 10.0f, juce::Font::bold).withPointHeight (0.85f * titleArea.getHeight()));
    // The title is drawn twice, a faint accent copy first and a stronger one shifted slightly
    // right and down over it. The cast selects the 0 to 255 alpha; the float overload expects 0 to
    // 1.
    g.setColour (grooveAccent.withAlpha ((juce::uint8) 0x66));
    g.drawFittedText ("GROOVE  EDITOR", title, juce::Justification::centred, 1, 0.5f);
    g.setColour ((*palette)[QvColourPalette::controlBackground].withAlpha ((juce::uint8) 0xe3));
    g.drawFittedText ("GROOVE  EDITOR",
                      title.translated ((int) (0.01f * (float) title.getWidth()), (int) (0.05f * (float) title.getHeight())),
                      juce::Justification::centred, 1, 0.5f);

    // The grid has no colour of its own: it uses the one set for the second title pass, so the
    // order of these calls matters.
    g.strokePath (gridPath, juce::PathStrokeType (2.0f));

    g.setColour (grooveAccent);
    const auto dot = juce::jmax (0.0f, 0.1f * graphArea.getHeight());
    for (int n = 1; n <= numSteps; ++n)
    {
        // A knob at 0.75 with steps 50 wide puts the dot 12.25 to the right of its line. As shifts
        // stop at 0.49, the centres of neighbouring dots cannot pass each other.
        const auto x = (float) getStepX (n) + shownShift (getStepKnob (n).getValue()) * stepWidth;
        g.fillEllipse (x - dot / 2.0f, graphArea.getCentreY() - dot / 2.0f, dot, dot);
    }

    g.setColour (grooveLabelInk);
    g.setFont (juce::Font ("Medium", 10.0f, juce::Font::plain).withPointHeight (0.65f * labelArea.getHeight()));
    const auto labelWidth = juce::roundToInt (labelArea.getWidth());
    // Labels are centred on the step lines as the knobs are, not on the shifted dots, so they stay
    // put while a knob turns.
    for (int n = 1; n <= numSteps; ++n)
        g.drawFittedText (getStepLabel (n),
                          { (int) getStepX (n) - labelWidth / 2, juce::roundToInt (labelArea.getY()), labelWidth,
                            juce::roundToInt (labelArea.getHeight()) },
                          juce::Justification::centred, 1, 0.3f);
}
