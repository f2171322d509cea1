// Starts the program on the X server named by DISPLAY, waits for its main window to
// appear with its caption and its icon, opens the drawing window with Ctrl+T and closes it
// with Escape (the main window keeping its place and size), asks the main window to close
// as a window manager would, and checks that the program then ends with exit code 0.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string WindowName(Display* display, Window window)
{
    // Qt sets the UTF-8 _NET_WM_NAME; WM_NAME is the fallback.
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return name;
    }
    char* plain = nullptr;
    if (XFetchName(display, window, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// A mapped window below the root whose caption is caption, or 0.
Window FindWindow(Display* display, Window parent, const std::string& caption)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            WindowName(display, children[i]) == caption)
            found = children[i];
        else
            found = FindWindow(display, children[i], caption);
    }
    if (children)
        XFree(children);
    return found;
}

// The sizes of the icons the window offers window lists and task switchers
// (_NET_WM_ICON: width, height, then that many pixels, for each), counting only icons
// with some pixel that is not transparent.
std::string IconSizes(Display* display, Window window)
{
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string sizes;
    if (XGetWindowProperty(display, window, icon, 0, 1 << 22, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success || !data)
        return sizes;
    // Xlib hands 32-bit items over as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i + 2 <= count;) {
        const unsigned long width = items[i], height = items[i + 1];
        const unsigned long pixels = width * height;
        if (pixels == 0 || i + 2 + pixels > count)
            break;
        bool drawn = false;
        for (unsigned long p = 0; p < pixels && !drawn; ++p)
            drawn = (items[i + 2 + p] >> 24) != 0;
        if (drawn)
            sizes += (sizes.empty() ? "" : " ") + std::to_string(width) + "x" + std::to_string(height);
        i += 2 + pixels;
    }
    XFree(data);
    return sizes;
}

// Gives window the input focus and presses key there, as the keyboard would.
void Press(Display* display, Window window, KeySym key, unsigned int modifiers)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.subwindow = None;
    event.xkey.time = CurrentTime;
    event.xkey.same_screen = True;
    event.xkey.state = modifiers;
    event.xkey.keycode = XKeysymToKeycode(display, key);
    for (int type : {KeyPress, KeyRelease}) {
        event.type = type;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(display);
}

// Waits for a window captioned caption to be shown (or, with shown false, to go).
Window WaitForWindow(Display* display, const std::string& caption, bool shown = true)
{
    for (int i = 0; i < 100; ++i) {
        const Window found = FindWindow(display, DefaultRootWindow(display), caption);
        if (shown == (found != 0))
            return shown ? found : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

bool WaitForExit(pid_t pid, int seconds, int& status)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Windows come and go while the tree of windows is walked (Qt makes helper windows of its
// own); asking about one that has just gone is not a failure, so errors only skip it.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    const pid_t pid = fork();
    if (pid == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }

    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = FindWindow(display, DefaultRootWindow(display), "Form1");
    }
    if (!window) {
        std::fprintf(stderr, "no window captioned Form1 appeared\n");
        kill(pid, SIGKILL);
        return 1;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::printf("window \"Form1\" %dx%d\n", attributes.width, attributes.height);
    const std::string icons = IconSizes(display, window);
    if (icons.empty()) {
        std::fprintf(stderr, "the window has no icon (_NET_WM_ICON)\n");
        kill(pid, SIGKILL);
        return 1;
    }
    std::printf("icons %s\n", icons.c_str());

    // The drawing window: Ctrl+T opens it as a window of its own, Escape closes it, and the
    // main window stays where and as large as it was.
    Press(display, window, XK_t, ControlMask);
    const Window drawing = WaitForWindow(display, "Drawing");
    if (!drawing || drawing == window) {
        std::fprintf(stderr, "Ctrl+T did not open a window captioned Drawing\n");
        kill(pid, SIGKILL);
        return 1;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, drawing, &root, &parent, &children, &count);
    if (children)
        XFree(children);
    if (parent != root) {
        std::fprintf(stderr, "the drawing is not a top-level window\n");
        kill(pid, SIGKILL);
        return 1;
    }
    std::printf("window \"Drawing\" opened with Ctrl+T\n");
    Press(display, drawing, XK_Escape, 0);
    if (!WaitForWindow(display, "Drawing", false)) {
        std::fprintf(stderr, "Escape did not close the drawing window\n");
        kill(pid, SIGKILL);
        return 1;
    }
    XWindowAttributes after;
    XGetWindowAttributes(display, window, &after);
    if (after.x != attributes.x || after.y != attributes.y || after.width != attributes.width ||
        after.height != attributes.height || WindowName(display, window) != "Form1") {
        std::fprintf(stderr, "the main window changed while the drawing was open\n");
        kill(pid, SIGKILL);
        return 1;
    }
    std::printf("closed with Escape; the main window is as it was\n");

    XEvent close;
    std::memset(&close, 0, sizeof close);
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);

    int status = 0;
    if (!WaitForExit(pid, 20, status)) {
        std::fprintf(stderr, "the program did not end after its window was closed\n");
        kill(pid, SIGKILL);
        return 1;
    }
    XCloseDisplay(display);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the program ended with status %d\n", status);
        return 1;
    }
    std::printf("closed, exit code 0\n");
    return 0;
}
