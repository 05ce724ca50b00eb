// Lets test processes open framework windows on a bare X server (Xvfb without a window
// manager).

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <cstdlib>
 #include <dlfcn.h>

namespace
{
/** The window-manager atoms the framework looks up (without creating them) when it opens
    its display, created beforehand. A bare X server such as Xvfb without a window manager
    has none of them; the framework then names window properties by atom 0, and the X
    error that follows ends a process that is not a framework application. The atoms
    last as long as this connection, which stays open until the process ends. */
struct WindowManagerAtoms
{
    WindowManagerAtoms()
    {
        if (std::getenv ("DISPLAY") == nullptr || (library = dlopen ("libX11.so.6", RTLD_LAZY)) == nullptr)
            return;

        const auto openDisplay = reinterpret_cast<void* (*) (const char*)> (dlsym (library, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<unsigned long (*) (void*, const char*, int)> (dlsym (library, "XInternAtom"));
        closeDisplay = reinterpret_cast<int (*) (void*)> (dlsym (library, "XCloseDisplay"));

        if (openDisplay == nullptr || internAtom == nullptr || closeDisplay == nullptr
            || (display = openDisplay (nullptr)) == nullptr)
            return;

        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                  "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
            internAtom (display, name, 0);
    }

    ~WindowManagerAtoms()
    {
        if (display != nullptr)
            closeDisplay (display);
    }

    void* library = nullptr;
    void* display = nullptr;
    int (*closeDisplay) (void*) = nullptr;
};

// Before main, so before the framework opens its display.
const WindowManagerAtoms windowManagerAtoms;
} // namespace
#endif
