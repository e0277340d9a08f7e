/*
 * Creates a unique folder and points the environment variables for home, settings, data, cache and
 * temporary files into it, then undoes both on destruction. redirect() saves each old value before
 * it overwrites it. The environment belongs to the whole process, so the sandbox must exist before
 * other code reads these variables.
 */
#include "HomeSandbox.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/stat.h>

namespace qvtest
{
namespace
{
const HomeSandbox* activeSandbox = nullptr;

std::string makeUniqueFolder()
{
    const char* tmp = std::getenv ("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so this
    // string ends up holding the folder's real path.
    std::string pattern = std::string (tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/qvtrenzo-home-XXXXXX";

    // mkdtemp keeps parallel test processes (ctest -j) from sharing a home.
    if (::mkdtemp (pattern.data()) == nullptr)
        throw std::runtime_error ("cannot create the temporary home folder " + pattern);

    return pattern;
}

std::string makeSubFolder (const std::string& root, const char* relative)
{
    const auto path = root + "/" + relative;
    juce::File (path).createDirectory();
    return path;
}
} // namespace

HomeSandbox::HomeSandbox()
    : root (makeUniqueFolder())
{
    redirect ("HOME", root);
    redirect ("XDG_CONFIG_HOME", makeSubFolder (root, ".config"));
    redirect ("XDG_DATA_HOME", makeSubFolder (root, ".local/share"));
    redirect ("XDG_CACHE_HOME", makeSubFolder (root, ".cache"));
    redirect ("TMPDIR", makeSubFolder (root, "tmp"));
    activeSandbox = this;
}

HomeSandbox::~HomeSandbox()
{
    // A sandbox made later may have taken over the pointer, and then it must stay.
    if (activeSandbox == this)
        activeSandbox = nullptr;

    // Undone in reverse, so a name redirected twice would end with its oldest value.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
    {
        if (it->wasSet)
            ::setenv (it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv (it->name.c_str());
    }

    juce::File (root).deleteRecursively();
}

void HomeSandbox::redirect (const char* name, const std::string& path)
{
    SavedVariable previous;
    previous.name = name;

    // The value is copied because the setenv below may invalidate the pointer; wasSet tells an
    // empty variable from an absent one.
    if (const char* value = std::getenv (name))
    {
        previous.wasSet = true;
        previous.value = value;
    }

    saved.push_back (previous);
    ::setenv (name, path.c_str(), 1);
}

juce::File HomeSandbox::getHome() const { return juce::File (root); }
juce::File HomeSandbox::getConfigHome() const { return getHome().getChildFile (".config"); }
juce::File HomeSandbox::getDataHome() const { return getHome().getChildFile (".local/share"); }
juce::File HomeSandbox::getCacheHome() const { return getHome().getChildFile (".cache"); }
juce::File HomeSandbox::getTempFolder() const { return getHome().getChildFile ("tmp"); }

const HomeSandbox* HomeSandbox::getActive() noexcept { return activeSandbox; }
} // namespace qvtest
