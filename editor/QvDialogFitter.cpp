/*
 * Tracks file dialogs that are direct children of the editor and corrects their scale and bounds.
 * keepNewDialogs() registers as a listener on each one it finds; from then on moves, resizes and
 * fitAll() lead to fit(), which takes the target from fittedBounds(). A dialog is dropped when it
 * is deleted or leaves the editor, so kept holds no dangling pointers.
 */
#include "editor/QvDialogFitter.h"
#include "core/QvConstants.h"

QvDialogFitter::QvDialogFitter (juce::Component& editorToFitInto)
    : editor (editorToFitInto)
{
}

QvDialogFitter::~QvDialogFitter()
{
    // Dialogs may outlive this object, so none may keep it as a listener.
    for (auto* dialog : kept)
        dialog->removeComponentListener (this);
}

void QvDialogFitter::keepNewDialogs()
{
    for (auto* child : editor.getChildren())
    {
        if (dynamic_cast<juce::FileChooserDialogBox*> (child) == nullptr || kept.contains (child))
            continue;

        kept.add (child);
        child->addComponentListener (this);
        fit (*child);
    }
}

void QvDialogFitter::fitAll()
{
    for (auto* dialog : kept)
        fit (*dialog);
}

juce::Rectangle<int> QvDialogFitter::fittedBounds (juce::Rectangle<int> current, juce::Rectangle<int> editorArea)
{
    // The margin is a fortieth of the shorter side, held to 2..12. A 400 by 300 editor gives 7 and
    // an inner area of 386 by 286, which is also the size a 600 by 500 dialog gets.
    const auto margin = juce::jlimit (2, 12, juce::jmin (editorArea.getWidth(), editorArea.getHeight()) / 40);
    const auto inner = editorArea.reduced (margin);
    if (inner.contains (current) || inner.isEmpty())
        return inner.isEmpty() ? editorArea : current;

    const auto w = juce::jmin (current.getWidth(), inner.getWidth());
    const auto h = juce::jmin (current.getHeight(), inner.getHeight());
    return inner.withSizeKeepingCentre (w, h);
}

void QvDialogFitter::fit (juce::Component& dialog)
{
    // Setting the bounds tells this listener again; that second call finds the dialog inside.
    if (fitting || dialog.getParentComponent() != &editor)
        return;

    const juce::ScopedValueSetter<bool> guard (fitting, true);

    // Above the base size the dialog grows with the editor, its text too; below it, it only shrinks,
    // so its text stays readable.
    const auto scale = juce::jmax (1.0f, (float) editor.getWidth() / (float) qv::editorBaseWidth);
    const auto transform = juce::AffineTransform::scale (scale);
    if (dialog.getTransform() != transform)
        dialog.setTransform (transform);

    // The transform enlarges the dialog's bounds afterwards, so the area is measured in unscaled
    // units: at scale 1.5 an editor of 1500 by 900 counts as 1000 by 600.
    const auto area = juce::Rectangle<int> ((int) ((float) editor.getWidth() / scale), (int) ((float) editor.getHeight() / scale));
    const auto bounds = fittedBounds (dialog.getBounds(), area);
    if (bounds != dialog.getBounds())
        dialog.setBounds (bounds);
}

void QvDialogFitter::componentMovedOrResized (juce::Component& dialog, bool, bool)
{
    fit (dialog);
}

void QvDialogFitter::componentParentHierarchyChanged (juce::Component& dialog)
{
    // This also runs when the editor itself is moved to another parent; the dialog is then still
    // its child and stays kept.
    if (dialog.getParentComponent() != &editor)
        forget (dialog);
}

void QvDialogFitter::componentBeingDeleted (juce::Component& dialog)
{
    forget (dialog);
}

void QvDialogFitter::forget (juce::Component& dialog)
{
    dialog.removeComponentListener (this);
    kept.removeFirstMatchingValue (&dialog);
}
