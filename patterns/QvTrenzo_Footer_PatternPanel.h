#pragma once
#include "core/QvButtonAttachment.h"
#include "core/QvComboBoxAttachment.h"
#include "laf/QvCLAF_ChainerStepMenu.h"
#include "laf/QvCLAF_MidiCtrlButton.h"
#include "laf/QvCLAF_ParamNameLabel.h"
#include "laf/QvCLAF_PowerButton.h"
#include "laf/QvCLAF_SectionLabel.h"
#include "laf/QvCLAF_StartSizeMenu.h"
#include "laf/QvCLAF_TickButton.h"
#include "laf/QvComboBox.h"
#include "laf/QvTrenzo_GuiBase.h"
#include "patterns/PatternButtonPanel.h"
#include "patterns/PatternChainerStepLed.h"
#include "patterns/PatternSectionButtonPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <array>

/** The footer's pattern page: the 24 snapshot buttons with the MIDI pattern-select switch, and
    the 64-step pattern chainer (Power, host sync, step increment, start and size, the step boxes
    of one section at a time under their light, and the section buttons). Everything is bound to
    parameters; the page holds no pattern data. */
class QvTrenzo_Footer_PatternPanel : public QvTrenzo_GuiBase
{
public:
    static constexpr int numChainerSteps = 64;

    QvTrenzo_Footer_PatternPanel (juce::AudioProcessorValueTreeState& state, juce::Value chainerPosition);
    ~QvTrenzo_Footer_PatternPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void computeLayout() override;

    /** Shows the step boxes of the section `sectionPanel` shows and hides the other 48. */
    void updateSectionCombos();
    /** Section `section` in the boxes, the headers and the light (which moves at the next position). */
    void showSection (int section);

    /** "Pattern select with midi notes C<o>~B<o+1>", o being the host's octave of note 24. */
    static juce::String midiNoteRangeText (juce::PluginHostType::HostType host);
    /** The chainer step number written in header cell `column` for the section shown. */
    juce::String getHeaderText (int column) const;

    PatternButtonPanel& getSnapshotPanel() noexcept          { return snapshotPanel; }
    PatternSectionButtonPanel& getSectionPanel() noexcept    { return sectionPanel; }
    PatternChainerStepLed& getStepLed() noexcept             { return stepLed; }
    juce::TextButton& getPowerButton() noexcept              { return powerButton; }
    juce::ToggleButton& getSyncToggle() noexcept             { return syncToggle; }
    QvComboBox& getIncCombo() noexcept                       { return incCombo; }
    QvComboBox& getStartCombo() noexcept                     { return startCombo; }
    QvComboBox& getSizeCombo() noexcept                      { return sizeCombo; }
    QvComboBox& getStepCombo (int index) noexcept            { return stepCombos[(size_t) index]; }
    juce::TextButton& getMidiButton() noexcept               { return midiButton; }
    juce::Label& getMidiLabel() noexcept                     { return midiLabel; }
    juce::Label& getChainerLabel() noexcept                  { return chainerLabel; }
    /** 16 header cells, then the 16 step box cells under them. */
    const juce::Array<juce::Rectangle<int>>& getGridCells() const noexcept { return gridCells; }

private:
    void updateChainWindow();
    void powerChanged();

    juce::SharedResourcePointer<QvCLAF_SectionLabel> sectionLook;
    juce::SharedResourcePointer<QvCLAF_PowerButton> powerLook;
    juce::SharedResourcePointer<QvCLAF_StartSizeMenu> startSizeLook;
    juce::SharedResourcePointer<QvCLAF_ChainerStepMenu> stepMenuLook;
    juce::SharedResourcePointer<QvCLAF_TickButton> tickLook;
    juce::SharedResourcePointer<QvCLAF_ParamNameLabel> nameLook;
    juce::SharedResourcePointer<QvCLAF_MidiCtrlButton> midiLook;

    juce::Rectangle<int> snapshotArea, midiRow, chainerLabelArea, powerArea, syncArea, ledArea, sectionArea;
    juce::Array<juce::Rectangle<int>> comboAreas;
    juce::Array<juce::Rectangle<int>> gridCells;
    juce::Path gridOutline;

    juce::Label chainerLabel;
    PatternButtonPanel snapshotPanel;
    juce::TextButton powerButton;
    juce::ToggleButton syncToggle;
    QvComboBox incCombo, startCombo, sizeCombo;
    std::array<QvComboBox, numChainerSteps> stepCombos;
    PatternSectionButtonPanel sectionPanel;
    juce::TextButton midiButton;
    juce::Label midiLabel;
    PatternChainerStepLed stepLed;

    juce::OwnedArray<QvButtonAttachment> buttonAttachments;
    juce::OwnedArray<QvComboBoxAttachment> comboAttachments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvTrenzo_Footer_PatternPanel)
};
