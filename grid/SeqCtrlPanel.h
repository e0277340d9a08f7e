#pragma once
#include "laf/QvTrenzo_GuiBase.h"
#include <juce_audio_processors/juce_audio_processors.h>

/** The sequencer strip under the grid. For now a placeholder with the Mono toggle, the arranger
    toggle and the pattern-tools button, which call the unit panel that holds the strip. */
class SeqCtrlPanel : public QvTrenzo_GuiBase
{
public:
    SeqCtrlPanel();
    ~SeqCtrlPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    void attach (juce::AudioProcessorValueTreeState& state);
    /** Sets the Mono toggle from uistate monomode (above 0: on), without notification. */
    void refreshMonoButton (juce::AudioProcessorValueTreeState& state);

    juce::ToggleButton& getMonoButton() noexcept { return monoButton; }
    juce::TextButton& getArrangerButton() noexcept { return arrangerButton; }
    juce::TextButton& getToolsButton() noexcept { return toolsButton; }
    bool isAttached() const noexcept { return attached; }

private:
    juce::ToggleButton monoButton { "Mono" };
    juce::TextButton arrangerButton { "ARRANGE" }, toolsButton { "TOOLS" };
    bool attached = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SeqCtrlPanel)
};
