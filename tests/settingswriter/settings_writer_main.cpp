// qvtrenzo-settings-writer: one of the processes that share the user's settings file in the settings
// tests. Saves a setting of its own and one it shares with the other writer, over and over, the way a
// plug-in instance saves each change, and after every save reads the file as a new instance would.
//
//   qvtrenzo-settings-writer <a|b> <max saves> <max milliseconds>
//
// "a" owns presetLocation, "b" owns presetLocation_groove; both write presetLocation_corvix. Prints
// "last <value>" (its last value), "saves <n>" and a line per problem (at most a few); the exit code
// is 0 when every save kept its own value and every read file parsed.
//
//   qvtrenzo-settings-writer bookmark <add|delete> <folder>
//
// An instance that reads the settings, adds a bookmark of the folder in its sample browser or
// deletes the one it has of it, and closes the browser, which saves the settings. Exit code 0 when
// the browser made the change.

#include "core/PluginSettingState.h"
#include "editor/QvFileBrowser.h"
#include <juce_events/juce_events.h>
#include <iostream>

namespace
{
bool parsesWithEveryKey (const juce::File& file)
{
    const auto xml = juce::parseXML (file);
    return xml != nullptr && xml->hasTagName ("PROPERTIES")
        && xml->getNumChildElements() >= PluginSettingState::numSettingsKeys;
}
} // namespace

int editBookmark (const juce::String& action, const juce::String& folder)
{
    juce::ScopedJuceInitialiser_GUI juce;

    PluginSettingState state;
    state.loadSettings();
    const auto before = state.bookmarks.createCopy();

    {
        // The browser opens on the folder, so "Add Bookmark" with nothing selected bookmarks it.
        QvFileBrowser browser (1.0f, state.bookmarks, juce::Value (folder), false);

        if (action == "add")
            browser.handleBookmarkCommand (QvFileBrowser::addBookmarkId);

        for (int i = 0; action == "delete" && i < state.bookmarks.getNumProperties(); ++i)
            if (state.bookmarks[state.bookmarks.getPropertyName (i)].toString() == folder)
                browser.handleBookmarkCommand (QvFileBrowser::deleteBookmarkBase + i);
    }

    state.saveSettings();
    return state.bookmarks.isEquivalentTo (before) ? 1 : 0;
}

int main (int argc, char** argv)
{
    if (argc == 4 && juce::String (argv[1]) == "bookmark")
        return editBookmark (argv[2], argv[3]);

    if (argc != 4 || (juce::String (argv[1]) != "a" && juce::String (argv[1]) != "b"))
    {
        std::cerr << "usage: qvtrenzo-settings-writer <a|b> <max saves> <max milliseconds>\n"
                     "       qvtrenzo-settings-writer bookmark <add|delete> <folder>\n";
        return 2;
    }

    const juce::String name (argv[1]);
    const bool ownsPresetLocation = name == "a";
    const int maxSaves = juce::String (argv[2]).getIntValue();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) juce::String (argv[3]).getIntValue();

    juce::ScopedJuceInitialiser_GUI juce;

    PluginSettingState state;
    state.loadSettings();

    int problems = 0, saves = 0;
    juce::String last;

    auto report = [&problems] (const juce::String& what)
    {
        if (++problems <= 5)
            std::cout << "problem " << what << std::endl;
    };

    while (saves < maxSaves && juce::Time::getMillisecondCounter() < deadline)
    {
        last = "/" + name + "/" + juce::String (++saves);

        if (ownsPresetLocation)
            state.presetFolderValue = last;
        else
            state.groovePresetFolder = last;

        state.effectPresetFolder = last;
        state.saveSettings();

        // Whatever the other writer did since, a new instance reads this writer's own value.
        PluginSettingState reader;
        reader.loadSettings();
        const auto own = ownsPresetLocation ? reader.presetFolderValue.toString() : reader.groovePresetFolder;

        if (own != last)
            report ("save " + juce::String (saves) + " read back " + own);

        if (! parsesWithEveryKey (PluginSettingState::getSettingsFile()))
            report ("save " + juce::String (saves) + " left a file that doesn't parse whole");
    }

    std::cout << "last " << last << "\nsaves " << saves << "\nproblems " << problems << std::endl;
    return problems == 0 ? 0 : 1;
}
