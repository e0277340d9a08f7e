#include "core/PluginSettingState.h"
#include "core/QvSafeXmlReader.h"
#include "core/QvSettingsFileLock.h"
#include <cmath>
#include <iterator>
#include <optional>

namespace
{
enum SettingsKey
{
    presetLocationKey,
    grooveLocationKey,
    effectLocationKey,
    openGlKey,
    windowWidthKey,
    windowHeightKey,
    scaleFactorKey,
    rightCornerKey,
    bookmarkKey,
    autoPreviewKey,
    sliceIndexKey
};

// In the order in which they are read and written.
const char* const keyNames[] = {
    "presetLocation", "presetLocation_groove", "presetLocation_corvix", "openglonoff",
    "window_width", "window_height", "window_scalefactor", "resize_rightcorner",
    "bookmark", "autopreview", "sliceadddeltoindex"
};

static_assert (std::size (keyNames) == PluginSettingState::numSettingsKeys);

const juce::Identifier bookmarkType { "Bookmark" };

// A settings file holds a few paths and a bookmark list; anything far larger isn't ours.
constexpr size_t maxSettingsFileBytes = 4 * 1024 * 1024;

bool isBinaryPropertiesFile (const juce::MemoryBlock& data)
{
    // This file is always written as XML; JUCE's binary and compressed forms are not read, so a
    // compressed payload can't unpack into something the checks below never saw.
    if (data.getSize() < 4)
        return false;

    const juce::String magic (static_cast<const char*> (data.getData()), 4);
    return magic == "PROP" || magic == "CPRP";
}

/** The keys and values the file holds, in its order; none for a missing file, nothing when it exists
    but can't be read safely. One read of the file's bytes, with the bounds applied to what was read:
    a file that another process swaps in meanwhile is read whole or not at all, never judged by the
    size of the one it replaced. */
std::optional<juce::StringPairArray> readFileKeys (const juce::File& file)
{
    const bool ignoreCase = PluginSettingState::getSettingsFileOptions().ignoreCaseOfKeyNames;

    if (! file.exists())
        return juce::StringPairArray (ignoreCase);

    if (file.isDirectory())
        return std::nullopt;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return std::nullopt;

    juce::MemoryBlock data;
    // One byte past the bound tells a file that is too large from one exactly at it.
    stream.readIntoMemoryBlock (data, (ssize_t) maxSettingsFileBytes + 1);

    if (data.getSize() > maxSettingsFileBytes || isBinaryPropertiesFile (data))
        return std::nullopt;

    // Read as JUCE's properties file reads its XML form, through the one safe reader.
    const auto xml = QvSafeXmlReader::parse (data);

    if (xml == nullptr || ! xml->hasTagName ("PROPERTIES"))
        return std::nullopt;

    juce::StringPairArray keys (ignoreCase);

    for (auto* e : xml->getChildWithTagNameIterator ("VALUE"))
    {
        const auto name = e->getStringAttribute ("name");

        if (name.isEmpty())
            continue;

        const auto* child = e->getFirstChildElement();
        keys.set (name, child != nullptr ? child->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                         : e->getStringAttribute ("val"));
    }

    return keys;
}

/** Moves a settings file that can't be read aside, so that writing a new one loses nothing. */
bool moveAside (const juce::File& file)
{
    if (! file.exists())
        return true;

    if (file.isDirectory())
        return false;

    const auto kept = file.getSiblingFile (file.getFileName() + ".unreadable").getNonexistentSibling();
    return file.moveFileTo (kept);
}

bool sameInOrder (const juce::StringPairArray& a, const juce::StringPairArray& b)
{
    return a.getAllKeys() == b.getAllKeys() && a.getAllValues() == b.getAllValues();
}

//==============================================================================
/** A number as text, or nothing for text that isn't one (JUCE would read it as 0). */
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto value = trimmed.getDoubleValue();

    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}

bool readBool (const juce::PropertySet& settings, SettingsKey key, bool fallback)
{
    if (const auto value = parseNumber (settings.getValue (keyNames[key])))
        return *value != 0.0;

    return fallback;
}

/** A window dimension clamped before it becomes an int; nothing when missing or not a number. */
std::optional<int> readDimension (const juce::PropertySet& settings, SettingsKey key)
{
    if (const auto value = parseNumber (settings.getValue (keyNames[key])))
        return (int) juce::jlimit (0.0, (double) PluginSettingState::maxWindowDimension, *value);

    return std::nullopt;
}

/** A folder path; anything but an absolute path would resolve against the host's working folder. */
juce::String readFolder (const juce::PropertySet& settings, SettingsKey key, const juce::String& fallback)
{
    const auto path = settings.getValue (keyNames[key], fallback);
    return juce::File::isAbsolutePath (path) ? path : fallback;
}

float clampScale (float scale)
{
    if (! std::isfinite (scale))
        return 1.0f;

    return juce::jlimit (PluginSettingState::minScaleFactor, PluginSettingState::maxScaleFactor, scale);
}

juce::String boolText (bool value)
{
    return juce::var (value).toString();
}

//==============================================================================
juce::ValueTree asBookmarkTree (const juce::ValueTree& tree)
{
    return tree.hasType (bookmarkType) ? tree : juce::ValueTree (bookmarkType);
}

juce::String bookmarkText (const juce::ValueTree& tree)
{
    const auto xml = asBookmarkTree (tree).createXml();
    return xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

/** A bookmark tree from the file's text; an invalid tree when the text isn't one. */
juce::ValueTree parseBookmarks (const juce::String& text)
{
    // The file is outside input: the one safe reader parses it, refusing a DTD among other things.
    if (const auto xml = QvSafeXmlReader::parse (text); xml != nullptr && xml->hasTagName (bookmarkType.toString()))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

int indexOfEquivalent (const juce::ValueTree& parent, const juce::ValueTree& child)
{
    for (int i = 0; i < parent.getNumChildren(); ++i)
        if (parent.getChild (i).isEquivalentTo (child))
            return i;

    return -1;
}

bool holdsValue (const juce::ValueTree& tree, const juce::var& value)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (tree[tree.getPropertyName (i)] == value)
            return true;

    return false;
}

/** Applies what this instance did to its bookmarks since `base` onto the file's `theirs`, entry by
    entry, so that the list another process saved meanwhile loses and gains only what this one
    removed and added. A bookmark is a property whose value is its folder; its name is made up by
    whichever instance added it, so two instances adding at once can give different folders the
    same name: properties are matched by value, never by name. Child entries are matched whole. */
juce::ValueTree mergeBookmarks (const juce::ValueTree& base, const juce::ValueTree& ours, const juce::ValueTree& theirs)
{
    auto merged = theirs.createCopy();

    for (const auto& entry : base)
        if (indexOfEquivalent (ours, entry) < 0)
            if (const auto index = indexOfEquivalent (merged, entry); index >= 0)
                merged.removeChild (index, nullptr);

    for (const auto& entry : ours)
        if (indexOfEquivalent (base, entry) < 0 && indexOfEquivalent (merged, entry) < 0)
            merged.appendChild (entry.createCopy(), nullptr);

    for (int i = 0; i < base.getNumProperties(); ++i)
    {
        const auto& folder = base[base.getPropertyName (i)];

        if (! holdsValue (ours, folder))
            for (int j = merged.getNumProperties(); --j >= 0;)
                if (const auto name = merged.getPropertyName (j); merged[name] == folder)
                    merged.removeProperty (name, nullptr);
    }

    for (int i = 0; i < ours.getNumProperties(); ++i)
    {
        const auto name = ours.getPropertyName (i);
        const auto& folder = ours[name];

        // One that the other instance removed stays removed.
        if (holdsValue (base, folder))
            continue;

        if (! merged.hasProperty (name))
        {
            if (! holdsValue (merged, folder))
                merged.setProperty (name, folder, nullptr);
        }
        else
        {
            PluginSettingState::addBookmark (merged, folder.toString());
        }
    }

    return merged;
}
} // namespace

//==============================================================================
PluginSettingState::PluginSettingState()
    : folderChooserSeam (std::make_unique<QvFolderChooserSeam>())
{
    groovePresetFolder = getDefaultGroovePresetFolder().getFullPathName();
    effectPresetFolder = getDefaultEffectPresetFolder().getFullPathName();
    presetNameValue = "Preset";
    presetFolderValue = juce::String();

    // Only the options: the file is opened when it is first needed.
    appProperties.setStorageParameters (getSettingsFileOptions());

    // Until the file is read, only keys changed from here on count as changed.
    rememberSyncedValues();
}

PluginSettingState::~PluginSettingState() = default;

juce::PropertiesFile::Options PluginSettingState::getSettingsFileOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "QV-Trenzo";
    options.filenameSuffix = "ini";
    options.folderName = "Quorvane";
    options.osxLibrarySubFolder = "Application Support";
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = 3000;
    return options;
}

juce::File PluginSettingState::getSettingsFile()
{
    return getSettingsFileOptions().getDefaultFile();
}

juce::File PluginSettingState::getDefaultPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quorvane/QV-Trenzo");
}

juce::File PluginSettingState::getDefaultGroovePresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quorvane/QV-Pelmark");
}

juce::File PluginSettingState::getDefaultEffectPresetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("Quorvane/QV-Corvix");
}

//==============================================================================
void PluginSettingState::loadSettings()
{
    appProperties.setStorageParameters (getSettingsFileOptions());
    auto* settings = openSettingsFile();

    if (settings == nullptr)
        return;

    presetFolderValue = readFolder (*settings, presetLocationKey, getDefaultPresetFolder().getFullPathName());
    groovePresetFolder = readFolder (*settings, grooveLocationKey, groovePresetFolder);
    effectPresetFolder = readFolder (*settings, effectLocationKey, effectPresetFolder);
    openGlOn = readBool (*settings, openGlKey, false);

    auto width = readDimension (*settings, windowWidthKey);
    auto height = readDimension (*settings, windowHeightKey);

    // A size with a side below 1 is no size: the editor would be invisible.
    if (! width || ! height || *width < 1 || *height < 1)
    {
        width = defaultWindowWidth;
        height = defaultWindowHeight;
    }

    const auto scale = parseNumber (settings->getValue (keyNames[scaleFactorKey]));
    scaleFactor = scale ? (float) juce::jlimit ((double) minScaleFactor, (double) maxScaleFactor, *scale) : 1.0f;
    resizeRightCorner = readBool (*settings, rightCornerKey, true);

    // A stored height only comes with a different width.
    if (*width != windowWidth)
    {
        windowWidth = *width;
        windowHeight = *height;
    }

    if (const auto stored = parseBookmarks (settings->getValue (keyNames[bookmarkKey])); stored.isValid())
        bookmarks = stored;

    autoPreview = readBool (*settings, autoPreviewKey, false);
    sliceAddDelToIndex = readBool (*settings, sliceIndexKey, false);

    rememberSyncedValues();

    for (int key = 0; key < numSettingsKeys; ++key)
    {
        const bool inFile = settings->containsKey (keyNames[key]);
        readTexts[(size_t) key] = inFile ? settings->getValue (keyNames[key]) : juce::String();

        // Paths and bookmarks that couldn't be used stay in the file until replaced on purpose.
        const bool mendable = key != presetLocationKey && key != grooveLocationKey
                           && key != effectLocationKey && key != bookmarkKey;
        mendedOnReading[(size_t) key] = inFile && mendable && readTexts[(size_t) key] != syncedTexts[(size_t) key];
    }
}

void PluginSettingState::saveSettings()
{
    auto* settings = openSettingsFile();

    if (settings == nullptr)
        return;

    const auto file = settings->getFile();

    // Another process sharing the file reads, merges and writes in turn with this one. Without the
    // lock nothing is written: the changes stay unsaved and the next save tries them again.
    const QvSettingsFileLock fileLock (file);

    if (! fileLock.isGranted())
        return;

    auto onDisk = readFileKeys (file);

    if (! onDisk.has_value())
    {
        // Never overwrite what can't be read: it may be the user's only copy of their settings.
        if (! moveAside (file))
            return;

        onDisk = juce::StringPairArray (getSettingsFileOptions().ignoreCaseOfKeyNames);
    }

    const auto mine = getCurrentTexts();
    auto merged = *onDisk;

    for (int key = 0; key < numSettingsKeys; ++key)
    {
        const juce::String name (keyNames[key]);
        const auto k = (size_t) key;
        const bool inFile = onDisk->containsKey (name);
        const auto theirs = onDisk->getValue (name, {});

        if (key == bookmarkKey)
        {
            const auto current = asBookmarkTree (bookmarks);

            if (! inFile || theirs == syncedTexts[k])
            {
                merged.set (name, mine[k]);
            }
            else if (! current.isEquivalentTo (syncedBookmarks))
            {
                // Another instance saved bookmarks since: apply only this instance's edits to them.
                const auto stored = parseBookmarks (theirs);
                merged.set (name, stored.isValid() ? bookmarkText (mergeBookmarks (syncedBookmarks, current, stored))
                                                   : mine[k]);
            }
        }
        else if (! inFile || mine[k] != syncedTexts[k] || (mendedOnReading[k] && theirs == readTexts[k]))
        {
            merged.set (name, mine[k]);
        }
    }

    {
        const juce::ScopedLock lock (settings->getLock());
        settings->getAllProperties() = merged;
    }

    const bool unchanged = file.existsAsFile() && sameInOrder (merged, *onDisk);
    settings->setNeedsToBeSaved (! unchanged);

    // A failed write leaves the changes counted as unsaved, so the next save tries them again.
    if (settings->saveIfNeeded())
    {
        syncedTexts = mine;
        syncedBookmarks = asBookmarkTree (bookmarks).createCopy();
        mendedOnReading.fill (false);
    }
}

juce::PropertiesFile* PluginSettingState::openSettingsFile()
{
    if (settingsFileOpened)
        return appProperties.getUserSettings();

    // JUCE parses the file as soon as it opens it: one that can't be read safely goes aside first,
    // and only if it still can't while no other process can be replacing it. One that stays is left
    // alone, the settings keeping their current values.
    const auto file = getSettingsFile();
    auto keys = readFileKeys (file);

    if (! keys.has_value())
    {
        const QvSettingsFileLock fileLock (file);

        if (! fileLock.isGranted())
            return nullptr;

        keys = readFileKeys (file);

        if (! keys.has_value() && ! moveAside (file))
            return nullptr;
    }

    settingsFileOpened = true;
    auto* settings = appProperties.getUserSettings();

    // The values are those of the read that was checked, not of JUCE's own read of the file.
    if (settings != nullptr)
    {
        const juce::ScopedLock sl (settings->getLock());
        settings->getAllProperties() = keys.value_or (juce::StringPairArray (getSettingsFileOptions().ignoreCaseOfKeyNames));
    }

    return settings;
}

PluginSettingState::KeyTexts PluginSettingState::getCurrentTexts() const
{
    const bool hasSize = windowWidth >= 1 && windowHeight >= 1;

    KeyTexts texts;
    texts[presetLocationKey] = presetFolderValue.toString();
    texts[grooveLocationKey] = groovePresetFolder;
    texts[effectLocationKey] = effectPresetFolder;
    texts[openGlKey] = boolText (openGlOn);
    texts[windowWidthKey] = juce::String (hasSize ? windowWidth : defaultWindowWidth);
    texts[windowHeightKey] = juce::String (hasSize ? windowHeight : defaultWindowHeight);
    texts[scaleFactorKey] = juce::var ((double) clampScale (scaleFactor)).toString();
    texts[rightCornerKey] = boolText (resizeRightCorner);
    texts[bookmarkKey] = bookmarkText (bookmarks);
    texts[autoPreviewKey] = boolText (autoPreview);
    texts[sliceIndexKey] = boolText (sliceAddDelToIndex);
    return texts;
}

void PluginSettingState::rememberSyncedValues()
{
    syncedTexts = getCurrentTexts();
    syncedBookmarks = asBookmarkTree (bookmarks).createCopy();
}

//==============================================================================
void PluginSettingState::markPresetModified()
{
    const auto name = presetNameValue.toString();

    if (! name.contains ("*"))
        presetNameValue = name + "*";
}

void PluginSettingState::choosePresetFolder (juce::Component* parent)
{
    const auto current = presetFolderValue.toString();
    const auto start = juce::File::isAbsolutePath (current)
                           ? juce::File (current).getParentDirectory()
                           : getDefaultPresetFolder().getParentDirectory();

    const QvFolderChooserSeam::Request request { "Select Preset Folder of QV-Trenzo", start,
                                                 juce::FileBrowserComponent::canSelectDirectories };

    folderChooser = std::make_unique<juce::FileChooser> (request.title, request.startFolder, juce::String(),
                                                         parent == nullptr, false, parent);
    const auto thisRequest = ++folderChooserRequest;

    folderChooserSeam->launch (*folderChooser, request,
                               [this, alive = std::weak_ptr<int> (lifetime), thisRequest] (const juce::File& chosen)
                               {
                                   if (alive.expired() || thisRequest != folderChooserRequest)
                                       return;

                                   // Taken as chosen, folder or not; an empty result is a cancel.
                                   if (chosen.getFullPathName().isNotEmpty())
                                   {
                                       presetFolderValue = chosen.getFullPathName();
                                       saveSettings();
                                   }
                               });
}

std::pair<int, int> PluginSettingState::getWindowSize() const
{
    if (windowWidth <= 0 || windowHeight <= 0)
        return { defaultWindowWidth, defaultWindowHeight };

    return { windowWidth, windowHeight };
}

void PluginSettingState::setWindowSize (int width, int height)
{
    if (width != windowWidth)
    {
        windowWidth = width;
        windowHeight = height;
    }
}

void PluginSettingState::setScaleFactor (float scale)
{
    if (! std::isfinite (scale))
        return;

    if (const auto clamped = clampScale (scale); clamped != scaleFactor)
    {
        scaleFactor = clamped;
        saveSettings();
    }
}

void PluginSettingState::setResizeCorner (bool on)
{
    if (on != resizeRightCorner)
    {
        resizeRightCorner = on;
        saveSettings();
    }
}

void PluginSettingState::setPresetName (const juce::String& name)
{
    presetNameValue = name;
}

void PluginSettingState::setLastPresetFolder (const juce::String& folder)
{
    lastPresetFolder = folder;
}

bool PluginSettingState::addBookmark (juce::ValueTree& bookmarkTree, const juce::String& folder)
{
    if (folder.isEmpty() || holdsValue (bookmarkTree, folder))
        return false;

    // After a deletion count + 2 may name a live bookmark: take the next number none has.
    auto number = bookmarkTree.getNumProperties() + 2;
    while (bookmarkTree.hasProperty ("bookmark" + juce::String (number)))
        ++number;

    bookmarkTree.setProperty ("bookmark" + juce::String (number), folder, nullptr);
    return true;
}

void PluginSettingState::setFolderChooserSeam (std::unique_ptr<QvFolderChooserSeam> seam)
{
    folderChooserSeam = seam != nullptr ? std::move (seam) : std::make_unique<QvFolderChooserSeam>();
}
