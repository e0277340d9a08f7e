#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class QvEditorServices;

/** What the step selector boxes share: a combo box that opens a grid of buttons in a call-out in
    place of JUCE's popup menu, tells its owner whether a change of its item was the user's, and
    takes the call-out it opened away with itself. */
class QvStepSelectorBox : public juce::ComboBox
{
public:
    ~QvStepSelectorBox() override;

    /** A popup's choice of item `index`: selected with an asynchronous notification, the popup
        mark cleared and the call-out this box opened closed at once. */
    void chooseItem (int index);

    /** Hides the call-out this box opened and ends its modal state; JUCE deletes it later. */
    void closeCallOut();

    /** True once after a change the user made (a popup choice or a wheel step); the owner asks in
        its onChange. A change through the attachment or a copy reads false. */
    bool takeUserChoice() noexcept;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    /** The call-out this box opened, while it is open. */
    juce::CallOutBox* getOpenCallOut() const noexcept { return openCallOut.getComponent(); }

protected:
    /** `clearsMarkOnMouse`: a press or wheel move first clears the popup mark that a call-out closed
        by a click outside it leaves behind (the grid boxes); the table box keeps JUCE's handling. */
    explicit QvStepSelectorBox (bool clearsMarkOnMouse);

    QvEditorServices* findEditor() const;

    /** A popup's bounds (m, m, w, h) for an editor `editorWidth` wide: margin m = k1 × width,
        w what the two margins leave, h = k2 × w. */
    static juce::Rectangle<int> popupBounds (int editorWidth, float k1, float k2) noexcept;

    /** Sizes the content from the editor's width (margin k1 × width, height k2 × the rest) and
        opens it in a call-out pointing at this box, parented to the editor. */
    void launchInEditor (QvEditorServices& editor, std::unique_ptr<juce::Component> content, float k1, float k2,
                         juce::Colour background, juce::Colour outline);

    juce::Component::SafePointer<juce::CallOutBox> openCallOut;

private:
    const bool clearsMarkOnMouse;
    bool userChoicePending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvStepSelectorBox)
};
