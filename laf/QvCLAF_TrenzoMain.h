#pragma once
#include "laf/QvCLAF_Base.h"

/** The editor's process-wide default look: popup menus, alert windows, the side panel, toolbars and
    everything else without a look of its own. Its buttons are outlined and written in the text
    colours of this look's own table (white unless a holder sets them), not the button's. The editor
    sets the rest of its colour table. One shared object per process (juce::SharedResourcePointer). */
class QvCLAF_TrenzoMain : public QvCLAF_Base
{
public:
    QvCLAF_TrenzoMain();
    ~QvCLAF_TrenzoMain() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override;

    void paintToolbarBackground (juce::Graphics& g, int width, int height, juce::Toolbar& toolbar) override;
    void paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height, const juce::String& text,
                                  juce::ToolbarItemComponent& item) override;

private:
    // Scratch space of paintToolbarButtonLabel, cleared and refilled on every call.
    juce::Path labelArrowPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCLAF_TrenzoMain)
};
