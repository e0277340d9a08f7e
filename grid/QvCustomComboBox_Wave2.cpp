#include "grid/QvCustomComboBox_Wave2.h"

#include "core/QvEditorServices.h"
#include "grid/WavePanelViewPort2.h"

QvCustomComboBox_Wave2::QvCustomComboBox_Wave2()
    : QvStepSelectorBox (false)
{
}

QvCustomComboBox_Wave2::~QvCustomComboBox_Wave2() = default;

void QvCustomComboBox_Wave2::showPopup()
{
    pendingPopup = std::make_unique<WavePanelViewPort2> (*this);
    auto* services = findEditor();
    if (services == nullptr)
        return;

    // The call-out is a window of its own, outside the host's scaling of the editor: it is sized
    // from the editor's width as shown, so it keeps the size the step grid's popup shows at.
    auto& editor = services->getEditorComponent();
    const auto editorBounds = editor.getBounds();
    const auto shownWidth = juce::roundToInt ((float) editor.getWidth()
                                              * juce::Component::getApproximateScaleFactorForComponent (&editor));
    pendingPopup->getShapePanel().tick (getSelectedItemIndex());
    pendingPopup->setBounds (popupBounds (shownWidth, 0.35f, 0.7f) + editorBounds.getPosition());
    openCallOut = launchDesktopCallOut (std::move (pendingPopup), getScreenBounds());
}

juce::CallOutBox* QvCustomComboBox_Wave2::launchDesktopCallOut (std::unique_ptr<juce::Component> popup,
                                                               juce::Rectangle<int> screenArea)
{
    return &juce::CallOutBox::launchAsynchronously (std::move (popup), screenArea, nullptr);
}
