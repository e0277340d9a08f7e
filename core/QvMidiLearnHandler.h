#pragma once
#include "core/QvPopupMenuSeam.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

/** MIDI-learn popup for a control: "Midi Learn" starts learn mode for the control's parameter,
    "Midi UnLearn" removes its assignment, and learn mode ends by itself after five seconds.

    Shared with other instruments of the family; none of this instrument's parameters is learnable,
    so here it only carries its learn state and the timer that ends learn mode. */
class QvMidiLearnHandler : public juce::Timer
{
public:
    enum LearnMenuItem
    {
        learnItemId = 1,
        unlearnItemId = 2,
        assignedCcItemId = 3
    };

    static constexpr int learnModeMs = 5000;

    QvMidiLearnHandler();
    ~QvMidiLearnHandler() override;

    /** Learn mode is over. */
    void timerCallback() override;

    /** Offered to a control's mouse handler: shows the popup when the clicked component or its
        parent carries a learnable parameter ID. */
    virtual void handleMidiLearnClick (const juce::MouseEvent& e);

    /** handleMidiLearnClick once the clicked component is known. */
    void handleMidiLearnClickOn (juce::Component& clicked);

    /** The controller number assigned to the parameter, or -1. */
    int getAssignedCC (const juce::String& parameterId) const;

    /** Removes the parameter's assignment, if any, and leaves learn mode. */
    void unlearn (const juce::String& parameterId);

    juce::PopupMenu createLearnMenu (const juce::String& parameterId) const;

    /** Shows the popup for `parameterId` at `component` without blocking. */
    void showLearnMenu (juce::Component& component, const juce::String& parameterId);

    bool isLearning() const noexcept                        { return learnMode; }
    const juce::String& getLearnParameterId() const noexcept { return learnParameterId; }
    bool isLearnable (const juce::String& parameterId) const { return learnableIds.contains (parameterId); }

    /** Replaces the way the popup is shown; null restores JUCE's menu. */
    void setPopupMenuSeam (std::unique_ptr<QvPopupMenuSeam> seam);

protected:
    /** What the popup's choice does; `chosenItem` is 0 when it was dismissed. */
    void learnMenuFinished (const juce::String& parameterId, int chosenItem);

    juce::String learnParameterId;
    bool learnMode = false;
    juce::StringArray ccTable;
    juce::StringArray learnableIds;

private:
    std::unique_ptr<QvPopupMenuSeam> popupMenuSeam;
    /** A popup may close after its handler is gone; its completion checks this first. */
    std::shared_ptr<int> lifetime = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (QvMidiLearnHandler)
};
