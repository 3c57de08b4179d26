#pragma once

// Starting other programs on Linux without a shell. Shared by the desktop services and by
// vellory-open-url, which is why it needs nothing else of the program.

#include <chrono>
#include <string>
#include <vector>

namespace vellory {

// Splits a command line on blanks, double quotes grouping ("a b" is one argument; the
// quotes themselves are dropped).
std::vector<std::string> SplitCommandLine(const std::string &commandLine);

// The file that a command's program name stands for, found as a shell finds it, but done
// here: execvp would hand a file that is not a native program to /bin/sh. A name with a
// slash is taken as it is; any other is looked for in each folder of PATH in turn, and the
// first ordinary file there that we may execute is it. Only entries that are absolute paths
// count: an empty one, which means the current folder, and a relative one such as "." or
// "bin" are skipped, so a program is never picked up from wherever we happen to be. The
// program launcher and vellory-open-url both search with this one function.
// Returns 0, or ENOENT, or EACCES when only files without execute permission were found.
int FindProgram(const std::string &name, std::string *program);

// Starts the program detached from this one, without a shell, and returns 0 when it started
// or the errno of the failure. The program runs in a grandchild in a session of its own, so
// it outlives us and leaves no zombie.
int SpawnDetached(const std::vector<std::string> &arguments);

// Runs the program without a shell, in a process group of its own, and waits for it, but not
// past the deadline, when it is killed. Once it has ended either way, everything it started
// that is still in its group is killed too, and it is reaped; what it started in a session or
// group of its own cannot be reached. Its standard input and error are /dev/null, and so is
// its output unless `output` is given, which then receives the first kOutputLimit bytes of
// it. True when it ended by itself with status 0.
bool RunAndWait(const std::vector<std::string> &arguments, std::chrono::steady_clock::time_point deadline,
    std::string *output = nullptr);

// What RunAndWait keeps of a program's output.
inline constexpr std::size_t kOutputLimit = 64 * 1024;

}  // namespace vellory
