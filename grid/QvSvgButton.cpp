#include "grid/QvSvgButton.h"

#include "core/QvEditorServices.h"

QvSvgButton::QvSvgButton()
{
    setLookAndFeel (&look.get());
    setTooltip ("Left click = randomize step values,  Right click = clear step values");
}

QvSvgButton::~QvSvgButton()
{
    setLookAndFeel (nullptr);
}

void QvSvgButton::mouseDown (const juce::MouseEvent&)
{
    // The die reads the buttons as they are now; the event's own copy is not consulted.
    const auto reset = juce::ModifierKeys::currentModifiers.isRightButtonDown();

    if (auto* editor = findParentComponentOfClass<QvEditorServices>())
        editor->randomiseStepRow (targetIndex, reset ? 1 : 0);
}
