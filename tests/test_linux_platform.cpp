// The Linux desktop services: files, folders, starting programs and the wallpaper record.

#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/Programs.h"
#include "platform/linux/XdgFolders.h"
#include "support/SavedEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vellory;

namespace {

class RecordingUserInterface : public UserInterfaceServices {
public:
    void ShowMessageBox(const std::string &title, const std::string &text) override
    {
        calls << QStringLiteral("box|%1|%2").arg(QString::fromStdString(title), QString::fromStdString(text));
    }
    void SetBusyCursor(bool on) override { calls << QStringLiteral("busy|%1").arg(on); }

    QStringList calls;
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteFile(const QString &path, const QByteArray &bytes, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.setPermissions(permissions);
}

QString Backslashed(QString path)
{
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList ToStringList(const std::vector<std::string> &words)
{
    QStringList list;
    for (const std::string &word : words)
        list << QString::fromStdString(word);
    return list;
}

// A user and group that have no entry in the password and group databases.
constexpr uid_t kStrangerId = 54321;

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

// Sets a file's (or, for a link, the link's own) modification time to this many seconds ago.
// Sets the file's times to this moment.
bool SetTime(const QString &path, time_t when)
{
    timespec times[2] {};
    times[0].tv_sec = when;
    times[1] = times[0];
    return utimensat(AT_FDCWD, Native(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SetAge(const QString &path, int seconds)
{
    timespec times[2] {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return utimensat(AT_FDCWD, Native(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Runs the work in a child process and gives back the text it returned, or nothing when it
// did not finish in time: a hang or a runaway read stays in the child, which is killed.
std::optional<std::string> RunInChild(const std::function<std::string()> &work, int timeoutMs)
{
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        close(channel[0]);
        std::string result;
        try {
            result = work();
        } catch (const std::exception &e) {
            result = std::string("threw: ") + e.what();
        }
        std::size_t done = 0;
        while (done < result.size()) {
            const ssize_t written = write(channel[1], result.data() + done, result.size() - done);
            if (written <= 0)
                break;
            done += std::size_t(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string output;
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    while (clock.elapsed() < timeoutMs) {
        pollfd ready {channel[0], POLLIN, 0};
        if (poll(&ready, 1, int(timeoutMs - clock.elapsed())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, std::size_t(got));
        } else if (got == 0) {
            finished = true;
            break;
        }
    }
    close(channel[0]);
    if (!finished)
        kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) { }
    if (!finished)
        return std::nullopt;
    return output;
}

// A file that only the program itself may have left: its hidden temporary name for "name".
QString TemporaryName(const QString &name, const QString &letters)
{
    return QStringLiteral(".%1.vellory-tmp-%2").arg(name, letters);
}

// Stands between WriteTextFile and libc: notes each call, naming a file by its last part
// (with the six random letters of a temporary name as XXXXXX), and makes the call named in
// "failing" fail with failingErrno instead.
struct WatchedCalls {
    static inline QStringList calls;
    static inline std::map<int, QString> names;  // open descriptors
    static inline QString failing;
    static inline int failingErrno = 0;

    static void Reset()
    {
        calls.clear();
        names.clear();
        failing.clear();
        failingErrno = 0;
    }

    static QString Name(const char *path)
    {
        QString name = QFileInfo(QFile::decodeName(path)).fileName();
        static const QRegularExpression letters(QStringLiteral("vellory-tmp-[A-Za-z0-9]{6}$"));
        return name.replace(letters, QStringLiteral("vellory-tmp-XXXXXX"));
    }

    // Notes the call; true when it is to fail.
    static bool Note(const QString &call)
    {
        calls << call;
        if (call != failing)
            return false;
        errno = failingErrno;
        return true;
    }

    static FileSystemCalls Table()
    {
        FileSystemCalls table = SystemFileSystemCalls();
        table.openFile = [](const char *path, int flags, mode_t mode) {
            if (Note("open " + Name(path)))
                return -1;
            const int fd = open(path, flags, mode);
            if (fd >= 0)
                names[fd] = Name(path);
            return fd;
        };
        table.writeFile = [](int fd, const void *data, size_t size) -> ssize_t {
            return Note("write " + names[fd]) ? -1 : write(fd, data, size);
        };
        table.syncFile = [](int fd) { return Note("sync " + names[fd]) ? -1 : fsync(fd); };
        table.closeFile = [](int fd) {
            // Like the real call, a failing close still releases the descriptor.
            const bool fails = Note("close " + names[fd]);
            names.erase(fd);
            close(fd);
            return fails ? -1 : 0;
        };
        table.renameFile = [](const char *from, const char *to) {
            return Note("rename " + Name(from) + " " + Name(to)) ? -1 : rename(from, to);
        };
        table.unlinkFile = [](const char *path) { return Note("unlink " + Name(path)) ? -1 : unlink(path); };
        table.chmodFile = [](int fd, mode_t mode) { return Note("chmod " + names[fd]) ? -1 : fchmod(fd, mode); };
        table.chownFile = [](int fd, uid_t owner, gid_t group) {
            return Note("chown " + names[fd]) ? -1 : fchown(fd, owner, group);
        };
        return table;
    }
};

// The temporary files' calls with a clock of the test's own: notes the name of each file the
// writer tries to make beside its target, and tells the time that `now` holds.
struct ClockedCalls {
    static inline QStringList tried;  // names of the files opened to be made, in order
    static inline time_t now = 0;

    static FileSystemCalls Table()
    {
        tried.clear();
        now = std::time(nullptr);
        FileSystemCalls table = SystemFileSystemCalls();
        table.openFile = [](const char *path, int flags, mode_t mode) {
            if (flags & O_CREAT)
                tried << QFileInfo(QFile::decodeName(path)).fileName();
            return open(path, flags, mode);
        };
        table.currentTime = [](time_t *result) {
            if (result)
                *result = now;
            return now;
        };
        return table;
    }
};

}  // namespace

class TestLinuxPlatform : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void forwardsToTheUserInterface();
    void fileExists_data();
    void fileExists();
    void splitCommandLine_data();
    void splitCommandLine();
    void runProgram_data();
    void runProgram();
    void runProgramFailures_data();
    void runProgramFailures();
    void runProgramStartsOnlyRealPrograms_data();
    void runProgramStartsOnlyRealPrograms();
    void runProgramSearchesPath_data();
    void runProgramSearchesPath();
    void runProgramFile_data();
    void runProgramFile();
    void openDocumentUsesTheDesktopOpener();
    void specialFolderPath_data();
    void specialFolderPath();
    void specialFolderPathFailures();
    void specialFolderPathThroughBrokenLinks_data();
    void specialFolderPathThroughBrokenLinks();
    void specialFolderPathIgnoresOddUserDirs_data();
    void specialFolderPathIgnoresOddUserDirs();
    void homeFolderNeedsAnAbsolutePath_data();
    void homeFolderNeedsAnAbsolutePath();
    void noHomeFolderFailsOnlyWhenNeeded();
    void writeTextFile_data();
    void writeTextFile();
    void writeTextFileReplacesKeepingMode_data();
    void writeTextFileReplacesKeepingMode();
    void writeTextFileFailures_data();
    void writeTextFileFailures();
    void writeTextFileFailingMidwayKeepsOldFile();
    void writeTextFileReplacesALinkAtTheName_data();
    void writeTextFileReplacesALinkAtTheName();
    void writeTextFileRemovesItsOwnStaleTemporaryFiles_data();
    void writeTextFileRemovesItsOwnStaleTemporaryFiles();
    void writeTextFileTemporaryNames_data();
    void writeTextFileTemporaryNames();
    void writeTextFileTwoWritersAtOnce();
    void writeTextFileSyncsAroundTheRename();
    void writeTextFileFailingCallKeepsOldFile_data();
    void writeTextFileFailingCallKeepsOldFile();
    void wallpaperIsRecorded();
    void systemPlatformIsLinux();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    RecordingUserInterface m_ui;
    std::unique_ptr<LinuxPlatform> m_platform;
    QString m_registryPath;
    test::SavedEnvironment m_savedEnvironment;
};

void TestLinuxPlatform::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedEnvironment.save({"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "PATH"});
    // Nothing a test does may reach the real home.
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    m_ui.calls.clear();
    WatchedCalls::Reset();
    m_registryPath = m_dir->filePath(QStringLiteral("registry/registry.sqlite3"));
    m_platform = std::make_unique<LinuxPlatform>(m_ui, m_registryPath.toStdString());
}

void TestLinuxPlatform::cleanup()
{
    m_platform.reset();
    m_savedEnvironment.restore();
    m_dir.reset();
}

void TestLinuxPlatform::forwardsToTheUserInterface()
{
    m_platform->ShowMessageBox("Saved.");
    m_platform->SetBusyCursor(true);
    m_platform->SetBusyCursor(false);
    QCOMPARE(m_ui.calls, QStringList({"box|Vellory Christian Edition|Saved.", "busy|1", "busy|0"}));
}

void TestLinuxPlatform::fileExists_data()
{
    QTest::addColumn<QString>("entry");  // below the test folder
    QTest::addColumn<bool>("backslashes");
    QTest::addColumn<bool>("expected");

    QTest::newRow("regular file") << "folder/file.txt" << false << true;
    QTest::newRow("regular file, backslashes") << "folder/file.txt" << true << true;
    QTest::newRow("folder") << "folder" << false << false;
    QTest::newRow("missing") << "folder/missing.txt" << false << false;
    QTest::newRow("missing, backslashes") << "folder/missing.txt" << true << false;
    QTest::newRow("link to file") << "link-to-file" << false << true;
    QTest::newRow("link to folder") << "link-to-folder" << false << false;
    QTest::newRow("dangling link") << "dangling-link" << false << false;
}

void TestLinuxPlatform::fileExists()
{
    QFETCH(QString, entry);
    QFETCH(bool, backslashes);
    QFETCH(bool, expected);

    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("folder/file.txt")), "x", QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("folder/file.txt")), m_dir->filePath("link-to-file")));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("folder")), m_dir->filePath("link-to-folder")));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.txt")), m_dir->filePath("dangling-link")));

    QString path = m_dir->filePath(entry);
    if (backslashes)
        path = Backslashed(path);
    QCOMPARE(m_platform->FileExists(path.toStdString()), expected);
}

void TestLinuxPlatform::splitCommandLine_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("single word") << "notepad" << QStringList({"notepad"});
    QTest::newRow("words") << "prog a b" << QStringList({"prog", "a", "b"});
    QTest::newRow("runs of blanks and tabs") << " \tprog  a\t\tb  " << QStringList({"prog", "a", "b"});
    QTest::newRow("quoted group") << "\"a b\" c" << QStringList({"a b", "c"});
    QTest::newRow("quoted tab kept") << "x \"a\tb\"" << QStringList({"x", "a\tb"});
    QTest::newRow("empty quotes") << "prog \"\" end" << QStringList({"prog", "", "end"});
    QTest::newRow("quotes inside a word") << "pre\"fix suf\"fix" << QStringList({"prefix suffix"});
    QTest::newRow("unclosed quote") << "prog \"a b" << QStringList({"prog", "a b"});
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("blanks only") << " \t " << QStringList();
}

void TestLinuxPlatform::splitCommandLine()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, expected);

    QCOMPARE(ToStringList(SplitCommandLine(commandLine.toStdString())), expected);
}

void TestLinuxPlatform::runProgram_data()
{
    QTest::addColumn<bool>("backslashes");

    QTest::newRow("program path with slashes") << false;
    QTest::newRow("program path with backslashes") << true;
}

void TestLinuxPlatform::runProgram()
{
    QFETCH(bool, backslashes);

    // Writes its arguments after the first, one a line, to the file the first names; the
    // rename makes the marker appear whole.
    const QString script = m_dir->filePath(QStringLiteral("my tool.sh"));
    QVERIFY(WriteFile(script,
        "#!/bin/sh\nout=\"$1\"\nshift\nprintf '%s\\n' \"$@\" > \"$out.tmp\"\n"
        "sed 's/.*) //' /proc/$$/stat | cut -d' ' -f4 >> \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n",
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString marker = m_dir->filePath(QStringLiteral("marker"));

    const QString program = backslashes ? Backslashed(script) : script;
    m_platform->RunProgram(QStringLiteral("\"%1\" %2 \"two words\" plain \"\"").arg(program, marker).toStdString());

    // The go-between process is gone already: nothing is left for us to reap.
    errno = 0;
    QCOMPARE(waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);

    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    const QList<QByteArray> lines = FileBytes(marker).split('\n');
    QCOMPARE(lines.mid(0, 3), QList<QByteArray>({"two words", "plain", ""}));
    // It runs in a session of its own, detached from ours.
    const qint64 session = lines.value(3).trimmed().toLongLong();
    QVERIFY(session > 0);
    QVERIFY(session != getsid(0));
}

void TestLinuxPlatform::runProgramFailures_data()
{
    QTest::addColumn<QString>("program");  // below the test folder; empty for no command at all
    QTest::addColumn<int>("number");

    QTest::newRow("missing file") << "no-such-program" << ENOENT;
    QTest::newRow("not executable") << "plain.txt" << EACCES;
    QTest::newRow("folder") << "folder" << EACCES;
    QTest::newRow("empty command line") << "" << ENOENT;
}

void TestLinuxPlatform::runProgramFailures()
{
    QFETCH(QString, program);
    QFETCH(int, number);

    QVERIFY(WriteFile(
        m_dir->filePath(QStringLiteral("plain.txt")), "#!/bin/sh\nexit 0\n", QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    const QString path = program.isEmpty() ? QString() : m_dir->filePath(program);

    try {
        m_platform->RunProgram(QStringLiteral("\"%1\" argument").arg(path).toStdString());
        QFAIL("RunProgram did not throw");
    } catch (const AppFailure &failure) {
        QCOMPARE(failure.number(), number);
        if (!path.isEmpty())
            QVERIFY2(
                QString::fromUtf8(failure.what()).startsWith(QStringLiteral("Cannot start ") + path), failure.what());
    }
    errno = 0;
    QCOMPARE(waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

void TestLinuxPlatform::runProgramStartsOnlyRealPrograms_data()
{
    QTest::addColumn<QByteArray>("firstLine");  // what comes before the command in the file
    QTest::addColumn<bool>("byName");           // named bare and found on PATH, else by its path
    QTest::addColumn<bool>("starts");

    QTest::newRow("commands without #!, by path") << QByteArray() << false << false;
    QTest::newRow("commands without #!, by name") << QByteArray() << true << false;
    QTest::newRow("script with #!, by path") << QByteArray("#!/bin/sh\n") << false << true;
    QTest::newRow("script with #!, by name") << QByteArray("#!/bin/sh\n") << true << true;
}

void TestLinuxPlatform::runProgramStartsOnlyRealPrograms()
{
    QFETCH(QByteArray, firstLine);
    QFETCH(bool, byName);
    QFETCH(bool, starts);

    // Executable for everyone, but only a script with its interpreter line is a program: the
    // bare commands must never reach a shell.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/MSINFO32.EXE");
    const QString marker = m_dir->filePath(QStringLiteral("marker"));
    QVERIFY(WriteFile(program, firstLine + "touch '" + Native(marker) + "'\n",
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther));
    qputenv("PATH", Native(bin) + ':' + m_savedEnvironment.value("PATH"));
    const QString commandLine = byName ? QStringLiteral("MSINFO32.EXE") : QStringLiteral("\"%1\"").arg(program);

    if (starts) {
        m_platform->RunProgram(commandLine.toStdString());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        return;
    }
    int number = 0;
    QString description;
    try {
        m_platform->RunProgram(commandLine.toStdString());
    } catch (const AppFailure &failure) {
        number = failure.number();
        description = QString::fromUtf8(failure.what());
    }
    // Anything that a shell was handed has had time to run by now.
    QTest::qWait(1000);
    QVERIFY2(!QFileInfo::exists(marker), "the file's commands ran");
    QCOMPARE(number, ENOEXEC);
    QVERIFY2(description.startsWith(QStringLiteral("Cannot start ")), qPrintable(description));
    errno = 0;
    QCOMPARE(waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

void TestLinuxPlatform::runProgramSearchesPath_data()
{
    QTest::addColumn<QString>("path");     // PATH; @D@ stands for the test folder
    QTest::addColumn<QString>("command");  // the program as the command line names it
    QTest::addColumn<QString>("ran");      // the copy of "tool" that ran, or empty
    QTest::addColumn<int>("number");       // the failure when none ran

    // @D@/first, @D@/second and the current folder @D@/cwd each hold a "tool" that names its
    // folder (PATH has nothing else, so it calls /bin/mv by its path); @D@/plain holds one
    // without execute permission and @D@/folder a folder "tool".
    // clang-format off
    QTest::newRow("first entry that has it")        << "@D@/empty:@D@/second:@D@/first" << "tool"       << "second" << 0;
    QTest::newRow("not executable: next entry")     << "@D@/plain:@D@/first"            << "tool"       << "first"  << 0;
    QTest::newRow("a folder of the name: next")     << "@D@/folder:@D@/first"           << "tool"       << "first"  << 0;
    QTest::newRow("only a non-executable file")     << "@D@/plain"                      << "tool"       << ""       << EACCES;
    QTest::newRow("on no entry")                    << "@D@/empty:@D@/folder"           << "tool"       << ""       << ENOENT;
    QTest::newRow("empty entry: not the current folder") << ":@D@/empty:"               << "tool"       << ""       << ENOENT;
    QTest::newRow("\".\": not the current folder")   << ".:@D@/empty"                   << "tool"       << ""       << ENOENT;
    QTest::newRow("relative entries: skipped")      << "../first:./:@D@/second"         << "tool"       << "second" << 0;
    QTest::newRow("a slash: relative, not searched") << "@D@/first"                     << "./tool"     << "cwd"    << 0;
    QTest::newRow("a slash: below the current folder") << "@D@/first"                   << "../second/tool" << "second" << 0;
    // clang-format on
}

void TestLinuxPlatform::runProgramSearchesPath()
{
    QFETCH(QString, path);
    QFETCH(QString, command);
    QFETCH(QString, ran);
    QFETCH(int, number);

    const QString marker = m_dir->filePath(QStringLiteral("marker"));
    for (const char *folder : {"first", "second", "cwd", "plain", "empty", "folder/tool"})
        QVERIFY(QDir(m_dir->path()).mkpath(QString::fromLatin1(folder)));
    for (const char *folder : {"first", "second", "cwd", "plain"}) {
        const QFile::Permissions mode = qstrcmp(folder, "plain") == 0
            ? QFile::ReadOwner | QFile::WriteOwner
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("%1/tool").arg(QLatin1String(folder))),
            QStringLiteral("#!/bin/sh\necho %1 > \"%2.tmp\"\n/bin/mv \"%2.tmp\" \"%2\"\n")
                .arg(QLatin1String(folder), marker)
                .toUtf8(),
            mode));
    }
    qputenv("PATH", Native(path.replace(QLatin1String("@D@"), m_dir->path())));
    const QString savedFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->filePath(QStringLiteral("cwd"))));

    int failure = 0;
    try {
        m_platform->RunProgram(command.toStdString());
    } catch (const AppFailure &e) {
        failure = e.number();
    }
    QDir::setCurrent(savedFolder);

    if (ran.isEmpty()) {
        QTest::qWait(500);
        QCOMPARE(FileBytes(marker), QByteArray("<unreadable>"));
        QCOMPARE(failure, number);
    } else {
        QCOMPARE(failure, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        QCOMPARE(FileBytes(marker), ran.toUtf8() + '\n');
    }
}

void TestLinuxPlatform::runProgramFile_data()
{
    QTest::addColumn<QString>("path");  // @D@ stands for the test folder
    QTest::addColumn<bool>("backslashes");
    QTest::addColumn<QString>("ran");  // what the program that ran wrote, or empty
    QTest::addColumn<int>("number");   // the failure when none ran

    // @D@/win dir/MSINFO32.EXE is the program; @D@/win, which a split on blanks would start
    // with "dir/MSINFO32.EXE" as its argument, must never run. Each writes its name and the
    // number of arguments it got.
    // clang-format off
    QTest::newRow("a folder with a blank")         << "@D@/win dir/MSINFO32.EXE" << false << "MSINFO32.EXE 0" << 0;
    QTest::newRow("written with backslashes")      << "@D@/win dir/MSINFO32.EXE" << true  << "MSINFO32.EXE 0" << 0;
    QTest::newRow("a blank in the file's name")    << "@D@/win dir/my tool"      << false << "my tool 0"      << 0;
    QTest::newRow("a bare name: the current folder, not PATH") << "tool"         << false << "cwd tool 0"     << 0;
    QTest::newRow("missing")                       << "@D@/win dir/missing.exe"  << false << ""               << ENOENT;
    QTest::newRow("not a native program")          << "@D@/win dir/notes.exe"    << false << ""               << ENOEXEC;
    QTest::newRow("empty")                         << ""                         << false << ""               << ENOENT;
    // clang-format on
}

void TestLinuxPlatform::runProgramFile()
{
    QFETCH(QString, path);
    QFETCH(bool, backslashes);
    QFETCH(QString, ran);
    QFETCH(int, number);

    const QString marker = m_dir->filePath(QStringLiteral("marker"));
    const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const char *folder : {"win dir", "bin", "cwd"})
        QVERIFY(QDir(m_dir->path()).mkpath(QString::fromLatin1(folder)));
    const auto program = [&](const QString &file, const QString &label) {
        return WriteFile(m_dir->filePath(file),
            QStringLiteral("#!/bin/sh\necho \"%1 $#\" > \"%2.tmp\"\nmv \"%2.tmp\" \"%2\"\n")
                .arg(label, marker)
                .toUtf8(),
            executable);
    };
    QVERIFY(program(QStringLiteral("win"), QStringLiteral("win")));
    QVERIFY(program(QStringLiteral("win dir/MSINFO32.EXE"), QStringLiteral("MSINFO32.EXE")));
    QVERIFY(program(QStringLiteral("win dir/my tool"), QStringLiteral("my tool")));
    QVERIFY(program(QStringLiteral("bin/tool"), QStringLiteral("PATH tool")));
    QVERIFY(program(QStringLiteral("cwd/tool"), QStringLiteral("cwd tool")));
    QVERIFY(WriteFile(
        m_dir->filePath(QStringLiteral("win dir/notes.exe")), "touch \"" + Native(marker) + "\"\n", executable));
    qputenv("PATH", Native(m_dir->filePath(QStringLiteral("bin"))) + ':' + m_savedEnvironment.value("PATH"));
    path.replace(QLatin1String("@D@"), m_dir->path());
    if (backslashes)
        path = Backslashed(path);
    const QString savedFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->filePath(QStringLiteral("cwd"))));

    int failure = 0;
    try {
        m_platform->RunProgramFile(path.toStdString());
    } catch (const AppFailure &e) {
        failure = e.number();
    }
    QDir::setCurrent(savedFolder);

    if (ran.isEmpty()) {
        QCOMPARE(failure, number);
        QTest::qWait(500);
        QVERIFY(!QFileInfo::exists(marker));
    } else {
        QCOMPARE(failure, 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
        QCOMPARE(FileBytes(marker), ran.toUtf8() + '\n');
    }
    errno = 0;
    QCOMPARE(waitpid(-1, nullptr, WNOHANG), -1);
    QCOMPARE(errno, ECHILD);
}

void TestLinuxPlatform::openDocumentUsesTheDesktopOpener()
{
    // A stand-in opener early on PATH records what it was asked to open.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString marker = m_dir->filePath(QStringLiteral("opened"));
    QVERIFY(WriteFile(bin + QStringLiteral("/xdg-open"),
        QStringLiteral("#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" > \"%1.tmp\"\nmv \"%1.tmp\" \"%1\"\n")
            .arg(marker)
            .toUtf8(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_savedEnvironment.value("PATH"));

    m_platform->OpenDocument("Open", "https://example.org/a b?c=1");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    QCOMPARE(FileBytes(marker), QByteArray("1|https://example.org/a b?c=1\n"));

    // Without any opener nothing is reported.
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("empty"))));
    m_platform->OpenDocument("Open", "https://example.org/");
}

void TestLinuxPlatform::specialFolderPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("configHome");  // null: not set
    QTest::addColumn<QByteArray>("userDirs");    // null: no user-dirs.dirs file
    QTest::addColumn<QByteArray>("dataHome");    // null: not set
    QTest::addColumn<QString>("expected");       // @HOME@ and @ROOT@ stand for the folders

    const QByteArray none;
    QTest::newRow("desktop, no user-dirs file") << "Desktop" << none << none << none << "@HOME@/Desktop";
    QTest::newRow("desktop below home") << "Desktop" << none << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
                                        << none << "@HOME@/Schreibtisch";
    QTest::newRow("desktop, full file")
        << "Desktop" << none
        << QByteArray("# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                      "  XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"/\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n")
        << none << "@HOME@/My \"Desk\"";
    QTest::newRow("desktop absolute") << "Desktop" << none << QByteArray("XDG_DESKTOP_DIR=\"@ROOT@/desk\"\n") << none
                                      << "@ROOT@/desk";
    QTest::newRow("desktop, later line wins")
        << "Desktop" << none << QByteArray("XDG_DESKTOP_DIR=\"$HOME/first\"\nXDG_DESKTOP_DIR=\"$HOME/second\"\n")
        << none << "@HOME@/second";
    QTest::newRow("desktop relative entry ignored")
        << "Desktop" << none << QByteArray("XDG_DESKTOP_DIR=\"desk\"\n") << none << "@HOME@/Desktop";
    QTest::newRow("desktop, file without desktop entry")
        << "Desktop" << none << QByteArray("XDG_MUSIC_DIR=\"$HOME/Music\"\n") << none << "@HOME@/Desktop";
    QTest::newRow("desktop, user-dirs in XDG_CONFIG_HOME")
        << "Desktop" << QByteArray("@ROOT@/conf") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n") << none
        << "@HOME@/Arbeitsfläche";
    QTest::newRow("start menu default") << "StartMenu" << none << none << none << "@HOME@/.local/share/applications";
    QTest::newRow("start menu in XDG_DATA_HOME")
        << "StartMenu" << none << none << QByteArray("@ROOT@/data/") << "@ROOT@/data/applications";
    QTest::newRow("start menu, relative XDG_DATA_HOME ignored")
        << "StartMenu" << none << none << QByteArray("data") << "@HOME@/.local/share/applications";
    QTest::newRow("favorites") << "Favorites" << none << none << none << "@HOME@/Favorites";
}

void TestLinuxPlatform::specialFolderPath()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, userDirs);
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, expected);

    const QByteArray root = QFile::encodeName(m_dir->path());
    const QString home = m_dir->filePath(QStringLiteral("home"));
    QString configFolder = home + QStringLiteral("/.config");
    if (!configHome.isNull()) {
        configHome.replace("@ROOT@", root);
        qputenv("XDG_CONFIG_HOME", configHome);
        configFolder = QFile::decodeName(configHome);
    }
    if (!userDirs.isNull()) {
        QVERIFY(QDir().mkpath(configFolder));
        QVERIFY(WriteFile(configFolder + QStringLiteral("/user-dirs.dirs"), userDirs.replace("@ROOT@", root),
            QFile::ReadOwner | QFile::WriteOwner));
    }
    if (!dataHome.isNull())
        qputenv("XDG_DATA_HOME", dataHome.replace("@ROOT@", root));
    expected.replace(QLatin1String("@HOME@"), home).replace(QLatin1String("@ROOT@"), m_dir->path());
    QVERIFY(!QFileInfo::exists(expected));

    const QString folder = QString::fromStdString(m_platform->SpecialFolderPath(name.toStdString()));
    QCOMPARE(folder, expected);
    QVERIFY(QFileInfo(folder).isDir());
    // Asking again finds the folder as it is.
    QCOMPARE(QString::fromStdString(m_platform->SpecialFolderPath(name.toStdString())), expected);
}

void TestLinuxPlatform::specialFolderPathFailures()
{
    try {
        m_platform->SpecialFolderPath("Programs");
        QFAIL("an unknown folder name was accepted");
    } catch (const AppFailure &failure) {
        QCOMPARE(failure.number(), int(kErrorInvalidParameter));
    }

    // A home below an ordinary file cannot hold any folder.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QVERIFY(WriteFile(blocker, "x", QFile::ReadOwner | QFile::WriteOwner));
    qputenv("HOME", QFile::encodeName(blocker + QStringLiteral("/home")));
    try {
        m_platform->SpecialFolderPath("Favorites");
        QFAIL("a folder below a file was reported as made");
    } catch (const AppFailure &failure) {
        QCOMPARE(failure.number(), ENOTDIR);
    }
}

void TestLinuxPlatform::specialFolderPathThroughBrokenLinks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("link");     // below the home folder
    QTest::addColumn<QString>("target");   // as the link holds it; @ROOT@ stands for the test's folder
    QTest::addColumn<int>("number");       // 0: the folder is made
    QTest::addColumn<QString>("message");  // @HOME@ and @ROOT@ stand for the folders

    // clang-format off
    QTest::newRow("desktop linked to a missing folder")
        << "Desktop" << "Desktop" << "@ROOT@/usb/Desktop" << ENOENT
        << "The folder @HOME@/Desktop is a link to @ROOT@/usb/Desktop, a folder that does not exist";
    QTest::newRow("desktop linked by a relative path")
        << "Desktop" << "Desktop" << "Shared/Desktop" << ENOENT
        << "The folder @HOME@/Desktop is a link to @HOME@/Shared/Desktop, a folder that does not exist";
    QTest::newRow("start menu below a broken link")
        << "StartMenu" << ".local" << "@ROOT@/gone" << ENOENT
        << "The folder @HOME@/.local is a link to @ROOT@/gone, a folder that does not exist";
    QTest::newRow("desktop linked to itself")
        << "Desktop" << "Desktop" << "Desktop" << ELOOP
        << "Cannot create the folder @HOME@/Desktop: Too many levels of symbolic links";
    QTest::newRow("desktop linked to a folder that is there")
        << "Desktop" << "Desktop" << "@ROOT@" << 0 << "";
    // clang-format on
}

void TestLinuxPlatform::specialFolderPathThroughBrokenLinks()
{
    QFETCH(QString, name);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(int, number);
    QFETCH(QString, message);

    const QString home = m_dir->filePath(QStringLiteral("home"));
    target.replace(QLatin1String("@ROOT@"), m_dir->path());
    message.replace(QLatin1String("@HOME@"), home).replace(QLatin1String("@ROOT@"), m_dir->path());
    const QString linkPath = home + QLatin1Char('/') + link;
    QCOMPARE(symlink(QFile::encodeName(target).constData(), QFile::encodeName(linkPath).constData()), 0);

    try {
        const std::string folder = m_platform->SpecialFolderPath(name.toStdString());
        QCOMPARE(number, 0);
        QCOMPARE(QString::fromStdString(folder), home + QLatin1Char('/') + link);
        QVERIFY(QFileInfo(QString::fromStdString(folder)).isDir());
    } catch (const AppFailure &failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), message);
        QCOMPARE(failure.number(), number);
        // Nothing is made in the link's place or where it leads.
        QVERIFY(QFileInfo(linkPath).isSymLink());
        QVERIFY(!QFileInfo::exists(linkPath));
    }
}

void TestLinuxPlatform::specialFolderPathIgnoresOddUserDirs_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");  // below the home folder

    QTest::newRow("a pipe nobody writes to") << "fifo"
                                             << "Desktop";
    QTest::newRow("a link to /dev/zero") << "zero"
                                         << "Desktop";
    QTest::newRow("a file just over 64 KB") << "large"
                                            << "Desktop";
    QTest::newRow("a file of 64 KB is read") << "64 KB"
                                             << "Big";
    QTest::newRow("a folder") << "folder"
                              << "Desktop";
}

void TestLinuxPlatform::specialFolderPathIgnoresOddUserDirs()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    const QString home = m_dir->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.config")));
    const QString userDirs = home + QStringLiteral("/.config/user-dirs.dirs");
    const QByteArray naming = "XDG_DESKTOP_DIR=\"$HOME/Big\"\n";
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(Native(userDirs).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), userDirs));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(userDirs));
    } else {
        const qsizetype size = kind == QLatin1String("large") ? 65537 : 65536;
        QByteArray content = naming + '#' + QByteArray(size - naming.size() - 2, 'x') + '\n';
        QCOMPARE(content.size(), size);
        QVERIFY(WriteFile(userDirs, content, QFile::ReadOwner | QFile::WriteOwner));
    }

    // In a child, so that a read that never ends, or grows without bound, cannot take the
    // test with it.
    QElapsedTimer clock;
    clock.start();
    const std::optional<std::string> folder
        = RunInChild([this] { return m_platform->SpecialFolderPath("Desktop"); }, 2000);
    QVERIFY2(folder.has_value(), "the Desktop lookup did not finish within 2 s");
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(QString::fromStdString(*folder), home + QLatin1Char('/') + expected);
}

void TestLinuxPlatform::homeFolderNeedsAnAbsolutePath_data()
{
    QTest::addColumn<QByteArray>("home");   // null: HOME not set
    QTest::addColumn<QString>("expected");  // empty: the password database's home folder

    QTest::newRow("absolute") << QByteArray("/srv/family") << "/srv/family";
    QTest::newRow("relative") << QByteArray("family") << "";
    QTest::newRow("relative with a dot") << QByteArray("./family") << "";
    QTest::newRow("empty") << QByteArray("") << "";
    QTest::newRow("not set") << QByteArray() << "";
}

void TestLinuxPlatform::homeFolderNeedsAnAbsolutePath()
{
    QFETCH(QByteArray, home);
    QFETCH(QString, expected);

    const passwd *entry = getpwuid(getuid());
    QVERIFY(entry && entry->pw_dir && entry->pw_dir[0] == '/');
    if (expected.isEmpty())
        expected = QFile::decodeName(entry->pw_dir);
    if (home.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", home);

    QCOMPARE(QString::fromStdString(HomeFolder()), expected);
    QCOMPARE(QString::fromStdString(XdgBaseFolder("XDG_CONFIG_HOME", ".config")),
        QDir::cleanPath(expected + QStringLiteral("/.config")));
}

void TestLinuxPlatform::noHomeFolderFailsOnlyWhenNeeded()
{
    if (geteuid() != 0)
        QSKIP("Taking a user id without a password entry needs root");

    // A user unknown to the password database, without HOME: the platform can still be made,
    // and only what needs the home folder fails, in the program's own way.
    const std::optional<std::string> report = RunInChild(
        [] {
            const gid_t group = kStrangerId;
            if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0
                || setresuid(kStrangerId, kStrangerId, kStrangerId) != 0)
                return std::string("cannot become the stranger");
            unsetenv("HOME");
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("XDG_DATA_HOME");
            if (getpwuid(getuid()))
                return std::string("the stranger has a password entry");

            RecordingUserInterface ui;
            std::unique_ptr<LinuxPlatform> platform;
            try {
                platform = std::make_unique<LinuxPlatform>(ui);
            } catch (const AppFailure &failure) {
                return "making the platform failed: " + std::to_string(failure.number()) + " " + failure.what();
            }
            std::string report = "made";
            try {
                report += "; desktop " + platform->SpecialFolderPath("Desktop");
            } catch (const AppFailure &failure) {
                report += "; desktop failed: " + std::to_string(failure.number()) + " " + failure.what();
            }
            RegKey key = 0;
            report += "; open "
                + std::to_string(platform->RegOpenKeyEx(
                    HKEY_LOCAL_MACHINE_ROOT, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", 0, kKeyRead, &key));
            report += "; create " + std::to_string(platform->RegCreateKey(HKEY_CURRENT_USER_ROOT, "Software", &key));
            report += "; wallpaper "
                + std::string(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, "C:\\a.bmp", kSpifUpdateIniFile)
                        ? "set"
                        : "not set");
            return report;
        },
        10000);
    QVERIFY(report.has_value());
    QCOMPARE(QString::fromStdString(*report),
        QStringLiteral(
            "made; desktop failed: 2 Cannot find the home folder; open 1016; create 1016; wallpaper not set"));
}

void TestLinuxPlatform::writeTextFile_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("no lines") << QStringList() << QByteArray();
    QTest::newRow("one line") << QStringList({"[InternetShortcut]"}) << QByteArray("[InternetShortcut]\r\n");
    QTest::newRow("empty lines kept") << QStringList({"", "URL=x", ""}) << QByteArray("\r\nURL=x\r\n\r\n");
    QTest::newRow("UTF-8 as given, no mark") << QStringList({"Name=Grüße"})
                                             << QByteArray("Name=Gr\xC3\xBC\xC3\x9F"
                                                           "e\r\n");
}

void TestLinuxPlatform::writeTextFile()
{
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, expected);

    std::vector<std::string> text;
    for (const QString &line : lines)
        text.push_back(line.toStdString());
    const QString target = m_dir->filePath(QStringLiteral("out/link.url"));
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("out"))));

    const mode_t savedMask = umask(027);
    try {
        m_platform->WriteTextFile(Backslashed(target).toStdString(), text);
    } catch (const AppFailure &failure) {
        umask(savedMask);
        QFAIL(failure.what());
    }
    umask(savedMask);

    QCOMPARE(FileBytes(target), expected);
    QCOMPARE(Entries(m_dir->filePath(QStringLiteral("out"))), QStringList(QStringLiteral("link.url")));
    struct stat info { };
    QCOMPARE(stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));  // 0666 less the umask, like any new file
}

void TestLinuxPlatform::writeTextFileReplacesKeepingMode_data()
{
    QTest::addColumn<int>("mask");      // the umask while the program runs
    QTest::addColumn<int>("mode");      // of the file replaced, which the new one keeps
    QTest::addColumn<bool>("changed");  // the new file's mode had to be set: it got another one

    QTest::newRow("0604 file, umask 022") << 022 << 0604 << true;
    QTest::newRow("0644 file, umask 022") << 022 << 0644 << false;
    QTest::newRow("0644 file, umask 077") << 077 << 0644 << true;
    QTest::newRow("0640 file, umask 027") << 027 << 0640 << false;
}

void TestLinuxPlatform::writeTextFileReplacesKeepingMode()
{
    QFETCH(int, mask);
    QFETCH(int, mode);
    QFETCH(bool, changed);

    const QString target = m_dir->filePath(QStringLiteral("link.url"));
    QVERIFY(WriteFile(target, "an older and longer content\r\n", QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
    m_platform->UseFileSystemCalls(WatchedCalls::Table());

    const mode_t savedMask = umask(mode_t(mask));
    try {
        m_platform->WriteTextFile(target.toStdString(), {"new"});
    } catch (const AppFailure &failure) {
        umask(savedMask);
        QFAIL(failure.what());
    }
    umask(savedMask);

    QCOMPARE(FileBytes(target), QByteArray("new\r\n"));
    struct stat info { };
    QCOMPARE(stat(QFile::encodeName(target).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(mode));
    QCOMPARE(Entries(m_dir->path()), QStringList({"home", "link.url"}));
    const QString chmod
        = QStringLiteral("chmod ") + TemporaryName(QStringLiteral("link.url"), QStringLiteral("XXXXXX"));
    QCOMPARE(WatchedCalls::calls.contains(chmod), changed);
}

void TestLinuxPlatform::writeTextFileFailures_data()
{
    QTest::addColumn<QString>("target");  // below the test folder
    QTest::addColumn<int>("number");

    QTest::newRow("read-only file") << "readonly.url" << EACCES;
    QTest::newRow("folder") << "folder" << EISDIR;
    QTest::newRow("missing folder") << "missing/new.url" << ENOENT;
    QTest::newRow("below a file") << "readonly.url/new.url" << ENOTDIR;
}

void TestLinuxPlatform::writeTextFileFailures()
{
    QFETCH(QString, target);
    QFETCH(int, number);

    const QString readOnly = m_dir->filePath(QStringLiteral("readonly.url"));
    QVERIFY(WriteFile(readOnly, "old bytes\r\n", QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("folder")));
    const QStringList before = Entries(m_dir->path());
    const QString path = m_dir->filePath(target);

    try {
        m_platform->WriteTextFile(path.toStdString(), {"new bytes"});
        QFAIL("WriteTextFile did not throw");
    } catch (const AppFailure &failure) {
        QCOMPARE(failure.number(), number);
        QVERIFY2(QString::fromUtf8(failure.what()).contains(path), failure.what());
    }

    QCOMPARE(FileBytes(readOnly), QByteArray("old bytes\r\n"));
    QCOMPARE(Entries(m_dir->path()), before);
    QCOMPARE(Entries(m_dir->filePath(QStringLiteral("folder"))), QStringList());
}

void TestLinuxPlatform::writeTextFileFailingMidwayKeepsOldFile()
{
    const QString target = m_dir->filePath(QStringLiteral("link.url"));
    QVERIFY(WriteFile(target, "old bytes\r\n", QFile::ReadOwner | QFile::WriteOwner));
    const QStringList before = Entries(m_dir->path());

    // A size limit makes the write of the new text fail after the temporary file exists.
    rlimit savedLimit {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
    const auto savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = savedLimit;
    small.rlim_cur = 4;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    int number = 0;
    try {
        m_platform->WriteTextFile(target.toStdString(), {"a new text longer than the limit"});
    } catch (const AppFailure &failure) {
        number = failure.number();
    }
    setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, savedHandler);

    QCOMPARE(number, EFBIG);
    QCOMPARE(FileBytes(target), QByteArray("old bytes\r\n"));
    QCOMPARE(Entries(m_dir->path()), before);
}

void TestLinuxPlatform::writeTextFileReplacesALinkAtTheName_data()
{
    QTest::addColumn<QString>("linkTo");  // "file" or "nothing"
    QTest::addColumn<int>("mode");        // of the file linked to
    QTest::addColumn<bool>("strangers");  // the file linked to belongs to another user

    QTest::newRow("link to another user's 0644 file") << "file" << 0644 << true;
    QTest::newRow("link to another user's 0600 file") << "file" << 0600 << true;
    QTest::newRow("link to a read-only file of ours") << "file" << 0444 << false;
    QTest::newRow("dangling link") << "nothing" << 0 << false;
}

void TestLinuxPlatform::writeTextFileReplacesALinkAtTheName()
{
    QFETCH(QString, linkTo);
    QFETCH(int, mode);
    QFETCH(bool, strangers);
    if (strangers && geteuid() != 0)
        QSKIP("Giving a file to another user needs root");

    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.url"));
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    const QString shortcut = folder + QStringLiteral("/Cross Daily.url");
    QVERIFY(QDir().mkpath(folder));
    if (linkTo == QLatin1String("file")) {
        QVERIFY(WriteFile(elsewhere, "old bytes\r\n", QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(chmod(Native(elsewhere).constData(), mode_t(mode)), 0);
        if (strangers)
            QCOMPARE(chown(Native(elsewhere).constData(), kStrangerId, kStrangerId), 0);
    }
    QVERIFY(QFile::link(elsewhere, shortcut));

    const mode_t savedMask = umask(027);
    QString failure;
    try {
        m_platform->WriteTextFile(shortcut.toStdString(), {"[InternetShortcut]", "URL=http://www.crossdaily.com/"});
    } catch (const AppFailure &e) {
        failure = QString::fromUtf8(e.what());
    }
    umask(savedMask);
    QCOMPARE(failure, QString());

    // The link itself gave way to a file of ours, made as any new file is.
    struct stat info { };
    QCOMPARE(lstat(Native(shortcut).constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
    QCOMPARE(info.st_uid, geteuid());
    QCOMPARE(info.st_gid, getegid());
    QCOMPARE(FileBytes(shortcut), QByteArray("[InternetShortcut]\r\nURL=http://www.crossdaily.com/\r\n"));
    QCOMPARE(Entries(folder), QStringList(QStringLiteral("Cross Daily.url")));

    // What it pointed to is untouched.
    if (linkTo == QLatin1String("file")) {
        QCOMPARE(FileBytes(elsewhere), QByteArray("old bytes\r\n"));
        QCOMPARE(stat(Native(elsewhere).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(mode));
        QCOMPARE(info.st_uid, strangers ? kStrangerId : geteuid());
    } else {
        QVERIFY(!QFileInfo::exists(elsewhere));
    }
}

void TestLinuxPlatform::writeTextFileRemovesItsOwnStaleTemporaryFiles_data()
{
    QTest::addColumn<QString>("entry");  // beside the shortcut "Cross Daily.url"
    QTest::addColumn<QString>("kind");   // "file", "folder", "link" or "stranger's file"
    QTest::addColumn<int>("age");        // seconds since it was last written
    QTest::addColumn<bool>("kept");

    const QString ours = TemporaryName(QStringLiteral("Cross Daily.url"), QStringLiteral("a1B2c3"));
    // clang-format off
    QTest::newRow("an old one for this name")     << ours << "file"   << 120 << false;
    QTest::newRow("a fresh one: a write going on") << ours << "file"  << 10  << true;
    QTest::newRow("an old one for another name")  << TemporaryName("Bible Gateway.url", "a1B2c3") << "file" << 120 << true;
    QTest::newRow("a user's file without the marker") << ".Cross Daily.url.a1B2c3" << "file" << 120 << true;
    QTest::newRow("a user's file, longer suffix") << ours + "d" << "file" << 120 << true;
    QTest::newRow("a user's file, visible name")  << ours.mid(1) << "file" << 120 << true;
    QTest::newRow("a folder with the marker")     << ours << "folder" << 120 << true;
    QTest::newRow("a link with the marker")       << ours << "link"   << 120 << true;
    QTest::newRow("another user's file")          << ours << "stranger's file" << 120 << true;
    // clang-format on
}

void TestLinuxPlatform::writeTextFileRemovesItsOwnStaleTemporaryFiles()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    QFETCH(int, age);
    QFETCH(bool, kept);
    if (kind == QLatin1String("stranger's file") && geteuid() != 0)
        QSKIP("Giving a file to another user needs root");

    const QString folder = m_dir->filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + entry;
    // A link leads to an old file of ours elsewhere: following it would find something to
    // remove.
    const QString linked = m_dir->filePath(QStringLiteral("linked"));
    QVERIFY(WriteFile(linked, "linked", QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(SetAge(linked, 120));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(linked, path));
    } else {
        QVERIFY(WriteFile(path, "[InternetShortcut]\r\nURL=http://www.", QFile::ReadOwner | QFile::WriteOwner));
        if (kind == QLatin1String("stranger's file"))
            QCOMPARE(chown(Native(path).constData(), kStrangerId, kStrangerId), 0);
    }
    QVERIFY(SetAge(path, age));

    m_platform->WriteTextFile((folder + QStringLiteral("/Cross Daily.url")).toStdString(),
        {"[InternetShortcut]", "URL=http://www.crossdaily.com/"});

    QStringList expected {QStringLiteral("Cross Daily.url")};
    if (kept)
        expected << entry;
    expected.sort();
    QCOMPARE(Entries(folder), expected);
    QCOMPARE(FileBytes(linked), QByteArray("linked"));
}

void TestLinuxPlatform::writeTextFileTemporaryNames_data()
{
    // A first write of "Cross Daily.url" has been made; then an entry is left beside it, and
    // the clock moves on before the second write.
    QTest::addColumn<QString>("letters");      // of the entry's temporary name; empty: none
    QTest::addColumn<int>("age");              // of the entry when it is left, in seconds
    QTest::addColumn<int>("later");            // seconds from the first write to the second
    QTest::addColumn<QStringList>("tried");    // the second write's temporary names
    QTest::addColumn<QStringList>("entries");  // the folder after the second write

    const QString fixed = TemporaryName(QStringLiteral("Cross Daily.url"), QStringLiteral("000000"));
    const QString random = TemporaryName(QStringLiteral("Cross Daily.url"), QStringLiteral("a1B2c3"));
    // clang-format off
    QTest::newRow("nothing in the way")
        << QString() << 0 << 0 << QStringList({fixed}) << QStringList({"Cross Daily.url"});
    // A write killed long ago: its file goes, and its name is free again.
    QTest::newRow("the fixed name, left by a killed write")
        << "000000" << 120 << 0 << QStringList({fixed, fixed}) << QStringList({"Cross Daily.url"});
    // Another write is going on: the name is tried again after the look, then random letters
    // are, and both writes keep their own files.
    QTest::newRow("the fixed name, of a write going on")
        << "000000" << 10 << 0 << QStringList({fixed, fixed, "XXXXXX"}) << QStringList({fixed, "Cross Daily.url"});
    // A write beside another one, with random letters, killed after the first write looked.
    QTest::newRow("random letters, a minute and a second later")
        << "a1B2c3" << 0 << 61 << QStringList({fixed}) << QStringList({"Cross Daily.url"});
    QTest::newRow("random letters, within the minute")
        << "a1B2c3" << 0 << 59 << QStringList({fixed}) << QStringList({random, "Cross Daily.url"});
    // clang-format on
}

void TestLinuxPlatform::writeTextFileTemporaryNames()
{
    QFETCH(QString, letters);
    QFETCH(int, age);
    QFETCH(int, later);
    QFETCH(QStringList, tried);
    QFETCH(QStringList, entries);

    const QString folder = m_dir->filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(folder));
    const std::string target = (folder + QStringLiteral("/Cross Daily.url")).toStdString();
    m_platform->UseFileSystemCalls(ClockedCalls::Table());
    m_platform->WriteTextFile(target, {"[InternetShortcut]", "URL=http://www.crossdaily.com/"});
    QCOMPARE(
        ClockedCalls::tried, QStringList(TemporaryName(QStringLiteral("Cross Daily.url"), QStringLiteral("000000"))));

    if (!letters.isEmpty()) {
        const QString left = folder + QLatin1Char('/') + TemporaryName(QStringLiteral("Cross Daily.url"), letters);
        QVERIFY(WriteFile(left, "[InternetShortcut]\r\nURL=http://www.", QFile::ReadOwner | QFile::WriteOwner));
        // Aged by the writer's clock, not the real one: a second that ticks over between the
        // first write and this one must not decide whether a minute has gone by.
        QVERIFY(SetTime(left, ClockedCalls::now - age));
    }
    ClockedCalls::tried.clear();
    ClockedCalls::now += later;
    m_platform->WriteTextFile(target, {"[InternetShortcut]", "URL=http://www.biblegateway.com/"});

    QStringList names;
    for (const QString &name : std::as_const(ClockedCalls::tried))
        names << (name.endsWith(QLatin1String("000000")) ? name : WatchedCalls::Name(name.toUtf8().constData()));
    for (QString &name : tried) {
        if (name == QLatin1String("XXXXXX"))
            name = TemporaryName(QStringLiteral("Cross Daily.url"), QStringLiteral("XXXXXX"));
    }
    QCOMPARE(names, tried);
    QCOMPARE(Entries(folder), entries);
    QCOMPARE(FileBytes(folder + QStringLiteral("/Cross Daily.url")),
        QByteArray("[InternetShortcut]\r\nURL=http://www.biblegateway.com/\r\n"));
}

void TestLinuxPlatform::writeTextFileTwoWritersAtOnce()
{
    // Two copies of the program write the same shortcut again and again: both keep getting
    // the fixed temporary name taken by the other, and every write still succeeds, leaving
    // one whole file and nothing beside it.
    const QString folder = m_dir->filePath(QStringLiteral("Desktop"));
    QVERIFY(QDir().mkpath(folder));
    const std::string target = (folder + QStringLiteral("/Cross Daily.url")).toStdString();
    constexpr int kWrites = 300;
    std::atomic<int> failures {0};
    std::atomic<bool> go {false};
    const auto writer = [&](const std::string &url) {
        LinuxPlatform platform(m_ui, m_registryPath.toStdString());
        while (!go) { }
        for (int i = 0; i < kWrites; ++i) {
            try {
                platform.WriteTextFile(target, {"[InternetShortcut]", "URL=" + url});
            } catch (const AppFailure &) {
                ++failures;
            }
        }
    };
    std::thread first(writer, "http://www.crossdaily.com/");
    std::thread second(writer, "http://www.biblegateway.com/");
    go = true;
    first.join();
    second.join();

    QCOMPARE(failures.load(), 0);
    QCOMPARE(Entries(folder), QStringList(QStringLiteral("Cross Daily.url")));
    const QByteArray text = FileBytes(folder + QStringLiteral("/Cross Daily.url"));
    QVERIFY2(text == "[InternetShortcut]\r\nURL=http://www.crossdaily.com/\r\n"
            || text == "[InternetShortcut]\r\nURL=http://www.biblegateway.com/\r\n",
        text.constData());
}

void TestLinuxPlatform::writeTextFileSyncsAroundTheRename()
{
    const QString folder = m_dir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(folder + QStringLiteral("/link.url"), "old bytes\r\n", QFile::ReadOwner | QFile::WriteOwner));
    m_platform->UseFileSystemCalls(WatchedCalls::Table());

    m_platform->WriteTextFile((folder + QStringLiteral("/link.url")).toStdString(), {"new"});

    // The new text is on disk before it takes the old file's place, and the new name is on
    // disk once it has.
    const QString temporary = TemporaryName(QStringLiteral("link.url"), QStringLiteral("XXXXXX"));
    QCOMPARE(WatchedCalls::calls,
        QStringList({"open " + temporary, "write " + temporary, "chmod " + temporary, "sync " + temporary,
            "close " + temporary, "rename " + temporary + " link.url", "open out", "sync out", "close out"}));
    QCOMPARE(FileBytes(folder + QStringLiteral("/link.url")), QByteArray("new\r\n"));
}

void TestLinuxPlatform::writeTextFileFailingCallKeepsOldFile_data()
{
    QTest::addColumn<QString>("call");  // as WatchedCalls names it; TMP is the temporary file
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("fails");  // the write as a whole

    // clang-format off
    QTest::newRow("no room for the temporary file") << "open TMP"          << ENOSPC << true;
    QTest::newRow("no room for the text")           << "write TMP"         << ENOSPC << true;
    QTest::newRow("the text cannot be flushed")     << "sync TMP"          << EIO    << true;
    QTest::newRow("closing reports a lost write")   << "close TMP"         << EIO    << true;
    QTest::newRow("the rename is refused")          << "rename TMP link.url" << EACCES << true;
    // The new file is in place by then; only its name might not last through a power cut.
    QTest::newRow("the folder cannot be flushed")   << "sync out"          << EIO    << false;
    // clang-format on
}

void TestLinuxPlatform::writeTextFileFailingCallKeepsOldFile()
{
    QFETCH(QString, call);
    QFETCH(int, error);
    QFETCH(bool, fails);

    const QString folder = m_dir->filePath(QStringLiteral("out"));
    const QString target = folder + QStringLiteral("/link.url");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteFile(target, "old bytes\r\n", QFile::ReadOwner | QFile::WriteOwner));
    WatchedCalls::failing
        = call.replace(QLatin1String("TMP"), TemporaryName(QStringLiteral("link.url"), QStringLiteral("XXXXXX")));
    WatchedCalls::failingErrno = error;
    m_platform->UseFileSystemCalls(WatchedCalls::Table());

    int number = 0;
    try {
        m_platform->WriteTextFile(target.toStdString(), {"new"});
    } catch (const AppFailure &failure) {
        number = failure.number();
        QVERIFY2(
            QString::fromUtf8(failure.what()).startsWith(QStringLiteral("Cannot write ") + target), failure.what());
    }

    QVERIFY2(WatchedCalls::calls.contains(call), qPrintable(WatchedCalls::calls.join(QLatin1String(", "))));
    QCOMPARE(number, fails ? error : 0);
    QCOMPARE(FileBytes(target), fails ? QByteArray("old bytes\r\n") : QByteArray("new\r\n"));
    QCOMPARE(Entries(folder), QStringList(QStringLiteral("link.url")));
}

void TestLinuxPlatform::wallpaperIsRecorded()
{
    const std::string picture = "C:\\Vellory\\Backgrounds\\Cross.bmp";
    QVERIFY(m_platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, picture, kSpifUpdateIniFile));
    QVERIFY(!m_platform->SystemParametersInfo(kSpiSetDeskWallpaper + 1, 0, "other.bmp", kSpifUpdateIniFile));

    // Read back through a store of its own: the record is in the file, not just in memory.
    RegistryStore store(m_registryPath.toStdString());
    RegKey key = 0;
    QCOMPARE(store.OpenKey(HKEY_CURRENT_USER_ROOT, "Control Panel\\Desktop", kKeyRead, &key), kErrorSuccess);
    std::uint8_t buffer[64];
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    QCOMPARE(store.QueryValue(key, "Wallpaper", &type, buffer, &size), kErrorSuccess);
    QCOMPARE(type, kRegSz);
    QCOMPARE(std::string(reinterpret_cast<const char *>(buffer), size), picture);

    // The platform's own registry calls see it too, and no handle is left open.
    size = sizeof buffer;
    QCOMPARE(
        m_platform->RegOpenKeyEx(HKEY_CURRENT_USER_ROOT, "control panel\\desktop", 0, kKeyRead, &key), kErrorSuccess);
    QCOMPARE(m_platform->RegQueryValueEx(key, "wallpaper", &type, buffer, &size), kErrorSuccess);
    QCOMPARE(std::string(reinterpret_cast<const char *>(buffer), size), picture);
    QCOMPARE(m_platform->RegCloseKey(key), kErrorSuccess);
    QCOMPARE(m_platform->RegCloseKey(key), kErrorInvalidHandle);
}

void TestLinuxPlatform::systemPlatformIsLinux()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("conf"))));
    const std::unique_ptr<DesktopPlatform> platform = CreateSystemPlatform(m_ui);
    QVERIFY(dynamic_cast<LinuxPlatform *>(platform.get()));
    RegKey key = 0;
    QCOMPARE(platform->RegOpenKeyEx(HKEY_CURRENT_USER_ROOT, "Software", 0, kKeyRead, &key), kErrorFileNotFound);
    QCOMPARE(platform->RegCreateKey(HKEY_CURRENT_USER_ROOT, "Software", &key), kErrorSuccess);
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("conf/vellory/registry.sqlite3"))));
}

QTEST_GUILESS_MAIN(TestLinuxPlatform)
#include "test_linux_platform.moc"
