#include "VelloryApplication.h"

#include "platform/qt/Fonts.h"
#include "resources/Resources.h"

#include <QStyle>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vellory::qt {

namespace {

// What the toolkit said while it started, held back until it is clear whether it could.
struct StartupMessage {
    QtMsgType type;
    // The context's texts are the toolkit's static strings.
    const char *file;
    int line;
    const char *function;
    const char *category;
    QString text;
};

std::vector<StartupMessage> g_startupMessages;

// The toolkit's only fatal failure while it starts is that it finds no display to open
// windows on. Its own words for that end with an abort and advice to reinstall; a user needs
// to hear what is missing instead.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        g_startupMessages.push_back({type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const char *display = std::getenv("DISPLAY");
    const std::string where
        = display && *display ? "the display \"" + std::string(display) + "\" cannot be reached" : "DISPLAY is not set";
    std::fprintf(stderr,
        "vellory: no display found (%s): run it on a desktop, or on a virtual display, for example "
        "\"xvfb-run -a vellory\".\n",
        where.c_str());
    std::fflush(stderr);
    std::_Exit(kFailureExitStatus);
}

// One look everywhere, whatever desktop the program runs on. Set before the toolkit starts,
// which otherwise first builds the desktop's own style (looking through the style plug-ins for
// it) only to throw it away. A style named by the user (QT_STYLE_OVERRIDE) would take the place
// of one set this early without deleting it, so then ours comes after the toolkit's start.
int &ChooseStyle(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE"))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return argc;
}

}  // namespace

void PrepareToolkit()
{
    InstallFontSubstitutions();
    InitResources();
}

VelloryApplication::VelloryApplication(int &argc, char **argv)
    : QApplication(ChooseStyle(argc), argv)
{
    setApplicationName(QStringLiteral("vellory"));
    setApplicationDisplayName(QString());
    SetFailureExit([](int status) { QCoreApplication::exit(status); });
    // A style named by the user (QT_STYLE_OVERRIDE) is replaced by ours, and deleted.
    if (style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    PrepareToolkit();
}

VelloryApplication::~VelloryApplication()
{
    // The event loop is gone: a failure from here on ends the program at once.
    SetFailureExit([](int status) { std::exit(status); });
}

int VelloryApplication::run(const std::function<void()> &start)
{
    bool started = false;
    RunHandler([&] {
        start();
        started = true;
    });
    if (!started)
        return kFailureExitStatus;
    const int status = exec();
    return FailureWasHandled() ? kFailureExitStatus : status;
}

std::unique_ptr<VelloryApplication> StartToolkit(const char *programName)
{
    // QApplication keeps references to both for its whole life.
    static char name[] = "vellory";
    static char *arguments[] = {programName && *programName ? const_cast<char *>(programName) : name, nullptr};
    static int count = 1;

    const QtMessageHandler previousHandler = qInstallMessageHandler(StartupMessageHandler);
    auto app = std::make_unique<VelloryApplication>(count, arguments);
    qInstallMessageHandler(previousHandler);
    for (const StartupMessage &message : std::exchange(g_startupMessages, {})) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    return app;
}

}  // namespace vellory::qt
