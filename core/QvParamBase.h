#pragma once
#include "core/QvValueTreeHandler.h"
#include "core/SnapStateDefaults.h"
#include <array>

/** The processor's parameter side: creates the parameters and the state tree, and keeps what the
    pattern switching and the step-edit tools work with. */
class QvParamBase : public QvValueTreeHandler,
                    public juce::MultiTimer
{
public:
    explicit QvParamBase (juce::AudioProcessor& processor);
    ~QvParamBase() override;

    juce::AudioProcessorValueTreeState& getValueTreeState() override { return valueTreeState; }

    void timerCallback (int) override {}

    /** A change of parameter `index`, with its plain value, on the thread that made it: host
        automation calls this on the audio thread. */
    virtual void parameterChangedAt (int index, float value) = 0;

    /** Creates the parameters in index order, telling the listener each default as it goes, then
        the state tree. Called once, by the processor's constructor, with the engine present. */
    void createParametersAndState();

    /** Shows pattern `pattern`'s stored step values in the parameters; a repeat of the current
        pattern is skipped unless forced. */
    void applyPattern (int pattern, bool force);
    /** Copies one pattern onto another in the bank; the caller applies it when it is the current one. */
    void copyPattern (int from, int to);

    // Step-edit tools. Each use is one undo step.
    void randomiseStepRow (int row, bool reset);
    void randomiseSteps (bool reset);
    int rotateSteps (int mode);
    void duplicateSteps (int count);
    void setAllSteps (int row, float amount);
    void setSlicesInOrder();

    void loadStepLocks();
    void loadRowSelection (bool forRandomise);

    /** A value around `centre`, `spread` of the way to either side, within low..high; a spread of
        exactly 1 draws uniformly over the range instead. */
    static float randomValueInRange (juce::Random& generator, float centre, float spread, float low, float high);

    int getCurrentPattern() const noexcept { return currentPattern; }
    /** A restore brings the pattern's values itself; re-selecting another pattern afterwards must
        still switch. */
    void markPatternApplied (int pattern) noexcept { currentPattern = pattern; }

    void setBrowseFolder (const juce::String& folder) { browseFolder = folder; }
    const juce::String& getBrowseFolder() const noexcept { return browseFolder; }

    static constexpr int numStepRows = qv::numStepRows;

protected:
    void randomiseRows (const std::array<bool, numStepRows>& rows, bool reset);
    float randomStepValue (int row, float current, float spread, int slices);
    /** The highest value the step tools give a row. */
    float stepRowTop (int row) const;

    juce::SharedResourcePointer<SnapStateDefaults> snapStateDefaults;
    juce::String browseFolder;

public:
    juce::Value lastDirValue;
    juce::Value sampleNameValue;
    std::atomic<bool> outlock { false };
    juce::Value thirdValue;

protected:
    juce::Random rowRandom;
    juce::Random walkRandom;
    // Room for a rotation window that starts as late as the last step and spans every step.
    std::array<float, 2 * qv::numSteps> stepScratch {};
    std::array<bool, qv::numSteps> stepLocks {};
    std::array<bool, numStepRows> rowSelection {};
    const juce::StringArray randomTargetKeys { "rndtarget_slice", "rndtarget_onoff", "rndtarget_div", "rndtarget_shape",
                                               "rndtarget_rev", "rndtarget_pitch", "rndtarget_prob", "rndtarget_atk",
                                               "rndtarget_gate", "rndtarget_lev", "rndrange" };
    const juce::StringArray rotateKeys { "rot_slice", "rot_onoff", "rot_div", "rot_shape", "rot_rev",
                                         "rot_pitch", "rot_prob", "rot_atk", "rot_gate", "rot_lev" };
    juce::CriticalSection patternLock;
    int currentPattern = -1;

private:
    /** The value-tree state's listener of one parameter: a change arrives with its index, so nothing
        has to find the parameter by its ID. */
    struct IndexedListener : juce::AudioProcessorValueTreeState::Listener
    {
        void parameterChanged (const juce::String&, float value) override { owner->parameterChangedAt (index, value); }

        QvParamBase* owner = nullptr;
        int index = 0;
    };

    std::array<IndexedListener, QvParamTable::numParameters> parameterListeners;

public:
    juce::String fxPresetName, groovePresetName;
};
