/*
 * Runs a learn popup from click to outcome: a click is matched to a learnable ID, the menu is
 * shown, and its completion starts learn mode or clears an assignment. Learn mode is a flag plus a
 * timer, so whatever ends it deals with both. In ccTable the position is the controller number and
 * the string is the parameter ID.
 */
#include "core/QvMidiLearnHandler.h"

namespace
{
constexpr int menuMinimumWidth = 78;
constexpr int menuItemHeight = 35;
constexpr int menuMaximumColumns = 4;

// Parameter IDs of the family's other instruments; none of them is a parameter of this one.
const char* const otherInstrumentIds[] = {
    "osc1_level", "osc2_level", "flt_cutoff", "flt_reso",
    "env_attack", "env_release", "lfo_rate", "lfo_depth"
};
} // namespace

QvMidiLearnHandler::QvMidiLearnHandler()
    : popupMenuSeam (std::make_unique<QvPopupMenuSeam>())
{
    for (auto* id : otherInstrumentIds)
        learnableIds.add (id);
}

QvMidiLearnHandler::~QvMidiLearnHandler()
{
    stopTimer();
}

void QvMidiLearnHandler::timerCallback()
{
    // JUCE timers repeat until stopped, so this makes it a one-shot; learnParameterId keeps its
    // last value.
    stopTimer();
    learnMode = false;
}

void QvMidiLearnHandler::handleMidiLearnClick (const juce::MouseEvent& e)
{
    if (auto* clicked = e.eventComponent != nullptr ? e.eventComponent : e.originalComponent)
        handleMidiLearnClickOn (*clicked);
}

void QvMidiLearnHandler::handleMidiLearnClickOn (juce::Component& clicked)
{
    auto id = clicked.getComponentID();

    // The component's own ID wins; otherwise just its direct parent is tried, so a click on a
    // grandchild of a control shows nothing.
    if (! learnableIds.contains (id))
    {
        auto* parent = clicked.getParentComponent();

        if (parent == nullptr || ! learnableIds.contains (parent->getComponentID()))
            return;

        id = parent->getComponentID();
    }

    showLearnMenu (clicked, id);
}

int QvMidiLearnHandler::getAssignedCC (const juce::String& parameterId) const
{
    return ccTable.indexOf (parameterId);
}

void QvMidiLearnHandler::unlearn (const juce::String& parameterId)
{
    const auto cc = ccTable.indexOf (parameterId);

    // Overwrites the entry in place: removing it would shift later entries down and change their
    // controller numbers.
    if (cc >= 0)
        ccTable.set (cc, {});

    learnMode = false;
    stopTimer();
}

juce::PopupMenu QvMidiLearnHandler::createLearnMenu (const juce::String& parameterId) const
{
    const auto cc = getAssignedCC (parameterId);

    juce::PopupMenu menu;
    menu.addItem (learnItemId, "Midi Learn");
    menu.addItem (unlearnItemId, "Midi UnLearn");
    menu.addSeparator();
    menu.addItem (assignedCcItemId, "Assigned CC: " + (cc < 0 ? juce::String ("---") : juce::String (cc)), false);
    return menu;
}

void QvMidiLearnHandler::showLearnMenu (juce::Component& component, const juce::String& parameterId)
{
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (menuMinimumWidth)
                             .withStandardItemHeight (menuItemHeight)
                             .withMaximumNumColumns (menuMaximumColumns)
                             .withTargetComponent (&component);

    // The completion may run after this object is gone, so `this` is used only while the weak
    // pointer shows `lifetime` still exists.
    popupMenuSeam->show (createLearnMenu (parameterId), options,
                         [this, alive = std::weak_ptr<int> (lifetime), parameterId] (int chosen)
                         {
                             if (! alive.expired())
                                 learnMenuFinished (parameterId, chosen);
                         });
}

void QvMidiLearnHandler::learnMenuFinished (const juce::String& parameterId, int chosenItem)
{
    if (chosenItem == learnItemId)
    {
        learnParameterId = parameterId;
        learnMode = true;
        startTimer (learnModeMs);
    }
    else if (chosenItem == unlearnItemId && getAssignedCC (parameterId) >= 0)
    {
        // Reached only for an assigned parameter: choosing UnLearn on an unassigned one leaves a
        // running learn mode alone, unlike a direct call.
        unlearn (parameterId);
    }
}

void QvMidiLearnHandler::setPopupMenuSeam (std::unique_ptr<QvPopupMenuSeam> seam)
{
    popupMenuSeam = seam != nullptr ? std::move (seam) : std::make_unique<QvPopupMenuSeam>();
}
