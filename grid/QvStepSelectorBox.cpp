#include "grid/QvStepSelectorBox.h"

#include "core/QvEditorServices.h"
#include "laf/QvLayout.h"

QvStepSelectorBox::QvStepSelectorBox (bool clears)
    : juce::ComboBox (juce::String()), clearsMarkOnMouse (clears)
{
}

QvStepSelectorBox::~QvStepSelectorBox()
{
    // Hidden at once, so nothing points at a box that is gone.
    closeCallOut();
}

void QvStepSelectorBox::closeCallOut()
{
    // JUCE owns the call-out and deletes it once its modal state ends.
    if (auto* callOut = openCallOut.getComponent())
    {
        callOut->setVisible (false);
        callOut->exitModalState (0);
    }
}

void QvStepSelectorBox::chooseItem (int index)
{
    if (index != getSelectedItemIndex())
        userChoicePending = true;

    setSelectedItemIndex (index, juce::sendNotificationAsync);
    hidePopup();

    // At once, not only through the call-out's own posted dismissal: a shape table's call-out, a
    // window of its own, was seen to stay open after a choice made once its grid was scrolled.
    closeCallOut();
}

bool QvStepSelectorBox::takeUserChoice() noexcept
{
    return std::exchange (userChoicePending, false);
}

void QvStepSelectorBox::mouseDown (const juce::MouseEvent& e)
{
    if (clearsMarkOnMouse)
        hidePopup();

    juce::ComboBox::mouseDown (e);
}

void QvStepSelectorBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (clearsMarkOnMouse)
        hidePopup();

    const auto before = getSelectedId();
    juce::ComboBox::mouseWheelMove (e, wheel);
    if (getSelectedId() != before)
        userChoicePending = true;
}

juce::Rectangle<int> QvStepSelectorBox::popupBounds (int editorWidth, float k1, float k2) noexcept
{
    const auto m = QvLayout::part (k1, editorWidth);
    const auto w = juce::jmax (0, editorWidth - 2 * m);
    return { m, m, w, QvLayout::part (k2, w) };
}

QvEditorServices* QvStepSelectorBox::findEditor() const
{
    return findParentComponentOfClass<QvEditorServices>();
}

void QvStepSelectorBox::launchInEditor (QvEditorServices& services, std::unique_ptr<juce::Component> content, float k1,
                                        float k2, juce::Colour background, juce::Colour outline)
{
    auto& editor = services.getEditorComponent();
    content->setBounds (popupBounds (editor.getWidth(), k1, k2));

    const auto target = editor.getLocalArea (this, getLocalBounds());
    auto& callOut = juce::CallOutBox::launchAsynchronously (std::move (content), target, &editor);
    callOut.setColour (juce::BubbleComponent::backgroundColourId, background);
    callOut.setColour (juce::BubbleComponent::outlineColourId, outline);
    openCallOut = &callOut;
}
