// Start-up of the program and of its peers, on a display without a window manager: the time
// from exec to the first MapNotify of a top-level window, and to the first damage of a mapped
// window (its first paint), both on CLOCK_MONOTONIC; and the peak resident set (VmHWM) read
// right after that first paint. The commands take turns, the first one of each round
// rotating, and each is stopped before the next starts.
//
// Usage: bench_startup ROUNDS PROGRAM PEER...   (DISPLAY names the display; the first command
// is the program, every other one a peer it is compared with)

#include "Stats.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Now()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

constexpr double kGiveUpMs = 30000;

struct Startup {
    double mapped = 0;   // ms from exec
    double painted = 0;  // ms from exec
    double peakKiB = 0;  // VmHWM
};

double PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

struct Opening {
    double mapped = 0;   // ms from Ctrl+S
    double painted = 0;  // ms from Ctrl+S
};

class Watcher {
public:
    Watcher()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            std::fprintf(stderr, "bench_startup: no display\n");
            std::exit(1);
        }
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            std::fprintf(stderr, "bench_startup: the display has no DAMAGE extension\n");
            std::exit(1);
        }
        if (!XTestQueryExtension(m_display, &error, &error, &major, &minor)) {
            std::fprintf(stderr, "bench_startup: the display has no XTEST extension\n");
            std::exit(1);
        }
        // Windows that are gone before they are watched, and input-only windows that cannot be
        // watched (Wine makes some), are no error here: they are never painted.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }

    Startup Start(const std::string &command)
    {
        Drain();
        m_mapped.clear();
        m_command = command;
        m_start = Now();
        m_pid = fork();
        if (m_pid == 0) {
            // Words apart from blanks: "wine prog.exe" runs a Windows program.
            std::vector<std::string> words;
            for (std::size_t at = 0; at < command.size();) {
                const std::size_t blank = std::min(command.find(' ', at), command.size());
                if (blank > at)
                    words.push_back(command.substr(at, blank - at));
                at = blank + 1;
            }
            std::vector<char *> arguments;
            for (std::string &word : words)
                arguments.push_back(word.data());
            arguments.push_back(nullptr);
            execvp(arguments[0], arguments.data());
            std::_Exit(127);
        }
        Startup result;
        Window window = 0;
        WaitForPaint(m_start, result.mapped, result.painted, window);
        result.peakKiB = PeakResidentKiB(m_pid);
        m_window = window;
        return result;
    }

    // Esc to the window painted last, and waits until another window is painted (the splash
    // gives way to the main window).
    void PressEscape()
    {
        Focus();
        const double now = Now();
        Key(XK_Escape, 0);
        double mapped = 0, painted = 0;
        WaitForPaint(now, mapped, painted, m_window);
    }

    // Ctrl+S to the window painted last: the time until a new window is mapped and painted.
    // A program still busy closing its splash may miss the keys; they go again after 5 s, and
    // the time counts from the keys that worked.
    Opening PressCtrlS()
    {
        for (int attempt = 1;; ++attempt) {
            Focus();
            Opening result;
            const double now = Now();
            Key(XK_s, XK_Control_L);
            Window window = 0;
            if (WaitForPaint(now, result.mapped, result.painted, window, attempt < 3 ? 5000 : kGiveUpMs))
                return result;
        }
    }

    void Stop()
    {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }

private:
    void Focus()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        // The toolkit takes the focus in and settles before the key comes.
        usleep(100000);
    }

    void Key(KeySym key, KeySym modifier)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        const KeyCode held = modifier ? XKeysymToKeycode(m_display, modifier) : 0;
        if (held)
            XTestFakeKeyEvent(m_display, held, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (held)
            XTestFakeKeyEvent(m_display, held, False, CurrentTime);
        XFlush(m_display);
    }

    // Until a window mapped from now on gets its first damage: the times from `since`. False
    // when none has been painted within `patience` ms (a mapped one still counts for later);
    // after 30 s the program is killed and the benchmark ends.
    bool WaitForPaint(double since, double &mapped, double &painted, Window &window, double patience = kGiveUpMs)
    {
        std::set<Window> fresh;
        const int fd = ConnectionNumber(m_display);
        for (;;) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify) {
                    // Watched from its creation, before the program can draw into it.
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                } else if (event.type == MapNotify) {
                    if (mapped == 0)
                        mapped = Now() - since;
                    fresh.insert(event.xmap.window);
                } else if (event.type == m_damageEvent + XDamageNotify) {
                    const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                    if (fresh.count(damage.drawable) && !m_mapped.count(damage.drawable)) {
                        painted = Now() - since;
                        window = damage.drawable;
                        m_mapped.insert(fresh.begin(), fresh.end());
                        return true;
                    }
                }
            }
            pollfd wait {fd, POLLIN, 0};
            const double waited = Now() - since;
            if (waited < patience && poll(&wait, 1, int(patience - waited) + 1) > 0)
                continue;
            if (patience < kGiveUpMs)
                return false;
            std::fprintf(stderr, "bench_startup: %s painted no new window within 30 s\n", m_command.c_str());
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
            std::exit(1);
        }
    }

    // Forgets what the previous command left behind (its windows' destruction).
    void Drain()
    {
        XSync(m_display, False);
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
        }
    }

    Display *m_display = nullptr;
    int m_damageEvent = 0;
    std::string m_command;
    pid_t m_pid = 0;
    double m_start = 0;
    Window m_window = 0;
    std::set<Window> m_mapped;  // windows already painted once
};

// The program's file name, without its folder or anything run before it.
std::string BaseName(const std::string &command)
{
    const std::string last = command.substr(command.rfind(' ') + 1);
    return last.substr(last.rfind('/') + 1);
}

// One run of a command: its start-up, or in the site mode the first opening of its site
// window (the program's splash first gives way to its main window by Esc).
struct Run {
    Startup startup;
    Opening opening;
};

Run RunOnce(Watcher &watcher, const std::string &command, bool siteMode, bool isProgram)
{
    Run run;
    run.startup = watcher.Start(command);
    if (siteMode) {
        if (isProgram) {
            watcher.PressEscape();
            // Without a window manager, Wine waits two seconds for a closed window to be
            // withdrawn (here the splash) before the program goes on.
            if (command.rfind("wine ", 0) == 0)
                usleep(2500000);
        }
        run.opening = watcher.PressCtrlS();
    }
    watcher.Stop();
    return run;
}

}  // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool siteMode = !arguments.empty() && arguments[0] == "--site";
    if (siteMode)
        arguments.erase(arguments.begin());
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: %s [--site] ROUNDS PROGRAM PEER...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(arguments[0].c_str());
    const std::vector<std::string> commands(arguments.begin() + 1, arguments.end());
    const std::size_t count = commands.size();
    Watcher watcher;

    // A first round that is not counted: the files are in the page cache for every one.
    for (std::size_t i = 0; i < count; ++i)
        RunOnce(watcher, commands[i], siteMode, i == 0);

    std::vector<std::vector<Run>> results(count);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t which = (round + i) % count;
            results[which].push_back(RunOnce(watcher, commands[which], siteMode, which == 0));
        }

    const auto column = [](const std::vector<Run> &runs, auto field) {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(field(run));
        return values;
    };
    const std::string program = BaseName(commands[0]);
    for (std::size_t peer = 1; peer < count; ++peer) {
        const std::string name = BaseName(commands[peer]);
        const auto row = [&](const std::string &measure, const char *unit, auto field) {
            bench::PrintRow(
                program + ": " + measure, unit, column(results[0], field), name, column(results[peer], field));
        };
        if (siteMode) {
            row("Ctrl+S to site window map", "ms", [](const Run &run) { return run.opening.mapped; });
            row("Ctrl+S to site window paint", "ms", [](const Run &run) { return run.opening.painted; });
        } else {
            row("exec to first map", "ms", [](const Run &run) { return run.startup.mapped; });
            row("exec to first paint", "ms", [](const Run &run) { return run.startup.painted; });
            row("VmHWM at first paint", "KiB", [](const Run &run) { return run.startup.peakKiB; });
        }
    }
    return 0;
}
