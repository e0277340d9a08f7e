#pragma once
#include "grid/GridSeqStepLed.h"
#include "grid/QvGridSliceSelect.h"
#include "grid/QvGridStepCurve.h"
#include "grid/QvGridStepLock.h"
#include "grid/QvGridStepOnOff.h"
#include "grid/QvGridStepPitch.h"
#include "grid/QvGridStepRev.h"
#include "grid/QvGridStepSlider.h"
#include "grid/QvGridStepSubDiv.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The step grid: the step rows stacked one above the other under the band of the step lights.
    It binds and dims the rows together (never the lights) and tells the slider and slice rows
    which steps are locked. */
class QvTrenzo_GridSeqMain : public QvTrenzo_GuiBase
{
public:
    enum RowPosition { slicePlace, onOffPlace, divisionPlace, shapePlace, reversePlace, pitchPlace,
                       probabilityPlace, attackPlace, gatePlace, levelPlace, lockPlace, numRowPlaces };

    explicit QvTrenzo_GridSeqMain (juce::Value currentStep);
    ~QvTrenzo_GridSeqMain() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Binds the rows, in the order slice, on/off, division, shape, reverse, pitch, probability,
        attack, gate, level, lock. */
    void attachAll (juce::AudioProcessorValueTreeState& state);
    /** Steps start .. start + size (modulo 16) are enabled in every row, the rest dimmed. */
    void setActiveRange (int start, int size);
    /** Element i: whether lock button i is on. */
    std::array<bool, qv::numSteps> getLockFlags();

    bool isAttached() const noexcept { return attached; }
    juce::Range<int> getActiveRange() const noexcept { return activeRange; }

    QvGridSliceSelect& getSliceRow() noexcept { return sliceRow; }
    QvGridStepSubDiv& getDivisionRow() noexcept { return divisionRow; }
    QvGridStepCurve& getShapeRow() noexcept { return shapeRow; }
    QvGridStepOnOff& getOnOffRow() noexcept { return onOffRow; }
    QvGridStepRev& getReverseRow() noexcept { return reverseRow; }
    QvGridStepPitch& getPitchRow() noexcept { return pitchRow; }
    QvGridStepLock& getLockRow() noexcept { return lockRow; }
    /** The bar rows by kind: 0 attack, 1 gate, 2 level, 3 probability. */
    QvGridStepSlider& getBarRow (int kind) noexcept;
    GridSeqStepLed& getStepLights() noexcept { return stepLights; }
    /** Every row present, in the order attachAll binds them. */
    std::array<QvGridCompBase*, numRowPlaces> getRows() noexcept;

    /** Where the step lights and each row's place lie, by position 0 (slice) to 10 (lock). */
    juce::Rectangle<int> getLightArea() const noexcept { return lightArea; }
    juce::Rectangle<int> getRowPlace (int position) const noexcept { return rowPlaces[(size_t) position]; }

private:
    bool attached = false;
    juce::Range<int> activeRange { 0, 16 };

    QvGridSliceSelect sliceRow;
    QvGridStepSubDiv divisionRow;
    QvGridStepCurve shapeRow;
    QvGridStepOnOff onOffRow;
    QvGridStepRev reverseRow;
    QvGridStepPitch pitchRow;
    QvGridStepLock lockRow;
    QvGridStepSlider probabilityRow { 3 }, attackRow { 0 }, gateRow { 1 }, levelRow { 2 };
    GridSeqStepLed stepLights;

    juce::Rectangle<int> lightArea;
    std::array<juce::Rectangle<int>, numRowPlaces> rowPlaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_GridSeqMain)
};
