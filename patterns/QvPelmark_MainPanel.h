#pragma once
#include "core/QvSliderAttachment.h"
#include "laf/QvCLAF_AdjKnob.h"
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvCLAF_GrvLockButton.h"
#include "laf/QvCLAF_NumbBoxSlider.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/GrooveCtrlMenuPanel.h"
#include "presets/QvPelmark_PresetMenuHandler.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <memory>
#include <optional>

/** The groove page and the groove preset handler. Sixteen knobs on `grv_adj1..16` shift the steps
    against the grid drawn above them; steps 2 to 16 have a Lock that keeps "Rnd" off them; "Reset"
    puts every step back on the grid. The strip below loads and saves groove presets and imports a
    groove from the first bar of a MIDI file.

    The knobs are the only way a value reaches `stepValues` (the handler's copy that presets save),
    always on the message thread, so that copy needs no lock. */
class QvPelmark_MainPanel : public QvTrenzo_GuiBase,
                            public QvPelmark_PresetMenuHandler
{
public:
    static constexpr int numLocks = numSteps - 1;
    /** A groove template's tick grid: 960 ticks per quarter note, 240 per sixteenth step. */
    static constexpr double ticksPerQuarter = 960.0, ticksPerStep = 240.0;
    /** A note belongs to step k from 110 ticks before it to 129 ticks after it. */
    static constexpr double stepCatchAfter = 130.0;

    /** A step knob: a value turned close to the centre lands exactly on the grid. */
    class AdjSnapSlider : public juce::Slider
    {
    public:
        double snapValue (double attemptedValue, DragMode dragMode) override;
    };

    QvPelmark_MainPanel (juce::AudioProcessorValueTreeState& state, const juce::String& presetFolder);
    ~QvPelmark_MainPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Sets the Lock toggles from grv_steplock1 .. 15, without notification. */
    void loadStepLocks (juce::AudioProcessorValueTreeState& state);

    /** "Rnd": moves each unlocked step from 2 to 16 by up to the range (to the power 1.8) either way,
        or anywhere at 100 %, and keeps it within 0.05 .. 0.95. */
    void randomiseSteps();
    /** "Reset": every step on the grid, locks ignored. */
    void resetSteps();

    /** Sets the steps from a loaded preset (the knobs follow at the next message) and shows its name. */
    void presetLoaded (const juce::ValueTree& tree) override;
    /** Stores the preset folder as the processor's groove preset folder and saves the settings. */
    void storePresetFolder() override;

    /** "Midi Import": asks for a groove template; the answer goes to applyGrooveMidiFile. */
    void openMidiImportChooser();
    /** Takes the groove of a chosen MIDI file onto the knobs. A cancel (juce::File()) or a file that
        gives no groove changes nothing. */
    void applyGrooveMidiFile (const juce::File& chosen);
    /** Reads a groove into `importOffsets`; false, and `importOffsets` kept, when the file gives none. */
    bool parseGrooveMidiFile (const juce::File& file);

    /** The offsets (in steps) of the last groove taken from a file. */
    const std::array<double, numSteps>& getImportOffsets() const noexcept { return importOffsets; }

    /** The shift a knob value shows, in steps: clamp (v × 0.98 − 0.49, ±0.49). */
    static float shownShift (double knobValue) noexcept;
    /** The label under a step: its shown shift cut down to thousandths, "+" when above 0. */
    static juce::String shiftLabel (double knobValue);
    /** The label under step n (1..16) as it is drawn now. */
    juce::String getStepLabel (int step) const { return shiftLabel (getStepKnob (step).getValue()); }

    juce::TextButton& getPresetNameButton() noexcept { return controlStrip.nameButton; }
    /** Lock `lock` (0..14), which guards step lock + 2. */
    bool isStepLocked (int lock) const noexcept;
    const juce::String& getPresetFolder() const noexcept { return presetFolder; }

    AdjSnapSlider& getStepKnob (int step) noexcept { return stepKnobs[(size_t) step - 1]; }
    const AdjSnapSlider& getStepKnob (int step) const noexcept { return stepKnobs[(size_t) step - 1]; }
    juce::TextButton& getLockButton (int lock) noexcept { return lockButtons[(size_t) lock]; }
    juce::TextButton& getRndButton() noexcept { return rndButton; }
    juce::TextButton& getResetButton() noexcept { return resetButton; }
    juce::Slider& getRangeKnob() noexcept { return rangeKnob; }

    juce::Rectangle<float> getTitleArea() const noexcept { return titleArea; }
    juce::Rectangle<float> getGraphArea() const noexcept { return graphArea; }
    juce::Rectangle<float> getLabelArea() const noexcept { return labelArea; }
    /** Where step n (1..16) sits on the grid. */
    double getStepX (int step) const noexcept { return stepX[(size_t) step - 1]; }

    /** The preset strip. */
    GrooveCtrlMenuPanel controlStrip;

protected:
    /** Shows the new name on the strip. */
    void presetSavedAs (const juce::String& name) override;
    void showPresetName (const juce::String& name) override;

private:
    /** The groove of a file's bytes, or nothing. */
    std::optional<std::array<double, numSteps>> readGroove (const juce::MemoryBlock& bytes);
    void stepKnobMoved (int step);
    void relayoutTabs();
    /** Sets the knobs to the offsets, within each step's range; the knobs pass them on afterwards. */
    void setKnobsFromOffsets (const std::array<double, numSteps>& offsets);

    juce::AudioProcessorValueTreeState& valueTreeState;

    juce::SharedResourcePointer<QvCLAF_NumbBoxSlider> numberBoxLook;
    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> buttonLook;
    juce::SharedResourcePointer<QvCLAF_AdjKnob> knobLook;
    juce::SharedResourcePointer<QvCLAF_GrvLockButton> lockLook;

    juce::TextButton resetButton { "Reset" }, rndButton { "Rnd" };
    juce::Slider rangeKnob;
    juce::Random random;

    std::array<AdjSnapSlider, numSteps> stepKnobs;
    std::array<juce::TextButton, numLocks> lockButtons;
    std::vector<std::unique_ptr<QvSliderAttachment>> knobAttachments;

    juce::MidiFile midiFile;
    std::array<double, numSteps> importOffsets {};

    juce::Rectangle<float> titleArea, graphArea, labelArea;
    juce::Rectangle<int> stripArea, rndArea, resetArea, rangeArea;
    std::array<juce::Rectangle<int>, numSteps> knobAreas;
    std::array<juce::Rectangle<int>, numLocks> lockAreas;
    float stepWidth = 0.0f;
    std::array<double, numSteps> stepX {};
    juce::Path gridPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvPelmark_MainPanel)
};
