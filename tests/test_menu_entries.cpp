// The desktop entries that put a site into the application menu on Linux: their exact text,
// one entry per site however often it is placed, what cannot go into one, and what the
// desktop's own tools make of them: desktop-file-validate, and GLib, which lists them for the
// GNOME and XFCE menus and launches them.

#include "platform/linux/LinuxPlatform.h"
#include "support/SavedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace vellory;

namespace {

class SilentUserInterface : public UserInterfaceServices {
public:
    void ShowMessageBox(const std::string &, const std::string &) override { }
    void SetBusyCursor(bool) override { }
};

struct EntryCase {
    const char *what;
    const char *key;
    const char *name;
    const char *url;
    const char *file;  // the entry's file name
    const char *text;  // its whole text
};

// clang-format off
const EntryCase kEntries[] = {
    {"a site of the catalogue", "BibleGateway", "Bible Gateway", "http://www.biblegateway.com/",
     "vellory-BibleGateway.desktop", "[Desktop Entry]\n"
        "Version=1.0\n"
        "Type=Application\n"
        "Name=Bible Gateway\n"
        "Comment=Opens http://www.biblegateway.com/ in the web browser\n"
        "Icon=text-html\n"
        "Exec=xdg-open http://www.biblegateway.com/\n"
        "Terminal=false\n"
        "Categories=Network;\n"},
    {"accent in key and name", "ChristianCaf\u00e9", "Christian Caf\u00e9", "http://www.christiancafe.com",
     "vellory-ChristianCaf\u00e9.desktop", "[Desktop Entry]\n"
        "Version=1.0\n"
        "Type=Application\n"
        "Name=Christian Caf\u00e9\n"
        "Comment=Opens http://www.christiancafe.com in the web browser\n"
        "Icon=text-html\n"
        "Exec=xdg-open http://www.christiancafe.com\n"
        "Terminal=false\n"
        "Categories=Network;\n"},
    // "%" starts a field code: doubled in the Exec line only. "?", "&" and "#" are quoted.
    {"percent, query and fragment", "Query", "Query & Co", "http://example.org/a%20b?x=1&y=2#top",
     "vellory-Query.desktop", "[Desktop Entry]\n"
        "Version=1.0\n"
        "Type=Application\n"
        "Name=Query & Co\n"
        "Comment=Opens http://example.org/a%20b?x=1&y=2#top in the web browser\n"
        "Icon=text-html\n"
        "Exec=xdg-open \"http://example.org/a%%20b?x=1&y=2#top\"\n"
        "Terminal=false\n"
        "Categories=Network;\n"},
    // Inside the quotes ", $, ` and \ take a backslash; then every backslash of the value is
    // doubled, as in any value.
    {"quotes, dollar, backquote and backslash", "Shell", "Back\\slash \"quoted\"",
     "http://example.org/\"$HOME\"/`id`/a\\b", "vellory-Shell.desktop", "[Desktop Entry]\n"
        "Version=1.0\n"
        "Type=Application\n"
        "Name=Back\\\\slash \"quoted\"\n"
        "Comment=Opens http://example.org/\"$HOME\"/`id`/a\\\\b in the web browser\n"
        "Icon=text-html\n"
        "Exec=xdg-open \"http://example.org/\\\\\"\\\\$HOME\\\\\"/\\\\`id\\\\`/a\\\\\\\\b\"\n"
        "Terminal=false\n"
        "Categories=Network;\n"},
    // A blank that starts a value is dropped by the reader unless written \s.
    {"blanks, tilde and apostrophe", "Tilde", " Leading blank", "http://example.org/~me/it's a b",
     "vellory-Tilde.desktop", "[Desktop Entry]\n"
        "Version=1.0\n"
        "Type=Application\n"
        "Name=\\sLeading blank\n"
        "Comment=Opens http://example.org/~me/it's a b in the web browser\n"
        "Icon=text-html\n"
        "Exec=xdg-open \"http://example.org/~me/it's a b\"\n"
        "Terminal=false\n"
        "Categories=Network;\n"},
};
// clang-format on

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class TestMenuEntries : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entryText_data();
    void entryText();
    void sameKeyReplacesItsEntry();
    void refusesWhatNoEntryCanHold_data();
    void refusesWhatNoEntryCanHold();
    void desktopToolsAcceptEveryEntry();

private:
    // The folder that the desktops' menus read: $XDG_DATA_HOME/applications.
    QString applications() const { return m_dir->filePath(QStringLiteral("data/applications")); }
    void add(const EntryCase &entry) { m_platform->AddToApplicationMenu(entry.key, entry.name, entry.url); }

    std::unique_ptr<QTemporaryDir> m_dir;
    SilentUserInterface m_ui;
    std::unique_ptr<LinuxPlatform> m_platform;
    test::SavedEnvironment m_savedEnvironment;
};

void TestMenuEntries::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_savedEnvironment.save({"HOME", "XDG_DATA_HOME"});
    qputenv("HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(QStringLiteral("data"))));
    m_platform
        = std::make_unique<LinuxPlatform>(m_ui, m_dir->filePath(QStringLiteral("registry.sqlite3")).toStdString());
}

void TestMenuEntries::cleanup()
{
    m_platform.reset();
    m_savedEnvironment.restore();
    m_dir.reset();
}

void TestMenuEntries::entryText_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        QTest::newRow(kEntries[i].what) << int(i);
}

// Made in the applications folder, made first when missing, with a new file's mode.
void TestMenuEntries::entryText()
{
    QFETCH(int, index);
    const EntryCase &entry = kEntries[index];
    const mode_t savedMask = umask(022);
    try {
        add(entry);
    } catch (const AppFailure &failure) {
        umask(savedMask);
        QFAIL(failure.what());
    }
    umask(savedMask);

    const QString file = QString::fromUtf8(entry.file);
    QCOMPARE(Entries(applications()), QStringList {file});
    QCOMPARE(FileBytes(applications() + '/' + file), QByteArray(entry.text));
    struct stat info { };
    QCOMPARE(stat(QFile::encodeName(applications() + '/' + file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0644));
}

// A second click on a site gives its entry the new text and leaves no second entry and no
// temporary file; another site gets an entry of its own.
void TestMenuEntries::sameKeyReplacesItsEntry()
{
    m_platform->AddToApplicationMenu("CrossDaily", "Old Name", "http://old.example/");
    m_platform->AddToApplicationMenu("CrossDaily", "Cross Daily", "http://www.crossdaily.com/");
    QCOMPARE(Entries(applications()), QStringList {"vellory-CrossDaily.desktop"});
    QCOMPARE(FileBytes(applications() + "/vellory-CrossDaily.desktop"),
        QByteArray("[Desktop Entry]\n"
                   "Version=1.0\n"
                   "Type=Application\n"
                   "Name=Cross Daily\n"
                   "Comment=Opens http://www.crossdaily.com/ in the web browser\n"
                   "Icon=text-html\n"
                   "Exec=xdg-open http://www.crossdaily.com/\n"
                   "Terminal=false\n"
                   "Categories=Network;\n"));

    m_platform->AddToApplicationMenu("Crosswalk", "Crosswalk", "http://www.crosswalk.com/");
    QCOMPARE(Entries(applications()), (QStringList {"vellory-CrossDaily.desktop", "vellory-Crosswalk.desktop"}));
}

void TestMenuEntries::refusesWhatNoEntryCanHold_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");

    // clang-format off
    QTest::newRow("empty key")           << ""      << "Site"     << "http://example.org/";
    QTest::newRow("slash in the key")    << "../x"  << "Site"     << "http://example.org/";
    QTest::newRow("newline in the key")  << "a\nb"  << "Site"     << "http://example.org/";
    QTest::newRow("empty name")          << "Site"  << ""         << "http://example.org/";
    QTest::newRow("newline in the name") << "Site"  << "Si\nte"   << "http://example.org/";
    QTest::newRow("tab in the address")  << "Site"  << "Site"     << "http://example.org/\tx";
    QTest::newRow("CR in the address")   << "Site"  << "Site"     << "http://example.org/\rExec=x";
    // clang-format on
}

void TestMenuEntries::refusesWhatNoEntryCanHold()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, url);
    int number = 0;
    try {
        m_platform->AddToApplicationMenu(key.toStdString(), name.toStdString(), url.toStdString());
    } catch (const AppFailure &failure) {
        number = failure.number();
    }
    QCOMPARE(number, int(kErrorInvalidParameter));
    QCOMPARE(Entries(applications()), QStringList {});
}

// Every entry passes desktop-file-validate without a word; GLib's list of applications holds
// it as a shown Network program with its name and icon, and launching it hands the exact
// address to xdg-open as one argument.
void TestMenuEntries::desktopToolsAcceptEveryEntry()
{
    QStringList ids;
    for (const EntryCase &entry : kEntries) {
        add(entry);
        ids << QString::fromUtf8(entry.file);
    }

    for (const QString &id : ids) {
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(QStringLiteral("desktop-file-validate"), {applications() + '/' + id});
        QVERIFY2(validate.waitForFinished(20000), "desktop-file-validate (package desktop-file-utils) did not run");
        QCOMPARE(QString::fromUtf8(validate.readAll()), QString());
        QCOMPARE(validate.exitStatus(), QProcess::NormalExit);
        QCOMPARE(validate.exitCode(), 0);
    }

    // The stand-in browser opener, first on PATH.
    const QString bin = m_dir->filePath(QStringLiteral("bin"));
    const QString opened = m_dir->filePath(QStringLiteral("opened"));
    QVERIFY(QDir().mkpath(bin));
    QFile opener(bin + QStringLiteral("/xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\n"
                                "for word in \"$@\"; do printf '%s\\0' \"$word\"; done > '%1.tmp'\n"
                                "mv '%1.tmp' '%1'\n")
                     .arg(opened)
                     .toUtf8());
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess glib;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + QStringLiteral(":/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), m_dir->filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir->filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    glib.setProcessEnvironment(environment);
    // Debian's own Python, which python3-gi serves, whatever python3 comes first on PATH.
    glib.start(QStringLiteral("/usr/bin/python3"), QStringList {QStringLiteral(VELLORY_GLIB_MENU), opened} + ids);
    QVERIFY(glib.waitForFinished(60000));
    const QString errors = QString::fromUtf8(glib.readAllStandardError());
    QVERIFY2(glib.exitStatus() == QProcess::NormalExit && glib.exitCode() == 0, qPrintable(errors));

    const QList<QByteArray> lines = glib.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), qsizetype(std::size(kEntries)));
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const EntryCase &entry = kEntries[i];
        const QJsonObject seen = QJsonDocument::fromJson(lines[qsizetype(i)]).object();
        QCOMPARE(seen.value("id").toString(), QString::fromUtf8(entry.file));
        QVERIFY2(seen.value("listed").toBool(), entry.what);
        QCOMPARE(seen.value("name").toString(), QString::fromUtf8(entry.name));
        QVERIFY2(seen.value("shown").toBool(), entry.what);
        QCOMPARE(seen.value("categories").toString(), QStringLiteral("Network;"));
        QCOMPARE(seen.value("icon").toString(), QStringLiteral("text-html"));
        QCOMPARE(seen.value("arguments").toArray(), QJsonArray {QString::fromUtf8(entry.url)});
    }
}

QTEST_GUILESS_MAIN(TestMenuEntries)
#include "test_menu_entries.moc"
