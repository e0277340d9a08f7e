#pragma once
#include "core/QvtrenzoAudioProcessor.h"
#include "editor/QvtrenzoAudioProcessorEditor.h"
#include "harness/FakeDialogSeam.h"
#include "harness/FakeFolderChooserSeam.h"
#include "harness/FakePopupMenuSeam.h"
#include "harness/MessagePump.h"
#include "harness/OpenedEditor.h"
#include <memory>
#include <vector>

namespace qvtest
{
/** A menu as text: items as "text:id" ("+" when ticked), sub-menus as "name[...]", separators "|". */
inline juce::String describe (const juce::PopupMenu& menu)
{
    juce::StringArray parts;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            parts.add ("|");
        else if (item.subMenu != nullptr)
            parts.add (item.text + "[" + describe (*item.subMenu) + "]" + (item.isEnabled ? "" : " (greyed)"));
        else
            parts.add (item.text + ":" + juce::String (item.itemID) + (item.isTicked ? "+" : "")
                       + (item.isEnabled ? "" : " (greyed)"));
    }
    return parts.joinIntoString (" ");
}

/** A processor with its editor (no window on the desktop), every chooser, box, menu, folder and
    web opening answered by fakes, and a fresh preset folder. */
struct PresetEditorRig
{
    PresetEditorRig()
    {
        folder.createDirectory();
        editor->setPopupMenuSeam (menus);
        editor->setDialogSeam (dialogs);
        editor->setFileChooserSeam (choosers);
        editor->setFolderOpener (QvFolderOpener ([this] (const juce::File& f) { opened.push_back (f); return true; }));
        editor->setWebOpener ([this] (const juce::URL& url) { webAddresses.add (url.toString (false)); });
        processor->presetFolderValue = folder.getFullPathName();
    }

    ~PresetEditorRig()
    {
        close();
        folder.deleteRecursively (false);
    }

    void close() { editor.close(); }

    /** "Save as..." answered with `chosen` (an empty file cancels). */
    void saveAs (const juce::File& chosen)
    {
        editor->handleMenuCommand (QvMainMenuHandler::saveAsCommand);
        choosers->answer (chosen);
    }

    /** The menu id of an archive after a fresh menu build; 0 when not listed. */
    int idOf (const juce::File& archive)
    {
        editor->buildPresetMenu (folder.getFullPathName(), processor->lastPresetFolder);
        return editor->getPresetFiles().indexOf (archive.getFullPathName()) + 1;
    }

    /** Waits until the edits made so far have marked the preset name, so that the mark can't land
        on a name set afterwards. Call only after an edit. */
    bool settleEdits()
    {
        processor->presetNameValue = "settling";
        return MessagePump::pumpUntil ([this] { return processor->presetNameValue.toString() == "settling*"; }, MessagePump::eventBoundMs);
    }

    float plain (const char* id) { return processor->getValueTreeState().getRawParameterValue (id)->load(); }

    void setPlain (const char* id, float value)
    {
        processor->setParameterByIndex (QvParamTable::indexOfId (id), value);
    }

    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("presets", "");
    std::unique_ptr<QvtrenzoAudioProcessor> processor = std::make_unique<QvtrenzoAudioProcessor>();
    OpenedEditor editor { *processor };
    std::shared_ptr<FakePopupMenuSeam> menus = std::make_shared<FakePopupMenuSeam>();
    std::shared_ptr<FakeDialogSeam> dialogs = std::make_shared<FakeDialogSeam>();
    std::shared_ptr<FakeFolderChooserSeam> choosers = std::make_shared<FakeFolderChooserSeam>();
    std::vector<juce::File> opened;
    juce::StringArray webAddresses;
};
} // namespace qvtest
