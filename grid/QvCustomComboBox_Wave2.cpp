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

    const auto editorBounds = services->getEditorComponent().getBounds();
    pendingPopup->getShapePanel().tick (getSelectedItemIndex());
    pendingPopup->setBounds (popupBounds (editorBounds.getWidth(), 0.35f, 0.7f) + editorBounds.getPosition());
    openCallOut = launchDesktopCallOut (std::move (pendingPopup), getScreenBounds());
}

juce::CallOutBox* QvCustomComboBox_Wave2::launchDesktopCallOut (std::unique_ptr<juce::Component> popup,
                                                               juce::Rectangle<int> screenArea)
{
    return &juce::CallOutBox::launchAsynchronously (std::move (popup), screenArea, nullptr);
}
