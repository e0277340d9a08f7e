#pragma once
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

namespace qvtest
{
/** A fresh temporary folder standing in for the user's home for the life of the test process.

    HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and TMPDIR point inside it, so settings
    files, caches and temporary files written by the code under test never reach the real home.
    JUCE on Linux derives everything per-user from HOME (~/.config for the application data folder,
    ~/.<name> for a PropertiesFile), so HOME is the variable that matters most.

    Needs only juce_core, so it can be made before JUCE is initialised. The previous environment is
    restored and the folder deleted on destruction. */
class HomeSandbox
{
public:
    HomeSandbox();
    ~HomeSandbox();

    /** The folder HOME points at. */
    juce::File getHome() const;
    juce::File getConfigHome() const;
    juce::File getDataHome() const;
    juce::File getCacheHome() const;
    juce::File getTempFolder() const;

    /** The sandbox of the running test process, or nullptr outside one. */
    static const HomeSandbox* getActive() noexcept;

private:
    struct SavedVariable
    {
        std::string name;
        bool wasSet = false;
        std::string value;
    };

    void redirect (const char* name, const std::string& path);

    std::string root;
    std::vector<SavedVariable> saved;

    JUCE_DECLARE_NON_COPYABLE (HomeSandbox)
};
} // namespace qvtest
