#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** Keeps the toolkit's file dialogs that open inside the editor whole inside it. JUCE centres a
    chooser at 600 × 500 whatever the editor's size, which runs off a small editor with its name
    field and buttons; a kept dialog is shrunk to the editor (less a margin) and centred whenever it
    is placed anywhere it would not fit, and again when the editor is resized. Above the base size
    it is scaled with the editor, as everything else in it is. */
class QvDialogFitter : private juce::ComponentListener
{
public:
    explicit QvDialogFitter (juce::Component& editorToFitInto);
    ~QvDialogFitter() override;

    /** Starts keeping every file dialog among the editor's children not kept yet, and fits it. */
    void keepNewDialogs();
    /** Fits every kept dialog to the editor's present size. */
    void fitAll();

    /** Where a dialog now at `current` goes in an editor whose local bounds are `editorArea`: as it
        is when it lies inside the margin, otherwise no larger than that inner area and centred. */
    static juce::Rectangle<int> fittedBounds (juce::Rectangle<int> current, juce::Rectangle<int> editorArea);

private:
    void fit (juce::Component& dialog);
    void componentMovedOrResized (juce::Component& dialog, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component& dialog) override;
    void componentParentHierarchyChanged (juce::Component& dialog) override;
    void forget (juce::Component& dialog);

    juce::Component& editor;
    juce::Array<juce::Component*> kept;
    bool fitting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QvDialogFitter)
};
