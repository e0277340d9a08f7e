#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A combo box whose list opens inside the plug-in editor, in one, two or four columns sized from
    the editor's width. */
class QvComboBox : public juce::ComboBox
{
public:
    QvComboBox();

    void showPopup() override;

protected:
    /** Opens the list; the one place the menu leaves the box, so that it can be watched. */
    virtual void launchPopup (juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done);
};
