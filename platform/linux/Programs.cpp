#include "platform/linux/Programs.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vellory {

namespace {

std::string InFolder(std::string folder, const std::string &name)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder == "/" ? folder + name : folder + "/" + name;
}

// The argument vector for execv; it points into the strings, which must outlive it.
std::vector<char *> ArgumentVector(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// How often a running helper is looked at while nothing else wakes us.
constexpr int kPollMilliseconds = 5;

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string &commandLine)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;  // also true for a word that "" made, which is empty
    bool quoted = false;
    for (const char c : commandLine) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

int FindProgram(const std::string &name, std::string *program)
{
    if (name.empty())
        return ENOENT;
    if (name.find('/') != std::string::npos) {
        *program = name;
        return 0;
    }
    const char *variable = std::getenv("PATH");
    // What glibc searches when PATH is not set.
    const std::string folders = variable ? variable : "/bin:/usr/bin";
    int error = ENOENT;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry names a folder below wherever we happen to be.
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = InFolder(folder, name);
        struct stat info { };
        if (stat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (faccessat(AT_FDCWD, candidate.c_str(), X_OK, AT_EACCESS) != 0) {
            error = EACCES;
            continue;
        }
        *program = candidate;
        return 0;
    }
    return error;
}

int SpawnDetached(const std::vector<std::string> &arguments)
{
    std::string program;
    if (const int error = FindProgram(arguments.empty() ? std::string() : arguments.front(), &program))
        return error;

    // Everything the children need is prepared here: between fork and exec only
    // async-signal-safe calls are allowed, since the toolkit runs other threads.
    std::vector<char *> argv = ArgumentVector(arguments);
    sigset_t allSignalsOpen;
    sigemptyset(&allSignalsOpen);

    // The grandchild reports a failed exec through this pipe; a successful exec closes it.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;

    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        close(report[0]);
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int error = errno;
                (void)!write(report[1], &error, sizeof error);
            }
            _exit(0);
        }
        // The program should start as from a fresh login, not with our signal settings.
        signal(SIGPIPE, SIG_DFL);
        sigprocmask(SIG_SETMASK, &allSignalsOpen, nullptr);
        // execv runs native programs and scripts with a "#!" line only; anything else fails
        // with ENOEXEC, which is reported like any other failure to start.
        execv(program.c_str(), argv.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    int error = 0;
    ssize_t got;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) { }
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

bool RunAndWait(
    const std::vector<std::string> &arguments, std::chrono::steady_clock::time_point deadline, std::string *output)
{
    using Clock = std::chrono::steady_clock;
    std::string program;
    if (Clock::now() >= deadline || FindProgram(arguments.empty() ? std::string() : arguments.front(), &program) != 0)
        return false;

    // As for SpawnDetached, the child only makes async-signal-safe calls: all is prepared here.
    std::vector<char *> argv = ArgumentVector(arguments);
    sigset_t allSignalsOpen;
    sigemptyset(&allSignalsOpen);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0)
        return false;
    int pipeEnds[2] = {-1, -1};
    if (output) {
        output->clear();
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            close(nothing);
            return false;
        }
        // Our end never blocks: a helper that hands its output on to a child of its own must
        // not keep us waiting for an end of file after it has gone.
        fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    }
    const auto closeAll = [&] {
        close(nothing);
        if (pipeEnds[0] >= 0)
            close(pipeEnds[0]);
        if (pipeEnds[1] >= 0)
            close(pipeEnds[1]);
        pipeEnds[0] = pipeEnds[1] = -1;
    };

    const pid_t child = fork();
    if (child < 0) {
        closeAll();
        return false;
    }
    if (child == 0) {
        // A group of its own, so that a timeout also ends whatever the helper started.
        setpgid(0, 0);
        dup2(nothing, STDIN_FILENO);
        dup2(output ? pipeEnds[1] : nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        signal(SIGPIPE, SIG_DFL);
        sigprocmask(SIG_SETMASK, &allSignalsOpen, nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // Also here, so that the group exists before anything below could want to kill it.
    setpgid(child, child);
    if (pipeEnds[1] >= 0) {
        close(pipeEnds[1]);
        pipeEnds[1] = -1;
    }

    // Reads what is there now; false once the helper's output has ended.
    const auto readOutput = [&] {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return got < 0 && errno == EAGAIN;
            // Read on past the limit, so that a talkative helper is never blocked in a write.
            const std::size_t room = kOutputLimit - std::min(kOutputLimit, output->size());
            output->append(buffer, std::min(room, static_cast<std::size_t>(got)));
        }
    };

    int status = 0;
    bool ended = false;
    bool timedOut = false;
    while (!ended) {
        // Looked at, not reaped: until it is reaped, the helper's pid, which numbers its group,
        // cannot pass to another process, so the group killed below is still its own.
        siginfo_t info {};
        const int looked = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (looked == 0 && info.si_pid == child) {
            ended = true;
            break;
        }
        if (looked < 0 && errno != EINTR)
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd ready {pipeEnds[0], POLLIN, 0};
        const int step = static_cast<int>(std::min<long long>(left, kPollMilliseconds));
        if (pipeEnds[0] >= 0) {
            if (poll(&ready, 1, step) > 0 && !readOutput()) {
                // End of output: the helper is finishing; only its exit is left to wait for.
                close(pipeEnds[0]);
                pipeEnds[0] = -1;
            }
        } else {
            poll(nullptr, 0, step);
        }
    }
    if (ended || timedOut) {
        // Whatever the helper started and left in its group ends with it, whether it ended by
        // itself or at the deadline, so that nothing of it outlives the call. A program that
        // left the group (setsid) is out of reach.
        kill(-child, SIGKILL);
        if (timedOut)
            kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        if (ended && pipeEnds[0] >= 0)
            readOutput();
    }
    closeAll();
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace vellory
