// Starts one program on the current X display and measures its start-up: the time until its
// first top-level window is mapped and viewable, and, once the program has been quiet for a
// while, its memory from /proc (peak resident, private, file-backed and shared parts). Later
// windows of the program (start-up dialogs) can be answered with Enter. The program is then
// asked to close through WM_DELETE_WINDOW, as a window manager would, and must exit by itself.
//
// startup_probe [--dialogs N] [--settle-ms N] [--timeout-ms N] -- program [args...]
// --dialogs N: N start-up dialogs come after the first window; each is answered with Enter, and
// the quiet time before the memory is read starts after the last.
// Prints one line: map_ms=... vmhwm_kb=... rss_anon_kb=... rss_file_kb=... rss_shmem_kb=...
// dialogs=... exit=...   Exit status 0 when every step worked.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The _NET_WM_PID of a window, 0 when it has none.
long windowPid(Display* d, Window w)
{
    static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// True when pid is ancestor or one of its descendants (a wrapper such as heaptrack may stand
// between the probe and the program).
bool descendsFrom(long pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 8; ++depth) {
        if (pid == ancestor)
            return true;
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(in, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            return false;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2)
            return false;
        pid = parent;
    }
    return false;
}

bool viewable(Display* d, Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Waits for X events until the deadline; true when an event is queued.
bool waitEvent(Display* d, Clock::time_point deadline)
{
    while (!XPending(d)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(std::min<long long>(left, 50)));
    }
    return true;
}

// The memory lines of /proc/<pid>/status that the report needs, in kB.
std::map<std::string, long> memoryOf(pid_t pid)
{
    std::map<std::string, long> m;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (in >> key) {
        if (key == "VmHWM:" || key == "VmRSS:" || key == "RssAnon:" || key == "RssFile:" || key == "RssShmem:") {
            long v = 0;
            in >> v;
            m[key.substr(0, key.size() - 1)] = v;
        }
        std::string rest;
        std::getline(in, rest);
    }
    return m;
}

// Presses Enter in window w: the focus goes there first, as a click would put it.
void pressEnter(Window w)
{
    const std::string id = std::to_string(w);
    const char* argv[] = {"xdotool", "windowfocus", "--sync", id.c_str(), "key", "--clearmodifiers", "Return", nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, const_cast<char**>(argv), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

void askToClose(Display* d, Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
}

// Waits for the child to end; -1 when it had to be killed.
int waitExit(pid_t pid, int timeoutMs)
{
    const auto t0 = Clock::now();
    int status = 0;
    while (msSince(t0) < timeoutMs) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    int expectedDialogs = 0;
    int settleMs = 2000;
    int timeoutMs = 20000;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--dialogs" && i + 1 < argc)
            expectedDialogs = std::atoi(argv[++i]);
        else if (a == "--settle-ms" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (a == "--timeout-ms" && i + 1 < argc)
            timeoutMs = std::atoi(argv[++i]);
        else if (a == "--") {
            ++i;
            break;
        } else {
            std::fprintf(stderr, "startup_probe: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (i >= argc) {
        std::fprintf(stderr,
                     "usage: startup_probe [--dialogs N] [--settle-ms N] [--timeout-ms N] -- program [args...]\n");
        return 2;
    }

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "startup_probe: no X display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const auto t0 = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[i], nullptr, nullptr, argv + i, environ) != 0) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", argv[i]);
        return 2;
    }

    Window main = None;
    pid_t program = child;  // the process that owns the window
    double mapMs = -1;
    Window pending = None;  // a later window waiting to be answered
    Clock::time_point pendingSince;
    int dialogs = 0;
    auto quietSince = Clock::now();
    const auto deadline = t0 + std::chrono::milliseconds(timeoutMs);
    bool failed = false;

    for (;;) {
        if (Clock::now() > deadline) {
            failed = true;
            break;
        }
        // Answers a dialog once it has stood still for a moment.
        if (pending != None && msSince(pendingSince) > 400) {
            if (viewable(d, pending)) {
                pressEnter(pending);
                ++dialogs;
            }
            pending = None;
            quietSince = Clock::now();
        }
        if (main != None && pending == None && dialogs >= expectedDialogs && msSince(quietSince) >= settleMs)
            break;
        if (!waitEvent(d, std::min(deadline, Clock::now() + std::chrono::milliseconds(50))))
            continue;
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify && !e.xmap.override_redirect && e.xmap.event == root) {
            const Window w = e.xmap.window;
            const long pid = windowPid(d, w);
            if (!descendsFrom(pid, child))
                continue;
            if (main == None) {
                if (!viewable(d, w))
                    continue;
                main = w;
                program = static_cast<pid_t>(pid);
                mapMs = msSince(t0);
                quietSince = Clock::now();
            } else if (dialogs < expectedDialogs) {
                pending = w;
                pendingSince = Clock::now();
            }
        } else if (e.type == UnmapNotify && e.xunmap.window == pending) {
            pending = None;
            quietSince = Clock::now();
        }
    }

    std::map<std::string, long> mem;
    if (!failed)
        mem = memoryOf(program);
    if (main != None)
        askToClose(d, main);
    const int exitCode = waitExit(child, main != None ? 30000 : 0);
    XCloseDisplay(d);

    std::printf("map_ms=%.1f vmhwm_kb=%ld rss_anon_kb=%ld rss_file_kb=%ld rss_shmem_kb=%ld dialogs=%d exit=%d\n", mapMs,
                mem["VmHWM"], mem["RssAnon"], mem["RssFile"], mem["RssShmem"], dialogs, exitCode);
    return failed || exitCode != 0 ? 1 : 0;
}
