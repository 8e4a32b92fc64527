// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program under the X server of $DISPLAY and times it from the moment
// the process is started until its first top-level window is mapped and until
// that window is painted; then, after a settling time, reads the process's
// resident memory, and ends the process.
//
//   startwatch [--cwd DIR] [--settle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]
//
// Prints one line:  mapped_ms=<ms> painted_ms=<ms> rss_kb=<kB> hwm_kb=<kB>
//
// "Painted" is the first time the pixel in the middle of the window is no
// longer black. Run the X server with a black root (Xvfb -br): Qt's windows
// have no background of their own, so until the program draws, the window
// shows the black root beneath it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

long statusField(pid_t pid, const char *name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// The _NET_WM_PID of a window, or -1 when it has none.
long windowPid(Display *dpy, Window w)
{
    const Atom prop = XInternAtom(dpy, "_NET_WM_PID", True);
    if (prop == None)
        return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, prop, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data && format == 32 && count == 1)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

int ignoreErrors(Display *, XErrorEvent *) { return 0; }

void finish(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int usage()
{
    std::fprintf(stderr, "usage: startwatch [--cwd DIR] [--settle-ms N] [--timeout-ms N] -- PROGRAM [ARGS...]\n");
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    const char *cwd = nullptr;
    long settleMs = 1500;
    long timeoutMs = 30000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc)
            return usage();
        if (a == "--cwd")
            cwd = argv[++i];
        else if (a == "--settle-ms")
            settleMs = std::atol(argv[++i]);
        else if (a == "--timeout-ms")
            timeoutMs = std::atol(argv[++i]);
        else
            return usage();
    }
    if (i >= argc)
        return usage();

    // A busy server may turn a connection away for a moment.
    Display *dpy = nullptr;
    for (int attempt = 0; attempt < 50 && !dpy; ++attempt) {
        dpy = XOpenDisplay(nullptr);
        if (!dpy)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!dpy) {
        std::fprintf(stderr, "startwatch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("startwatch: fork");
        return 1;
    }
    if (pid == 0) {
        if (cwd && chdir(cwd) != 0) {
            std::perror("startwatch: chdir");
            _exit(127);
        }
        execvp(argv[i], argv + i);
        std::perror("startwatch: exec");
        _exit(127);
    }

    auto timedOut = [&] { return msSince(t0) > double(timeoutMs); };
    auto exited = [&] { return waitpid(pid, nullptr, WNOHANG) == pid; };

    // 1. The first top-level window of the process is mapped.
    Window win = None;
    double mappedMs = 0;
    while (win == None) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                const long owner = windowPid(dpy, e.xmap.window);
                if (owner == -1 || owner == long(pid)) {
                    win = e.xmap.window;
                    mappedMs = msSince(t0);
                    break;
                }
            }
        }
        if (win != None)
            break;
        if (timedOut() || exited()) {
            std::fprintf(stderr, "startwatch: no window was mapped\n");
            finish(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // 2. Its middle pixel is drawn.
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, win, &attrs)) {
        std::fprintf(stderr, "startwatch: the window went away\n");
        finish(pid);
        return 1;
    }
    double paintedMs = -1;
    while (paintedMs < 0) {
        if (XImage *img = XGetImage(dpy, win, attrs.width / 2, attrs.height / 2, 1, 1, AllPlanes, ZPixmap)) {
            const unsigned long px = XGetPixel(img, 0, 0);
            XDestroyImage(img);
            if (px != 0)
                paintedMs = msSince(t0);
        }
        if (paintedMs >= 0)
            break;
        if (timedOut() || exited()) {
            std::fprintf(stderr, "startwatch: the window was never painted\n");
            finish(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }

    // 3. Memory once the program has settled.
    while (msSince(t0) < paintedMs + double(settleMs))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const long rss = statusField(pid, "VmRSS");
    const long hwm = statusField(pid, "VmHWM");
    finish(pid);
    XCloseDisplay(dpy);
    std::printf("mapped_ms=%.1f painted_ms=%.1f rss_kb=%ld hwm_kb=%ld\n", mappedMs, paintedMs, rss, hwm);
    return 0;
}
