/*
 * Searches JUCE's modal components from the front, so with several alerts open the frontmost one
 * is returned.
 */
#include "harness/OpenAlertWindow.h"

namespace qvtest
{
juce::AlertWindow* openAlertWindow()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
            return alert;
    return nullptr;
}
} // namespace qvtest
