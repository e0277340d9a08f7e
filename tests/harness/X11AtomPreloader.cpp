/*
 * Opens its own connection to the X server through a libX11 loaded at run time, and creates a
 * fixed list of atoms there. The constructor gives up quietly at the first thing it cannot get,
 * and the destructor undoes only what was reached. It must be constructed before the first window
 * opens.
 */
#include "harness/X11AtomPreloader.h"

#if defined(__linux__)
 #include <cstdlib>
 #include <dlfcn.h>
#endif

namespace qvtest
{
#if defined(__linux__)
namespace
{
using OpenDisplay = void* (*) (const char*);
using CloseDisplay = int (*) (void*);
using InternAtom = unsigned long (*) (void*, const char*, int);

const char* const atomNames[] = {
    "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE", "WM_STATE",
    "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_ABOVE" };
} // namespace

X11AtomPreloader::X11AtomPreloader()
{
    const auto* name = std::getenv ("DISPLAY");
    if (name == nullptr || *name == 0)
        return;

    library = dlopen ("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr)
        return;

    auto open = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
    auto intern = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));
    // The display is opened only once both functions are found, so a connection is not made
    // without a use for it.
    if (open == nullptr || intern == nullptr || (display = open (nullptr)) == nullptr)
        return;

    for (const auto* atom : atomNames)
        intern (display, atom, 0);
}

X11AtomPreloader::~X11AtomPreloader()
{
    // The connection closes before the library is unloaded, because the closing function lives in
    // that library.
    if (display != nullptr)
        if (auto close = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay")))
            close (display);

    if (library != nullptr)
        dlclose (library);
}
#else
X11AtomPreloader::X11AtomPreloader() = default;
X11AtomPreloader::~X11AtomPreloader() = default;
#endif
} // namespace qvtest
