#pragma once
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include <memory>

namespace qvtest
{
/** The instrument's editor opened on a processor as a host opens it (no window on the desktop),
    and closed as a host closes it: the processor hears of it before the editor goes. */
class OpenedEditor
{
public:
    explicit OpenedEditor (juce::AudioProcessor& p)
        : processor (&p), editor (dynamic_cast<QvtrenzoAudioProcessorEditor*> (p.createEditorIfNeeded()))
    {
    }

    ~OpenedEditor() { close(); }

    void close()
    {
        if (editor != nullptr)
        {
            processor->editorBeingDeleted (editor.get());
            editor.reset();
        }
    }

    QvtrenzoAudioProcessorEditor* get() const noexcept        { return editor.get(); }
    QvtrenzoAudioProcessorEditor* operator->() const noexcept { return editor.get(); }
    QvtrenzoAudioProcessorEditor& operator*() const noexcept  { return *editor; }
    bool operator== (std::nullptr_t) const noexcept           { return editor == nullptr; }
    bool operator!= (std::nullptr_t) const noexcept           { return editor != nullptr; }

private:
    juce::AudioProcessor* processor;
    std::unique_ptr<QvtrenzoAudioProcessorEditor> editor;
};
} // namespace qvtest
