#include "presets/QvPresetMenuHandler.h"

#include "core/QvEditorServices.h"
#include "core/QvFileReplacer.h"
#include "core/QvFolderScan.h"
#include "core/QvPresetFolder.h"
#include "core/QvRegularFile.h"
#include "core/QvSafeXmlReader.h"
#include "core/QvtrenzoAudioProcessor.h"

namespace
{
void collectFolders (const QvFolderScan::Folder& node, juce::Array<juce::File>& out)
{
    for (const auto& sub : node.subFolders)
    {
        out.add (sub.folder);
        collectFolders (sub, out);
    }
}

QvEditorServices* findEditor (juce::Component* page)
{
    return page != nullptr ? page->findParentComponentOfClass<QvEditorServices>() : nullptr;
}
} // namespace

//==============================================================================
QvPresetMenuHandler::QvPresetMenuHandler (juce::String extension, juce::String saveDialogTitle,
                                          const juce::File& fallbackFolder)
    : presetFolder (fallbackFolder.getFullPathName()),
      currentPresetName (juce::var (juce::String())),
      fileExtension (std::move (extension)),
      saveTitle (std::move (saveDialogTitle)),
      folderChooserSeam (std::make_shared<QvFolderChooserSeam>()),
      fileWriter (&QvPresetMenuHandler::writeFileSafely)
{
}

QvPresetMenuHandler::~QvPresetMenuHandler() = default;

void QvPresetMenuHandler::setFolderChooserSeam (std::shared_ptr<QvFolderChooserSeam> seam)
{
    folderChooserSeam = seam != nullptr ? std::move (seam) : std::make_shared<QvFolderChooserSeam>();
}

void QvPresetMenuHandler::setFileWriter (FileWriter writer)
{
    fileWriter = writer != nullptr ? std::move (writer) : FileWriter (&QvPresetMenuHandler::writeFileSafely);
}

juce::Component* QvPresetMenuHandler::getPresetPage()
{
    return dynamic_cast<juce::Component*> (this);
}

bool QvPresetMenuHandler::readBoundedFile (const juce::File& file, juce::MemoryBlock& data)
{
    data.reset();
    if (! QvRegularFile::isRegular (file) || file.getSize() > maxPresetFileBytes)
        return false;

    juce::FileInputStream stream (file);
    if (! stream.openedOk())
        return false;

    // One byte past the cap tells a file that grew since it was measured.
    stream.readIntoMemoryBlock (data, (ssize_t) maxPresetFileBytes + 1);
    if ((juce::int64) data.getSize() > maxPresetFileBytes)
    {
        data.reset();
        return false;
    }
    return true;
}

void QvPresetMenuHandler::launchFileChooser (const QvFolderChooserSeam::Request& request,
                                             QvFolderChooserSeam::Completion onChosen)
{
    // Inside the editor, like the kit's dialogs, where it is kept whole at every size; a page
    // without an editor gets the operating system's dialog.
    auto* editor = findEditor (getPresetPage());
    auto* parent = editor != nullptr ? &editor->getEditorComponent() : nullptr;
    fileChooser = std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.filePatterns,
                                                       parent == nullptr, false, parent);
    juce::Component::SafePointer<juce::Component> page (getPresetPage());
    const auto thisRequest = ++chooserRequest;

    folderChooserSeam->launch (*fileChooser, request,
                               [this, page, thisRequest, done = std::move (onChosen)] (const juce::File& chosen)
                               {
                                   if (page != nullptr && thisRequest == chooserRequest && done != nullptr)
                                       done (chosen);
                               });
}

QvPopupMenuSeam& QvPresetMenuHandler::getPopupMenuSeam()
{
    if (popupMenuSeam != nullptr)
        return *popupMenuSeam;
    if (auto* editor = findEditor (getPresetPage()))
        return editor->getPopupMenuSeam();

    static QvPopupMenuSeam systemMenus;
    return systemMenus;
}

QvDialogSeam& QvPresetMenuHandler::getDialogSeam()
{
    if (dialogSeam != nullptr)
        return *dialogSeam;
    if (auto* editor = findEditor (getPresetPage()))
        return editor->getDialogSeam();

    static QvDialogSeam systemBoxes;
    return systemBoxes;
}

juce::File QvPresetMenuHandler::fileOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

//==============================================================================
juce::PopupMenu QvPresetMenuHandler::createPresetMenu()
{
    juce::PopupMenu menu;
    menu.addItem (saveId, "Save");
    menu.addItem (saveAsId, "Save as...");
    menu.addSeparator();
    addPresetFilesToMenu (menu, fileOf (presetFolder));
    menu.addSeparator();
    menu.addItem (openFolderId, "Open Preset Folder");
    menu.addItem (setFolderId, "Set Preset Folder");
    return menu;
}

void QvPresetMenuHandler::addPresetFilesToMenu (juce::PopupMenu& menu, const juce::File& folder)
{
    presetFiles.clear();
    auto nextId = (int) firstPresetId;

    // Matched here rather than by a wildcard, which is case-sensitive where file names are: a
    // preset saved as "Funk.QVPELMARK" is kept under that name and must still be listed.
    auto presetsOf = [this] (juce::Array<juce::File> files)
    {
        files.removeIf ([this] (const juce::File& f) { return ! f.getFileExtension().equalsIgnoreCase (fileExtension); });
        QvFolderScan::sortByPath (files);
        return files;
    };

    auto addFile = [&] (juce::PopupMenu& target, const juce::File& file)
    {
        target.addItem (nextId++, file.getFileNameWithoutExtension());
        presetFiles.add (file.getFullPathName());
    };

    // The scan leaves hidden folders and link cycles out; every sub-folder, at any depth, becomes
    // a sub-menu of the top menu.
    const auto tree = QvFolderScan::scan (folder, "*");
    juce::Array<juce::File> folders;
    collectFolders (tree, folders);
    QvFolderScan::sortByPath (folders);

    for (const auto& sub : folders)
    {
        // Inside sub-folders hidden presets are listed too.
        const auto files = presetsOf (sub.findChildFiles (juce::File::findFiles, false, "*",
                                                          juce::File::FollowSymlinks::noCycles));
        juce::PopupMenu subMenu;
        for (const auto& file : files)
            addFile (subMenu, file);

        menu.addSubMenu (sub.getFileName(), subMenu, ! files.isEmpty());
    }

    for (const auto& file : presetsOf (tree.files))
        addFile (menu, file);
}

int QvPresetMenuHandler::neighbourPresetIndex (bool forward)
{
    createPresetMenu();

    if (presetFiles.isEmpty())
        return -1;
    if (currentPresetFile.isEmpty())
        return 0;

    const auto last = presetFiles.size() - 1;
    const auto i = presetFiles.indexOf (currentPresetFile);

    if (forward)
        return i + 1 > last ? 0 : i + 1;
    return i - 1 < 0 ? last : i - 1;
}

juce::File QvPresetMenuHandler::presetFileAt (int index, juce::String& pathOut)
{
    if (! juce::isPositiveAndBelow (index, presetFiles.size()))
        return {};

    const auto file = fileOf (presetFiles[index]);
    if (file == juce::File() || ! file.existsAsFile())
        return {};

    currentPresetFile = presetFiles[index];
    pathOut = currentPresetFile;
    return file;
}

void QvPresetMenuHandler::loadPreset (int index)
{
    juce::String path;
    const auto file = presetFileAt (index, path);
    if (file == juce::File())
        return;

    // A file that can't be read stays the current file, so "Save" may still replace it.
    juce::MemoryBlock data;
    if (! readBoundedFile (file, data))
        return;
    const auto xml = QvSafeXmlReader::parse (data);
    if (xml == nullptr)
        return;

    auto* editor = findEditor (getPresetPage());
    auto* processor = editor != nullptr ? editor->getProcessor() : nullptr;
    if (processor == nullptr)
    {
        applyLoadedXml (*xml);
        return;
    }

    // Like a kit, a preset is one undo step that gives back the whole sound before it, effect
    // order and names included. Some panels hand a load to their parameters a message-loop turn
    // later, so the step is recorded after that turn.
    auto before = processor->stateBeforeStep();
    applyLoadedXml (*xml);
    juce::MessageManager::callAsync ([page = juce::Component::SafePointer<juce::Component> (getPresetPage()),
                                      before = std::move (before)]
    {
        auto* owner = findEditor (page.getComponent());
        if (auto* p = owner != nullptr ? owner->getProcessor() : nullptr)
            p->recordStateStep (before);
    });
}

void QvPresetMenuHandler::showStoredPresetName (const juce::String& storedName)
{
    // The stored name moved away from the file's (an undo, a restore, a kit): "Save" must not
    // write over a file whose preset isn't the one in use any more.
    if (storedName != currentPresetName.toString())
    {
        currentPresetFile.clear();
        currentPresetName = storedName;
    }

    showPresetName (storedName.isNotEmpty() ? storedName : juce::String ("Preset"));
}

//==============================================================================
void QvPresetMenuHandler::presetMenuResult (int id, juce::Component* associatedComponent)
{
    if (id == saveId || id == saveAsId)
        savePreset (id, associatedComponent);
    else if (id == openFolderId)
        openPresetFolder (associatedComponent);
    else if (id == setFolderId)
        choosePresetFolder();
    else if (id >= firstPresetId && id - firstPresetId < presetFiles.size())
        loadPreset (id - firstPresetId);
}

void QvPresetMenuHandler::savePreset (int id, juce::Component* associatedComponent)
{
    if (id == saveId && currentPresetFile.isNotEmpty())
        overwriteCurrentFile (associatedComponent);
    else if (id == saveId || id == saveAsId)
        chooseSaveFile();
}

void QvPresetMenuHandler::overwriteCurrentFile (juce::Component* associatedComponent)
{
    // The answer may come after the page has gone; then nothing is written.
    juce::Component::SafePointer<juce::Component> page (getPresetPage()), associated (associatedComponent);
    const auto target = fileOf (currentPresetFile);

    getDialogSeam().askOkCancel ({}, "Overwrite existing file?", associatedComponent,
                                 [this, page, associated, target] (bool ok)
                                 {
                                     if (ok && page != nullptr)
                                         writePreset (target, false, {}, associated.getComponent());
                                 });
}

void QvPresetMenuHandler::chooseSaveFile()
{
    if (lastSaveFolder.isEmpty())
        QvPresetFolder::createIfMissing (presetFolder);

    // The question about replacing a file comes with the result, once the extension is added.
    const auto start = lastSaveFolder.isNotEmpty() ? fileOf (lastSaveFolder) : fileOf (presetFolder);
    launchFileChooser ({ saveTitle, start,
                         juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                         "*" + fileExtension },
                       [this] (const juce::File& chosen) { saveAsChooserResult (chosen, getPresetPage()); });
}

void QvPresetMenuHandler::saveAsChooserResult (const juce::File& chosen, juce::Component* associatedComponent)
{
    if (chosen == juce::File())
        return;

    // "a.txt" is saved as "a.txt.qvpelmark"; another case of the extension is kept.
    auto target = chosen;
    if (! target.getFileExtension().equalsIgnoreCase (fileExtension))
        target = juce::File (target.getFullPathName() + fileExtension);

    const auto name = target.getFileNameWithoutExtension();

    // The answer may come after the page has gone; then nothing is written.
    juce::Component::SafePointer<juce::Component> page (getPresetPage()), associated (associatedComponent);
    getDialogSeam().askBeforeReplacing (target, associatedComponent, [this, page, associated, target, name]
    {
        // Nothing shown or remembered changes unless the file was written.
        if (page == nullptr || ! writePreset (target, true, name, associated.getComponent()))
            return;

        currentPresetFile = target.getFullPathName();
        lastSaveFolder = target.getParentDirectory().getFullPathName();
        currentPresetName = name;
        presetSavedAs (name);
    });
}

bool QvPresetMenuHandler::writePreset (const juce::File& target, bool withName, const juce::String& name,
                                       juce::Component* associatedComponent)
{
    auto xml = createPresetXml();

    if (xml != nullptr)
    {
        if (withName)
            xml->setAttribute ("presetname", name);

        if (target != juce::File() && fileWriter (target, xml->toString()))
            return true;
    }

    getDialogSeam().showMessage ({}, "The preset could not be saved", "OK", associatedComponent, {});
    return false;
}

bool QvPresetMenuHandler::writeFileSafely (const juce::File& target, const juce::String& text)
{
    return QvFileReplacer::replaceWithData (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

//==============================================================================
void QvPresetMenuHandler::openPresetFolder (juce::Component* associatedComponent)
{
    // The opener refuses anything but an existing folder.
    if (! folderOpener (fileOf (presetFolder)))
        getDialogSeam().showMessage ({}, "Preset folder not found", "OK", associatedComponent, {},
                                     juce::MessageBoxIconType::WarningIcon);
}

void QvPresetMenuHandler::choosePresetFolder()
{
    const auto folder = fileOf (presetFolder);
    launchFileChooser ({ "Select Preset Folder", folder != juce::File() ? folder.getParentDirectory() : juce::File(),
                         juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories },
                       [this] (const juce::File& chosen) { presetFolderChosen (chosen); });
}

void QvPresetMenuHandler::presetFolderChosen (const juce::File& chosen)
{
    if (chosen == juce::File() || ! chosen.isDirectory())
        return;

    presetFolder = chosen.getFullPathName();
    storePresetFolder();
}
