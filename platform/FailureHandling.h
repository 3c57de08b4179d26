#pragma once

// The one way out for a failure that no handler caught: a message box with the failure's
// number and description, titled with the application title, then the end of the program
// with status 1.
//
// Every handler a window runs (a Load, a Click, a KeyPress) goes through RunHandler or
// Guarded, whichever toolkit draws the window. The failure is caught there, at the edge of
// the handler, and never thrown through the toolkit's own code, which is not written to
// survive it.

#include <exception>
#include <functional>
#include <utility>

namespace vellory {

inline constexpr int kFailureExitStatus = 1;

// Shows the failure and asks the program to end. Never throws.
void HandleUncaughtFailure(std::exception_ptr failure) noexcept;

// Whether HandleUncaughtFailure has run in this program.
bool FailureWasHandled() noexcept;

// How the program ends after a failure: the toolkit's "leave the event loop with this
// status". Tests replace it to watch the ending happen. Returns the previous one.
using FailureExit = std::function<void(int status)>;
FailureExit SetFailureExit(FailureExit exit);

// Runs one handler; a failure it lets out goes to HandleUncaughtFailure.
template <class Handler> void RunHandler(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        HandleUncaughtFailure(std::current_exception());
    }
}

// The handler as a callable for a toolkit's connection. Whatever the signal passes along
// (a button's checked state, say) is not the handler's business and is dropped.
template <class Handler> auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto &&...) mutable noexcept { RunHandler(handler); };
}

}  // namespace vellory
