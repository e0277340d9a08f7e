#pragma once
#include "engine/QvConstants.h"
#include "grid/QvSvgButton.h"
#include "laf/QvCLAF_StepParamSvgLabel.h"
#include "laf/QvColourPalette.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>
#include <deque>

/** The base of the step grid's rows: the row's icon label and die, sixteen step widgets bound
    to the sixteen parameters of one family, the dimming of the steps outside the sequence, the
    shared layout of label, die and cells, and the Shift edits that carry one step's change to
    the others.

    A Shift edit starts only from an edit the user makes in the row. A value that reaches a widget
    through its attachment (automation, undo, a preset or a restored state) while Shift happens to
    be held copies nothing: otherwise an undo with Shift down would overwrite fifteen steps. */
class QvGridCompBase : public juce::Component,
                       public juce::SettableTooltipClient,
                       public juce::Button::Listener,
                       public juce::MultiTimer
{
public:
    static constexpr int numSteps = qv::numSteps;

    QvGridCompBase();
    ~QvGridCompBase() override;

    void buttonClicked (juce::Button*) override {}
    void timerCallback (int timerId) override;

    /** Binds the sixteen step widgets to the family's parameters; called once per editor. */
    virtual void attach (juce::AudioProcessorValueTreeState& state);
    /** Enables steps start .. start + size (modulo 16) and dims the rest. */
    virtual void setActiveRange (int start, int size);
    /** Computes the row, label, die and cell rectangles from the current size. */
    virtual void layout();

    void paint (juce::Graphics& g) override;
    void resized() override;

    /** The columns of a row `width` wide: label, die and the sixteen cells. The step lights
        above the grid use the same, so that they sit over the cells. */
    struct Columns
    {
        int labelWidth, buttonWidth, firstCellX, cellWidth;
    };
    static Columns computeColumns (int width) noexcept;

    /** Step widget i (0 .. 15). */
    virtual juce::Component& getStepWidget (int step) = 0;

    juce::Label& getRowLabel() noexcept { return rowLabel; }
    QvSvgButton& getRowButton() noexcept { return rowButton; }
    const juce::Array<juce::Rectangle<int>>& getCellAreas() const noexcept { return cellAreas; }
    juce::Rectangle<int> getLabelArea() const noexcept { return labelArea; }
    juce::Rectangle<int> getButtonArea() const noexcept { return buttonArea; }
    const juce::String& getRowKey() const noexcept { return rowKey; }
    const juce::String& getParameterPrefix() const noexcept { return parameterPrefix; }

    /** The one timer the Shift edits use. */
    static constexpr int shiftTimerId = 0;
    static constexpr int continuousDelayMs = 100;
    static constexpr int discreteDelayMs = 50;

protected:
    enum class ShiftVariant { continuous, discrete };

    /** Label and, unless targetIndex is negative, the die; then the row is made opaque. */
    void setUpRow (const juce::String& key, const juce::String& prefix, int targetIndex, ShiftVariant variant);

    /** The continuous variant's callbacks, wired to a step slider. */
    void wireContinuousShift (juce::Slider& slider, int step);
    /** The discrete variant: a state change of step `step`; `byUser` when the user made it in the row. */
    void discreteStepChanged (int step, bool byUser);

    /** One attachment of kind A per step, between `prefix` + (i + 1) and step widget i (a W). */
    template <typename A, typename W>
    void attachSteps (juce::AudioProcessorValueTreeState& state, juce::OwnedArray<A>& attachments)
    {
        for (int i = 0; i < numSteps; ++i)
            attachments.add (new A (state, parameterPrefix + juce::String (i + 1), static_cast<W&> (getStepWidget (i))));
    }

    /** True when the real-time modifiers hold Shift. */
    static bool isShiftHeld();

    juce::SharedResourcePointer<QvCLAF_StepParamSvgLabel> labelLook;
    juce::Rectangle<int> rowArea;
    juce::Rectangle<float> rowAreaF;
    juce::Rectangle<int> labelArea, buttonArea;
    juce::Label rowLabel;
    QvSvgButton rowButton;
    juce::SharedResourcePointer<QvColourPalette> palette;

    int activeStep = 0;
    double lastStepValue = 0.0;
    std::deque<double> pendingDeltas;
    juce::Array<juce::Rectangle<int>> cellAreas;

private:
    void applyPendingDeltas();
    void copyActiveState();
    std::array<bool, numSteps> readLockFlags() const;

    juce::String rowKey, parameterPrefix;
    ShiftVariant shiftVariant = ShiftVariant::continuous;
    bool hasRowButton = false;
    /** The step whose slider the user is dragging (a press, a wheel move, a double click), or -1. */
    int userDragStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvGridCompBase)
};
