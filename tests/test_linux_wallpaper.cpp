// The wallpaper on Linux: the path is recorded, and on a desktop we know our own picture is
// handed to that desktop's settings tool. The tools here are stand-ins first on PATH that log
// how they were called, one line each: their name and then every argument after a "|".

#include "platform/linux/LinuxPlatform.h"
#include "support/SavedEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vellory;

namespace {

class SilentUserInterface : public UserInterfaceServices {
public:
    void ShowMessageBox(const std::string &, const std::string &) override { ++calls; }
    void SetBusyCursor(bool) override { ++calls; }
    int calls = 0;
};

// A folder whose name holds a quote, blanks, a percent sign, a double quote, a backslash, a
// newline and a letter outside ASCII: everything that could break out of a quoted argument.
const QString kOddFolder = QStringLiteral("it's 100% \"\u00e9\" \\ a\nb");

const char kCalvary[] = "C:\\share\\Vellory\\Christian\\backgrounds\\Calvary.bmp";

// What xfconf-query lists: two monitors' pictures among other properties and some lines that
// only look like one.
const char kXfceProperties[] = "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
                               "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
                               "/backdrop/screen0/monitoreDP-1/workspace1/last-image\r\n"
                               "/backdrop/single-workspace-mode\n"
                               "last-image\n"
                               "-s/last-image\n";

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// True while the process exists and is not a zombie that only waits to be reaped.
bool IsRunning(const QByteArray &pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid)));
    if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.readAll();
    const qsizetype end = fields.lastIndexOf(')');
    return end >= 0 && fields.mid(end + 2, 1) != "Z";
}

// The pids in the file, one a line.
QByteArrayList Pids(const QString &pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArrayList pids = file.readAll().split('\n');
    pids.removeAll(QByteArray());
    return pids;
}

// Those of the pids in the file that are still running.
QByteArrayList StillRunning(const QString &pidFile)
{
    QByteArrayList running;
    for (const QByteArray &pid : Pids(pidFile)) {
        if (IsRunning(pid))
            running.append(pid);
    }
    return running;
}

// The properties that the log shows set with "xfconf-query -s", in the order they were set.
QStringList XfceSetProperties(const QString &log)
{
    static const QString kSet = QStringLiteral("xfconf-query|-c|xfce4-desktop|-p|");
    QStringList properties;
    for (const QString &line : log.split(QLatin1Char('\n'))) {
        if (line.startsWith(kSet))
            properties.append(line.mid(kSet.size()).section(QLatin1Char('|'), 0, 0));
    }
    return properties;
}

}  // namespace

class TestLinuxWallpaper : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void desktops_data();
    void desktops();
    void paths_data();
    void paths();
    void gsettingsStoresThePicture_data();
    void gsettingsStoresThePicture();
    void xfceWithoutAListingSetsNothing();
    void pictureIsSetWhenTheRecordFails();
    void hangingToolIsKilledAfterTwoSeconds();
    void toolsLeaveNoChildren_data();
    void toolsLeaveNoChildren();
    void xfceSetsEachPictureOnce_data();
    void xfceSetsEachPictureOnce();

private:
    // Makes a program folder "<root>/<name>/bin" with the pictures beside it; returns it.
    QString MakeProgramFolder(const QString &name);
    // The platform as the program makes it, but with its program folder given.
    std::unique_ptr<LinuxPlatform> Platform(const QString &programFolder);
    QString Log() const;
    QString Recorded(LinuxPlatform &platform);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_root;  // the test folder, without links: what the tools are told
    SilentUserInterface m_ui;
    test::SavedEnvironment m_savedEnvironment;
};

void TestLinuxWallpaper::init()
{
    m_savedEnvironment.save({"HOME", "XDG_CONFIG_HOME", "PATH", "XDG_CURRENT_DESKTOP", "XDG_DATA_DIRS",
        "GSETTINGS_SCHEMA_DIR", "GSETTINGS_BACKEND"});
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_root = QFileInfo(m_dir->path()).canonicalFilePath();
    // The expected lines put the folder in as it is, so it must need no encoding of its own.
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Za-z0-9/._-]+$")).match(m_root).hasMatch(), qPrintable(m_root));
    qputenv("HOME", QFile::encodeName(m_root + QStringLiteral("/home")));
    qunsetenv("XDG_CONFIG_HOME");

    // The stand-ins: each logs its call; xfconf-query also lists the properties in
    // xfconf.list (failing when xfconf.fail exists). While the file "fork" exists, each one
    // leaves a child behind; while "fork-twice" exists, a child of a child; while "hang"
    // exists, it waits for a child of its own. The children's pids go to children.pids.
    const QString bin = m_root + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin));
    const QString script = QStringLiteral("#!/bin/sh\n"
                                          "root='%1'\n"
                                          "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf '|%s' \"$a\"; done;"
                                          " printf '\\n'; } >> \"$root/tools.log\"\n"
                                          "if [ -e \"$root/fork\" ]; then\n"
                                          "  sleep 30 & echo $! >> \"$root/children.pids\"\n"
                                          "fi\n"
                                          "if [ -e \"$root/fork-twice\" ]; then\n"
                                          "  ( sleep 30 & echo $! >> \"$root/children.pids\" )\n"
                                          "fi\n"
                                          "if [ -e \"$root/hang\" ]; then\n"
                                          "  echo $$ > \"$root/tool.pid\"\n"
                                          "  sleep 30 & echo $! >> \"$root/children.pids\"\n"
                                          "  wait\n"
                                          "fi\n"
                                          "if [ \"${0##*/}\" = xfconf-query ] && [ \"$3\" = -l ]; then\n"
                                          "  cat \"$root/xfconf.list\"\n"
                                          "  [ -e \"$root/xfconf.fail\" ] && exit 1\n"
                                          "fi\n"
                                          "exit 0\n")
                               .arg(m_root);
    for (const char *tool : {"gsettings", "xfconf-query", "dbus-send", "qdbus"}) {
        const QString path = bin + QLatin1Char('/') + QLatin1String(tool);
        QVERIFY(WriteFile(path, script.toUtf8()));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QVERIFY(WriteFile(m_root + QStringLiteral("/xfconf.list"), kXfceProperties));
    qputenv("PATH", QFile::encodeName(bin + QStringLiteral(":/usr/bin:/bin")));
}

void TestLinuxWallpaper::cleanup()
{
    m_savedEnvironment.restore();
    m_dir.reset();
}

QString TestLinuxWallpaper::MakeProgramFolder(const QString &name)
{
    const QString folder = m_root + QLatin1Char('/') + name;
    const QString pictures = folder + QStringLiteral("/share/vellory/backgrounds");
    bool made = QDir().mkpath(folder + QStringLiteral("/bin")) && QDir().mkpath(pictures + QStringLiteral("/sub"))
        && QDir().mkpath(pictures + QStringLiteral("/Stars.jpg"));
    // Calvary and Easter1 as the package brings them; the others are traps that a path which
    // is not one of ours must never reach.
    for (const QString &file : {QStringLiteral("Calvary.jpg"), QStringLiteral("Easter1.jpg"),
             QStringLiteral("sub/Calvary.jpg"), QStringLiteral("../Calvary.jpg"), QStringLiteral(".jpg"),
             QStringLiteral("Cal\nvary.jpg"), QStringLiteral("Calvary.bmp")})
        made = made && WriteFile(pictures + QLatin1Char('/') + file, "picture");
    made = made && QFile::link(pictures + QStringLiteral("/Calvary.jpg"), pictures + QStringLiteral("/Waters.jpg"));
    return made ? folder + QStringLiteral("/bin") : QString();
}

std::unique_ptr<LinuxPlatform> TestLinuxWallpaper::Platform(const QString &programFolder)
{
    return std::make_unique<LinuxPlatform>(m_ui, (m_root + QStringLiteral("/registry/registry.sqlite3")).toStdString(),
        QFile::encodeName(programFolder).toStdString());
}

QString TestLinuxWallpaper::Log() const
{
    QFile file(m_root + QStringLiteral("/tools.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString TestLinuxWallpaper::Recorded(LinuxPlatform &platform)
{
    RegKey key = 0;
    if (platform.RegOpenKeyEx(HKEY_CURRENT_USER_ROOT, "Control Panel\\Desktop", 0, kKeyRead, &key) != kErrorSuccess)
        return QStringLiteral("<no key>");
    char buffer[1024];
    std::uint32_t size = sizeof buffer;
    std::uint32_t type = 0;
    const long status
        = platform.RegQueryValueEx(key, "Wallpaper", &type, reinterpret_cast<std::uint8_t *>(buffer), &size);
    platform.RegCloseKey(key);
    return status == kErrorSuccess && type == kRegSz ? QString::fromUtf8(buffer, size) : QStringLiteral("<no value>");
}

void TestLinuxWallpaper::desktops_data()
{
    QTest::addColumn<QByteArray>("desktop");  // XDG_CURRENT_DESKTOP; null: not set
    QTest::addColumn<QString>("expected");    // the tools' log; <root> is the test folder

    const QString gnome
        = QStringLiteral("gsettings|set|org.gnome.desktop.background|picture-uri|'file://<root>/"
                         "it%27s%20100%25%20%22%C3%A9%22%20%5C%20a%0Ab/share/vellory/backgrounds/Calvary.jpg'\n"
                         "gsettings|set|org.gnome.desktop.background|picture-uri-dark|'file://<root>/"
                         "it%27s%20100%25%20%22%C3%A9%22%20%5C%20a%0Ab/share/vellory/backgrounds/Calvary.jpg'\n");
    QTest::newRow("GNOME") << QByteArray("GNOME") << gnome;
    QTest::newRow("Ubuntu's GNOME") << QByteArray("ubuntu:GNOME") << gnome;
    QTest::newRow("GNOME, other case") << QByteArray("gnome") << gnome;
    QTest::newRow("GNOME Flashback") << QByteArray("GNOME-Flashback:GNOME") << gnome;
    QTest::newRow("Budgie") << QByteArray("Budgie:GNOME") << gnome;
    QTest::newRow("Unity") << QByteArray("Unity:Unity7:ubuntu") << gnome;
    QTest::newRow("Cinnamon")
        << QByteArray("X-Cinnamon")
        << QStringLiteral("gsettings|set|org.cinnamon.desktop.background|picture-uri|'file://<root>/"
                          "it%27s%20100%25%20%22%C3%A9%22%20%5C%20a%0Ab/share/vellory/backgrounds/Calvary.jpg'\n");
    QTest::newRow("MATE") << QByteArray("MATE")
                          << QStringLiteral("gsettings|set|org.mate.background|picture-filename|'<root>/it\\'s 100% "
                                            "\"\u00e9\" \\\\ a\\u000ab/share/vellory/backgrounds/Calvary.jpg'\n");
    QTest::newRow("XFCE")
        << QByteArray("XFCE")
        << QStringLiteral("xfconf-query|-c|xfce4-desktop|-l\n"
                          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitorHDMI-1/workspace0/"
                          "last-image|-s|<root>/it's 100% \"\u00e9\" \\ a\nb/share/vellory/backgrounds/Calvary.jpg\n"
                          "xfconf-query|-c|xfce4-desktop|-p|/backdrop/screen0/monitoreDP-1/workspace1/"
                          "last-image|-s|<root>/it's 100% \"\u00e9\" \\ a\nb/share/vellory/backgrounds/Calvary.jpg\n");
    QTest::newRow("KDE Plasma")
        << QByteArray("KDE")
        << QStringLiteral("dbus-send|--session|--dest=org.kde.plasmashell|--type=method_call|/"
                          "PlasmaShell|org.kde.PlasmaShell.evaluateScript|"
                          "string:var all = desktops(); for (var i = 0; i < all.length; ++i) { var d = all[i]; "
                          "d.wallpaperPlugin = \"org.kde.image\"; d.currentConfigGroup = [\"Wallpaper\", "
                          "\"org.kde.image\", \"General\"]; "
                          "d.writeConfig(\"Image\", "
                          "\"file://<root>/it%27s%20100%25%20%22%C3%A9%22%20%5C%20a%0Ab/share/vellory/backgrounds/"
                          "Calvary.jpg\"); }\n");

    QTest::newRow("unknown desktop") << QByteArray("Pantheon") << QString();
    QTest::newRow("a known name inside another") << QByteArray("GNOMEISH:XFCE4") << QString();
    QTest::newRow("empty") << QByteArray("") << QString();
    QTest::newRow("not set") << QByteArray() << QString();
}

void TestLinuxWallpaper::desktops()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QString, expected);

    if (desktop.isNull())
        qunsetenv("XDG_CURRENT_DESKTOP");
    else
        qputenv("XDG_CURRENT_DESKTOP", desktop);
    const QString folder = MakeProgramFolder(kOddFolder);
    QVERIFY(!folder.isEmpty());
    const std::unique_ptr<LinuxPlatform> platform = Platform(folder);

    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    QCOMPARE(Log(), QString(expected).replace(QStringLiteral("<root>"), m_root));
    QCOMPARE(Recorded(*platform), QString::fromLatin1(kCalvary));
    QCOMPARE(m_ui.calls, 0);
}

void TestLinuxWallpaper::paths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("picture");  // the one handed to the desktop; empty: none

    QTest::newRow("ours") << QString::fromLatin1(kCalvary) << QStringLiteral("Calvary.jpg");
    QTest::newRow("another of ours") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Easter1.bmp")
                                     << QStringLiteral("Easter1.jpg");
    QTest::newRow("folder and suffix in other case")
        << QStringLiteral("c:\\SHARE\\vellory\\CHRISTIAN\\Backgrounds\\Calvary.BMP") << QStringLiteral("Calvary.jpg");
    QTest::newRow("a link to a picture") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Waters.bmp")
                                         << QStringLiteral("Waters.jpg");
    QTest::newRow("the key keeps its case: no calvary.jpg")
        << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\calvary.bmp") << QString();
    QTest::newRow("no such picture") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Sky.bmp")
                                     << QString();
    QTest::newRow("picture is a folder") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Stars.bmp")
                                         << QString();
    QTest::newRow("other drive") << QStringLiteral("D:\\share\\Vellory\\Christian\\backgrounds\\Calvary.bmp")
                                 << QString();
    QTest::newRow("other folder") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds2\\Calvary.bmp")
                                  << QString();
    QTest::newRow("forward slashes") << QStringLiteral("C:/share/Vellory/Christian/backgrounds/Calvary.bmp")
                                     << QString();
    QTest::newRow("not a .bmp") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Calvary.jpg")
                                << QString();
    QTest::newRow("in a subfolder") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\sub\\Calvary.bmp")
                                    << QString();
    QTest::newRow("slash in the key") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\sub/Calvary.bmp")
                                      << QString();
    QTest::newRow("up a folder") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\../Calvary.bmp")
                                 << QString();
    QTest::newRow("empty key") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\.bmp") << QString();
    QTest::newRow("newline in the key") << QStringLiteral("C:\\share\\Vellory\\Christian\\backgrounds\\Cal\nvary.bmp")
                                        << QString();
    QTest::newRow("relative") << QStringLiteral("Calvary.bmp") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestLinuxWallpaper::paths()
{
    QFETCH(QString, path);
    QFETCH(QString, picture);

    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    const QString folder = MakeProgramFolder(QStringLiteral("usr"));
    QVERIFY(!folder.isEmpty());
    const std::unique_ptr<LinuxPlatform> platform = Platform(folder);

    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, path.toStdString(), kSpifUpdateIniFile));
    const QString uri = QStringLiteral("'file://%1/usr/share/vellory/backgrounds/%2'").arg(m_root, picture);
    const QString expected = picture.isEmpty()
        ? QString()
        : QStringLiteral("gsettings|set|org.gnome.desktop.background|picture-uri|%1\n"
                         "gsettings|set|org.gnome.desktop.background|picture-uri-dark|%1\n")
              .arg(uri);
    QCOMPARE(Log(), expected);
    QCOMPARE(Recorded(*platform), path);
}

void TestLinuxWallpaper::gsettingsStoresThePicture_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");  // as "gsettings get" prints it; <root> is the test folder

    const QString uri = QStringLiteral("'file://<root>/it%27s%20100%25%20%22%C3%A9%22%20%5C%20a%0Ab/share/vellory/"
                                       "backgrounds/Calvary.jpg'");
    QTest::newRow("GNOME") << QByteArray("GNOME") << QStringLiteral("org.gnome.desktop.background")
                           << QStringLiteral("picture-uri") << uri;
    QTest::newRow("GNOME, dark style") << QByteArray("GNOME") << QStringLiteral("org.gnome.desktop.background")
                                       << QStringLiteral("picture-uri-dark") << uri;
    QTest::newRow("Cinnamon") << QByteArray("X-Cinnamon") << QStringLiteral("org.cinnamon.desktop.background")
                              << QStringLiteral("picture-uri") << uri;
    QTest::newRow("MATE") << QByteArray("MATE") << QStringLiteral("org.mate.background")
                          << QStringLiteral("picture-filename")
                          << QStringLiteral("\"<root>/it's 100% \\\"\u00e9\\\" \\\\ a\\nb/share/vellory/backgrounds/"
                                            "Calvary.jpg\"");
}

void TestLinuxWallpaper::gsettingsStoresThePicture()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QString, schema);
    QFETCH(QString, key);
    QFETCH(QString, stored);

    // The real gsettings, alone on PATH, with the three desktops' settings as schemas of our own
    // and a key file for the store: what it stores is what the desktop would read.
    // Looked for in the system's folders: the stand-ins come first on PATH.
    const QStringList system = {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")};
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"), system);
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("glib-compile-schemas"), system);
    QVERIFY2(!gsettings.isEmpty() && !compiler.isEmpty(), "gsettings and glib-compile-schemas are needed");
    const QString bin = m_root + QStringLiteral("/real-bin");
    const QString schemas = m_root + QStringLiteral("/schemas");
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(schemas));
    QVERIFY(QFile::link(gsettings, bin + QStringLiteral("/gsettings")));
    QVERIFY(WriteFile(schemas + QStringLiteral("/vellory-test.gschema.xml"),
        "<schemalist>\n"
        "  <schema id='org.gnome.desktop.background' path='/org/gnome/desktop/background/'>\n"
        "    <key name='picture-uri' type='s'><default>''</default></key>\n"
        "    <key name='picture-uri-dark' type='s'><default>''</default></key>\n"
        "  </schema>\n"
        "  <schema id='org.cinnamon.desktop.background' path='/org/cinnamon/desktop/background/'>\n"
        "    <key name='picture-uri' type='s'><default>''</default></key>\n"
        "  </schema>\n"
        "  <schema id='org.mate.background' path='/org/mate/desktop/background/'>\n"
        "    <key name='picture-filename' type='s'><default>''</default></key>\n"
        "  </schema>\n"
        "</schemalist>\n"));
    QCOMPARE(QProcess::execute(compiler, {schemas}), 0);
    qputenv("GSETTINGS_SCHEMA_DIR", QFile::encodeName(schemas));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_root + QStringLiteral("/no-data")));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root + QStringLiteral("/config")));
    qputenv("PATH", QFile::encodeName(bin));
    qputenv("XDG_CURRENT_DESKTOP", desktop);

    const std::unique_ptr<LinuxPlatform> platform = Platform(MakeProgramFolder(kOddFolder));
    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));

    QProcess get;
    get.start(gsettings, {QStringLiteral("get"), schema, key});
    QVERIFY(get.waitForFinished(5000));
    QCOMPARE(QString::fromUtf8(get.readAllStandardError()), QString());
    QCOMPARE(QString::fromUtf8(get.readAllStandardOutput()).trimmed(),
        QString(stored).replace(QStringLiteral("<root>"), m_root));
}

void TestLinuxWallpaper::xfceWithoutAListingSetsNothing()
{
    // A listing that did not succeed may be anything: nothing in it is set.
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    QVERIFY(WriteFile(m_root + QStringLiteral("/xfconf.fail"), ""));
    const std::unique_ptr<LinuxPlatform> platform = Platform(MakeProgramFolder(QStringLiteral("usr")));
    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    QCOMPARE(Log(), QStringLiteral("xfconf-query|-c|xfce4-desktop|-l\n"));
    QCOMPARE(Recorded(*platform), QString::fromLatin1(kCalvary));
}

void TestLinuxWallpaper::pictureIsSetWhenTheRecordFails()
{
    // The store cannot be made where a file stands in for its folder: the call reports the
    // failed record, and the desktop still shows the picture.
    qputenv("XDG_CURRENT_DESKTOP", "X-Cinnamon");
    QVERIFY(WriteFile(m_root + QStringLiteral("/not-a-folder"), ""));
    LinuxPlatform platform(m_ui, (m_root + QStringLiteral("/not-a-folder/registry.sqlite3")).toStdString(),
        MakeProgramFolder(QStringLiteral("usr")).toStdString());
    QVERIFY(!platform.SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    QCOMPARE(Log(),
        QStringLiteral("gsettings|set|org.cinnamon.desktop.background|picture-uri|'file://%1/usr/share/vellory/"
                       "backgrounds/Calvary.jpg'\n")
            .arg(m_root));
}

void TestLinuxWallpaper::hangingToolIsKilledAfterTwoSeconds()
{
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QVERIFY(WriteFile(m_root + QStringLiteral("/hang"), ""));
    const std::unique_ptr<LinuxPlatform> platform = Platform(MakeProgramFolder(QStringLiteral("usr")));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed >= 1900 && elapsed < 3500, qPrintable(QString::number(elapsed)));

    // Two seconds in all: the first call used them up, so the second is never made.
    QCOMPARE(Log(),
        QStringLiteral("gsettings|set|org.gnome.desktop.background|picture-uri|'file://%1/usr/share/vellory/"
                       "backgrounds/Calvary.jpg'\n")
            .arg(m_root));
    QCOMPARE(Pids(m_root + QStringLiteral("/tool.pid")).size(), 1);
    QCOMPARE(Pids(m_root + QStringLiteral("/children.pids")).size(), 1);
    QCOMPARE(StillRunning(m_root + QStringLiteral("/tool.pid")), QByteArrayList());
    // The tool's own child, reaped by whoever adopted it, may need a moment to go.
    QTRY_COMPARE_WITH_TIMEOUT(StillRunning(m_root + QStringLiteral("/children.pids")), QByteArrayList(), 1000);
    QCOMPARE(Recorded(*platform), QString::fromLatin1(kCalvary));
}

void TestLinuxWallpaper::toolsLeaveNoChildren_data()
{
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QString>("trigger");  // the file that makes every stand-in leave a child
    QTest::addColumn<int>("calls");        // of the stand-ins, each leaving one child

    QTest::newRow("gsettings leaves a child") << QByteArray("GNOME") << QStringLiteral("fork") << 2;
    QTest::newRow("gsettings leaves a child's child") << QByteArray("GNOME") << QStringLiteral("fork-twice") << 2;
    QTest::newRow("the listing's child keeps its output open") << QByteArray("XFCE") << QStringLiteral("fork") << 3;
    QTest::newRow("xfconf-query leaves a child's child") << QByteArray("XFCE") << QStringLiteral("fork-twice") << 3;
    QTest::newRow("dbus-send leaves a child") << QByteArray("KDE") << QStringLiteral("fork") << 1;
}

void TestLinuxWallpaper::toolsLeaveNoChildren()
{
    QFETCH(QByteArray, desktop);
    QFETCH(QString, trigger);
    QFETCH(int, calls);

    // A tool that ends, leaving something it started behind in its process group: that is
    // ended with it, not left to run on after the click.
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    QVERIFY(WriteFile(m_root + QLatin1Char('/') + trigger, ""));
    const std::unique_ptr<LinuxPlatform> platform = Platform(MakeProgramFolder(QStringLiteral("usr")));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    const qint64 elapsed = clock.elapsed();
    QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));

    QCOMPARE(Log().count(QLatin1Char('\n')), calls);
    QCOMPARE(Pids(m_root + QStringLiteral("/children.pids")).size(), calls);
    // Killed at once; the moment is for whoever adopted them to see them go.
    QTRY_COMPARE_WITH_TIMEOUT(StillRunning(m_root + QStringLiteral("/children.pids")), QByteArrayList(), 500);
}

void TestLinuxWallpaper::xfceSetsEachPictureOnce_data()
{
    QTest::addColumn<QByteArray>("listing");  // what xfconf-query -l prints
    QTest::addColumn<QStringList>("set");     // the properties set, in order

    const QByteArray hdmi = "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n";
    const QByteArray edp = "/backdrop/screen0/monitoreDP-1/workspace1/last-image\n";
    const QStringList both = {QStringLiteral("/backdrop/screen0/monitorHDMI-1/workspace0/last-image"),
        QStringLiteral("/backdrop/screen0/monitoreDP-1/workspace1/last-image")};

    QTest::newRow("repeated among others")
        << QByteArray(hdmi + "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n" + hdmi + edp + hdmi + edp)
        << both;
    QTest::newRow("one property, 20 MB of it") << hdmi.repeated(400000) << both.mid(0, 1);
    QTest::newRow("two taking turns, 20 MB of them") << QByteArray(hdmi + edp).repeated(200000) << both;

    // Three thousand pictures: only the first 32 are set.
    QByteArray many;
    QStringList first32;
    for (int i = 0; i < 3000; ++i) {
        const QString property = QStringLiteral("/backdrop/screen0/monitorVirtual%1/workspace0/last-image").arg(i);
        many += property.toLatin1() + '\n';
        if (i < 32)
            first32.append(property);
    }
    QTest::newRow("3,000 pictures") << many << first32;

    // The first 64 KB are read: the line that they cut off just after "last-image" goes on past
    // it to name another property, which is not set.
    const QByteArray crossing = "/backdrop/cut-off/last-image-old\n";
    const qsizetype before = 65536 - qsizetype(sizeof "/backdrop/cut-off/last-image" - 1);
    const QByteArray filler = "/backdrop/screen0/monitorHDMI-1/rgba1\n";
    QByteArray cut = hdmi;
    while (cut.size() + filler.size() + 4 <= before)
        cut += filler;
    cut += "/p" + QByteArray(before - cut.size() - 3, 'x') + "\n";
    QCOMPARE(cut.size(), before);
    cut += crossing + edp;
    QTest::newRow("cut off at 64 KB") << cut << both.mid(0, 1);
}

void TestLinuxWallpaper::xfceSetsEachPictureOnce()
{
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, set);

    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    QVERIFY(WriteFile(m_root + QStringLiteral("/xfconf.list"), listing));
    const std::unique_ptr<LinuxPlatform> platform = Platform(MakeProgramFolder(QStringLiteral("usr")));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(platform->SystemParametersInfo(kSpiSetDeskWallpaper, 0, kCalvary, kSpifUpdateIniFile));
    const qint64 elapsed = clock.elapsed();

    const QStringList properties = XfceSetProperties(Log());
    QCOMPARE(properties.size(), set.size());
    QCOMPARE(properties, set);
    // Well inside the two seconds, so that nothing was left unset for want of time.
    QVERIFY2(elapsed < 1900, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestLinuxWallpaper)
#include "test_linux_wallpaper.moc"
