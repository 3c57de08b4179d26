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
#include <X11/extensions/Xdamage.h>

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

class Watcher {
public:
    Watcher()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) {
            std::fprintf(stderr, "bench_startup: no display\n");
            std::exit(1);
        }
        int error = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            std::fprintf(stderr, "bench_startup: the display has no DAMAGE extension\n");
            std::exit(1);
        }
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }

    Startup Run(const std::string &command)
    {
        Drain();
        std::set<Window> mapped;
        Startup result;
        const double start = Now();
        const pid_t pid = fork();
        if (pid == 0) {
            execl(command.c_str(), command.c_str(), static_cast<char *>(nullptr));
            std::_Exit(127);
        }
        const int fd = ConnectionNumber(m_display);
        while (result.painted == 0) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == CreateNotify) {
                    // Watched from its creation, before the program can draw into it.
                    XDamageCreate(m_display, event.xcreatewindow.window, XDamageReportNonEmpty);
                } else if (event.type == MapNotify) {
                    if (result.mapped == 0)
                        result.mapped = Now() - start;
                    mapped.insert(event.xmap.window);
                } else if (event.type == m_damageEvent + XDamageNotify) {
                    const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
                    if (mapped.count(damage.drawable) && result.painted == 0) {
                        result.painted = Now() - start;
                        result.peakKiB = PeakResidentKiB(pid);
                    }
                }
            }
            if (result.painted != 0)
                break;
            pollfd wait {fd, POLLIN, 0};
            if (poll(&wait, 1, 30000) == 0 || Now() - start > 30000) {
                std::fprintf(stderr, "bench_startup: %s painted nothing within 30 s\n", command.c_str());
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                std::exit(1);
            }
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        return result;
    }

private:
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
};

std::string BaseName(const std::string &path)
{
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ROUNDS PROGRAM PEER...\n", argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const std::vector<std::string> commands(argv + 2, argv + argc);
    const std::size_t count = commands.size();
    Watcher watcher;

    // A first round that is not counted: the files are in the page cache for every one.
    for (const std::string &command : commands)
        watcher.Run(command);

    std::vector<std::vector<Startup>> results(count);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t which = (round + i) % count;
            results[which].push_back(watcher.Run(commands[which]));
        }

    const auto column = [](const std::vector<Startup> &runs, double Startup::*field) {
        std::vector<double> values;
        for (const Startup &run : runs)
            values.push_back(run.*field);
        return values;
    };
    const std::string program = BaseName(commands[0]);
    for (std::size_t peer = 1; peer < count; ++peer) {
        const std::string name = BaseName(commands[peer]);
        bench::PrintRow(program + ": exec to first map", "ms", column(results[0], &Startup::mapped), name,
            column(results[peer], &Startup::mapped));
        bench::PrintRow(program + ": exec to first paint", "ms", column(results[0], &Startup::painted), name,
            column(results[peer], &Startup::painted));
        bench::PrintRow(program + ": VmHWM at first paint", "KiB", column(results[0], &Startup::peakKiB), name,
            column(results[peer], &Startup::peakKiB));
    }
    return 0;
}
