#pragma once
#include "grid/QvStepSelectorBox.h"
#include <memory>

class WavePanelViewPort2;

/** A shape table entry's box: opens the grid of the first 48 shapes in a call-out of its own on
    the desktop, beside the editor rather than inside it. */
class QvCustomComboBox_Wave2 : public QvStepSelectorBox
{
public:
    QvCustomComboBox_Wave2();
    ~QvCustomComboBox_Wave2() override;

    void showPopup() override;

    /** The popup prepared while no editor was found; kept until the next attempt. */
    WavePanelViewPort2* getPendingPopup() const noexcept { return pendingPopup.get(); }

protected:
    /** Opens the popup in a parentless call-out pointing at `screenArea`; tests answer it headless. */
    virtual juce::CallOutBox* launchDesktopCallOut (std::unique_ptr<juce::Component> popup, juce::Rectangle<int> screenArea);

private:
    std::unique_ptr<WavePanelViewPort2> pendingPopup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvCustomComboBox_Wave2)
};
