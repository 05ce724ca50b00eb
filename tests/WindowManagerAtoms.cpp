// Lets test processes open framework windows on a bare X server (Xvfb without a window
// manager) that other test processes share.

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <cstdio>
 #include <cstdlib>
 #include <dlfcn.h>

namespace
{
/** The parts of Xlib's XErrorEvent read here (the layout is fixed by Xlib's ABI). */
struct XErrorEventHead
{
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char errorCode;
    unsigned char requestCode;
    unsigned char minorCode;
};

/** A host's X error handler, as the framework installs for its own applications but not for
    a plug-in or a test: Xlib's default ends the process on any error, including the harmless
    ones a shared server produces (a window of another process that vanished while the
    framework walked the window tree). Errors are reported and otherwise ignored. */
int reportXError (void*, XErrorEventHead* event)
{
    std::fprintf (stderr, "X error %d ignored (request %d, resource 0x%lx)\n",
                  (int) event->errorCode, (int) event->requestCode, event->resourceid);
    return 0;
}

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

        using ErrorHandler = int (*) (void*, XErrorEventHead*);

        if (const auto setErrorHandler = reinterpret_cast<ErrorHandler (*) (ErrorHandler)> (dlsym (library, "XSetErrorHandler")))
            setErrorHandler (reportXError);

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
