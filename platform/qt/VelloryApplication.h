#pragma once

#include "platform/FailureHandling.h"

#include <QApplication>

#include <functional>
#include <memory>

namespace vellory::qt {

class VelloryApplication : public QApplication {
    Q_OBJECT
public:
    // The toolkit's own options are read from argc and argv: the program passes only its
    // name (StartToolkit), the tests pass theirs.
    VelloryApplication(int &argc, char **argv);
    ~VelloryApplication() override;

    // Runs start, then the event loop; a failure in either ends with kFailureExitStatus.
    int run(const std::function<void()> &start);
};

// The program's toolkit. The program reads no command line, so the toolkit sees the
// program's name and nothing else. Where no display can be reached, it says so in one line
// on stderr and ends the program with kFailureExitStatus instead of returning.
std::unique_ptr<VelloryApplication> StartToolkit(const char *programName);

// Toolkit set-up shared by the program and the window tests: fonts, pictures. (The style is
// chosen by VelloryApplication before the toolkit starts.)
void PrepareToolkit();

}  // namespace vellory::qt
