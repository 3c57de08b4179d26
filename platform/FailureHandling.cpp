#include "platform/FailureHandling.h"

#include "platform/DesktopPlatform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>

namespace vellory {

namespace {

FailureExit &ExitHook()
{
    // Until a toolkit installs its own ending, there is no event loop to leave.
    static FailureExit exit = [](int status) { std::exit(status); };
    return exit;
}

bool g_failed = false;

struct FailureReport {
    int number = 0;
    std::string description;
};

FailureReport DescribeFailure(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AppFailure &e) {
        return {e.number(), e.what()};
    } catch (const std::system_error &e) {
        return {e.code().value(), e.what()};
    } catch (const std::bad_alloc &) {
        return {ENOMEM, "Out of memory"};
    } catch (const std::exception &e) {
        return {-1, e.what()};
    } catch (...) {
        return {-1, "Unknown failure"};
    }
}

}  // namespace

void HandleUncaughtFailure(std::exception_ptr failure) noexcept
{
    g_failed = true;
    try {
        const FailureReport report = DescribeFailure(failure);
        const std::string message = "Error " + std::to_string(report.number) + ": " + report.description;
        std::fprintf(stderr, "vellory: %s\n", message.c_str());
        Platform().ShowMessageBox(message);
    } catch (...) {
        // Ending the program matters more than the message; whatever could be said went to
        // stderr.
    }
    ExitHook()(kFailureExitStatus);
}

bool FailureWasHandled() noexcept
{
    return g_failed;
}

FailureExit SetFailureExit(FailureExit exit)
{
    FailureExit previous = std::move(ExitHook());
    ExitHook() = std::move(exit);
    return previous;
}

}  // namespace vellory
