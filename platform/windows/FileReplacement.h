#pragma once

// Writing a file on Windows so that it is never seen half written: the text goes to a
// temporary file beside it, which then takes its place in one step.
//
// The Windows headers stay inside FileReplacement.cpp, as in the rest of the backend.

#include "platform/TemporaryFileLooks.h"

#include <string>

namespace vellory {

class FileReplacement {
public:
    // Creates or replaces the file (a UTF-8 path) with exactly these bytes, in one step. A
    // read-only file or a folder of that name is not replaced. Throws AppFailure when it
    // cannot.
    void Replace(const std::string &path, const std::string &content);

private:
    // When each target's folder was looked through for stale temporary files, in 100 ns steps.
    TemporaryFileLooks<std::wstring, unsigned long long> m_temporaryLooks;
};

}  // namespace vellory
