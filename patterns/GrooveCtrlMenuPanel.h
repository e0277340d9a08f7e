#pragma once
#include "laf/QvCLAF_GrooveCtrlButton.h"
#include "laf/QvTrenzo_GuiBase.h"
#include <array>

/** The groove page's strip: "Midi Import", previous and next, the preset name (which opens the
    preset menu), "Save" and "Save as". Its buttons act on the groove page that contains it; outside
    one they do nothing. */
class GrooveCtrlMenuPanel : public QvTrenzo_GuiBase
{
public:
    GrooveCtrlMenuPanel();
    ~GrooveCtrlMenuPanel() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void computeLayout() override;

    /** Shows the name and stores it as the processor's groove preset name. */
    void setPresetName (const juce::String& name);
    /** Shows the processor's stored groove preset name. */
    void showPresetName();
    /** Opens the groove preset menu at the name button. */
    void showPresetMenu();

    juce::TextButton importButton { "Midi Import" }, prevButton { "<" }, nextButton { ">" }, nameButton { "Preset" },
                     saveButton { "Save" }, saveAsButton { "Save as" };

private:
    void stepPreset (bool forward);

    juce::SharedResourcePointer<QvCLAF_GrooveCtrlButton> buttonLook;

    /** Import, an empty cell, previous, name, next, "Save", "Save as". */
    std::array<juce::Rectangle<int>, 7> stripAreas;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GrooveCtrlMenuPanel)
};
