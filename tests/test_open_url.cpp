// vellory-open-url, the program that opens an Internet shortcut from a file manager. The file
// is untrusted: only a plain http or https address may ever reach xdg-open. The xdg-open here
// is a stand-in first on PATH that logs its arguments: their count, then each after a "|".

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

namespace {

const QString kProgram = QStringLiteral(VELLORY_OPEN_URL);

const QString kRefusedAddress
    = QStringLiteral("the address holds a blank, a control character or a character outside ASCII");
const QString kBackslash = QStringLiteral("the address holds a backslash, which a browser would read as a slash");
const QString kNoUrl = QStringLiteral("no URL= line in an [InternetShortcut] section");

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A shortcut of exactly this size: a valid one, then blank lines.
QByteArray ShortcutOfSize(qsizetype size)
{
    QByteArray bytes("[InternetShortcut]\r\nURL=http://example.org/big\r\n");
    bytes.append(size - bytes.size(), '\n');
    return bytes;
}

struct Outcome {
    int status = -1;  // -1: did not end within five seconds
    QString error;    // standard error
    QString opened;   // the stand-in's log; empty when it never ran
};

}  // namespace

class TestOpenUrl : public QObject {
    Q_OBJECT

private slots:
    void init();

    void shortcutFiles_data();
    void shortcutFiles();
    void specialFiles_data();
    void specialFiles();
    void commandLine_data();
    void commandLine();
    void opener_data();
    void opener();

private:
    Outcome Run(const QStringList &arguments, const QString &path = QString());

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_bin;
};

void TestOpenUrl::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_bin = m_dir->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_bin));
    const QString opener = m_bin + QStringLiteral("/xdg-open");
    QVERIFY(WriteFile(opener,
        QStringLiteral("#!/bin/sh\n"
                       "{ printf '%s' \"$#\"; for a in \"$@\"; do printf '|%s' \"$a\"; done; printf '\\n'; } >> '%1'\n"
                       "[ -e '%2' ] && exit 4\n"
                       "exit 0\n")
            .arg(m_dir->filePath(QStringLiteral("opened.log")), m_dir->filePath(QStringLiteral("fail")))
            .toUtf8()));
    QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

Outcome TestOpenUrl::Run(const QStringList &arguments, const QString &path)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), path.isNull() ? m_bin + QStringLiteral(":/usr/bin:/bin") : path);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_dir->path());
    process.start(kProgram, arguments);
    Outcome outcome;
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        outcome.status = process.exitCode();
    }
    outcome.error = QString::fromUtf8(process.readAllStandardError());
    QFile log(m_dir->filePath(QStringLiteral("opened.log")));
    if (log.open(QIODevice::ReadOnly))
        outcome.opened = QString::fromUtf8(log.readAll());
    return outcome;
}

void TestOpenUrl::shortcutFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("opened");   // what xdg-open was given; empty: it never ran
    QTest::addColumn<QString>("refusal");  // the reason on standard error; empty: none

    // As the program writes them, and as others do.
    QTest::newRow("the program's own") << QByteArray("[InternetShortcut]\r\nURL=http://www.crossdaily.com/\r\n")
                                       << QStringLiteral("1|http://www.crossdaily.com/\n") << QString();
    QTest::newRow("LF line ends, no last one") << QByteArray("[InternetShortcut]\nURL=https://example.org/a?b=c&d#e")
                                               << QStringLiteral("1|https://example.org/a?b=c&d#e\n") << QString();
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[InternetShortcut]\r\nURL=http://example.org/\r\n")
                                     << QStringLiteral("1|http://example.org/\n") << QString();
    QTest::newRow("names in other case, blanks around")
        << QByteArray(" \t[ internetshortcut ] \r\n  url\t=  HTTPS://Example.ORG/Path  \r\n")
        << QStringLiteral("1|https://Example.ORG/Path\n") << QString();
    // No handler is registered for "HTTP"; the rest of the address may matter to the server.
    QTest::newRow("upper-case scheme") << QByteArray("[InternetShortcut]\r\nURL=HTTP://Example.org/x\r\n")
                                       << QStringLiteral("1|http://Example.org/x\n") << QString();
    QTest::newRow("mixed-case scheme") << QByteArray("[InternetShortcut]\r\nURL=hTtPs://A.B/C?D=E#F\r\n")
                                       << QStringLiteral("1|https://A.B/C?D=E#F\n") << QString();
    QTest::newRow("other sections and keys around it")
        << QByteArray("[DEFAULT]\r\nBASEURL=http://base.example/\r\nURL=http://outside.example/\r\n"
                      "[InternetShortcut]\r\nIconIndex=0\r\nURLs=http://plural.example/\r\n"
                      "URL=http://example.org/\r\nURL=http://second.example/\r\n"
                      "[{000214A0-0000-0000-C000-000000000046}]\r\nProp3=19,11\r\n")
        << QStringLiteral("1|http://example.org/\n") << QString();
    QTest::newRow("a second section of the name")
        << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n[Other]\r\nURL=http://other.example/\r\n"
                      "[InternetShortcut]\r\nURL=http://example.org/\r\n")
        << QStringLiteral("1|http://example.org/\n") << QString();
    QTest::newRow("user, port and IPv6 host") << QByteArray("[InternetShortcut]\r\nURL=http://me@[::1]:8080/x\r\n")
                                              << QStringLiteral("1|http://me@[::1]:8080/x\n") << QString();
    QTest::newRow("exactly 64 KB") << ShortcutOfSize(65536) << QStringLiteral("1|http://example.org/big\n")
                                   << QString();

    // Refused.
    QTest::newRow("file URL") << QByteArray("[InternetShortcut]\r\nURL=file:///etc/passwd\r\n") << QString()
                              << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("javascript URL") << QByteArray("[InternetShortcut]\r\nURL=javascript://http://x/%0Aalert(1)\r\n")
                                    << QString() << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("scheme that starts like http")
        << QByteArray("[InternetShortcut]\r\nURL=httpx://example.org/\r\n") << QString()
        << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("no scheme") << QByteArray("[InternetShortcut]\r\nURL=www.example.org\r\n") << QString()
                               << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("an option") << QByteArray("[InternetShortcut]\r\nURL=--manual\r\n") << QString()
                               << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("an option before http") << QByteArray("[InternetShortcut]\r\nURL=-http://example.org/\r\n")
                                           << QString() << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("the first URL counts, even refused")
        << QByteArray("[InternetShortcut]\r\nURL=file:///etc/passwd\r\nURL=http://example.org/\r\n") << QString()
        << QStringLiteral("only http and https addresses are opened");
    QTest::newRow("no host") << QByteArray("[InternetShortcut]\r\nURL=http:///etc/passwd\r\n") << QString()
                             << QStringLiteral("the address names no host");
    QTest::newRow("no slashes") << QByteArray("[InternetShortcut]\r\nURL=http:example.org\r\n") << QString()
                                << QStringLiteral("the address names no host");
    QTest::newRow("only a user and port") << QByteArray("[InternetShortcut]\r\nURL=http://me@:80/\r\n") << QString()
                                          << QStringLiteral("the address names no host");
    QTest::newRow("empty IPv6 host") << QByteArray("[InternetShortcut]\r\nURL=http://[]/\r\n") << QString()
                                     << QStringLiteral("the address names no host");
    QTest::newRow("empty") << QByteArray("[InternetShortcut]\r\nURL=\r\n") << QString()
                           << QStringLiteral("the URL= line is empty");
    // A browser reads the backslash as a slash and goes to evil.example.
    QTest::newRow("backslash before a user name")
        << QByteArray("[InternetShortcut]\r\nURL=http://evil.example\\@good.example/\r\n") << QString() << kBackslash;
    QTest::newRow("backslash in the path")
        << QByteArray("[InternetShortcut]\r\nURL=https://example.org/a\\b\r\n") << QString() << kBackslash;
    QTest::newRow("blank inside") << QByteArray("[InternetShortcut]\r\nURL=http://example.org/a b\r\n") << QString()
                                  << kRefusedAddress;
    QTest::newRow("CR inside") << QByteArray("[InternetShortcut]\r\nURL=http://example.org/\rjavascript:x\r\n")
                               << QString() << kRefusedAddress;
    QTest::newRow("escape character") << QByteArray("[InternetShortcut]\r\nURL=http://example.org/\x1b[2J\r\n")
                                      << QString() << kRefusedAddress;
    QTest::newRow("DEL") << QByteArray("[InternetShortcut]\r\nURL=http://example.org/\x7f\r\n") << QString()
                         << kRefusedAddress;
    QTest::newRow("outside ASCII") << QByteArray("[InternetShortcut]\r\nURL=http://ex\xC3\xA4mple.org/\r\n")
                                   << QString() << kRefusedAddress;
    QTest::newRow("NUL") << QByteArrayLiteral("[InternetShortcut]\r\nURL=http://example.org/\0evil\r\n") << QString()
                         << QStringLiteral("not a text file");
    QTest::newRow("binary") << QByteArrayLiteral("\x7f"
                                                 "ELF\x02\x01\x01\0\0\0URL=http://example.org/\n")
                            << QString() << QStringLiteral("not a text file");
    QTest::newRow("URL outside the section")
        << QByteArray("URL=http://example.org/\r\n[InternetShortcut]\r\n") << QString() << kNoUrl;
    QTest::newRow("URL in a later section")
        << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n[Other]\r\nURL=http://example.org/\r\n") << QString()
        << kNoUrl;
    QTest::newRow("no section") << QByteArray("URL=http://example.org/\r\n") << QString() << kNoUrl;
    QTest::newRow("section name in part")
        << QByteArray("[InternetShortcuts]\r\nURL=http://example.org/\r\n") << QString() << kNoUrl;
    QTest::newRow("empty file") << QByteArray() << QString() << kNoUrl;
    QTest::newRow("64 KB and a byte") << ShortcutOfSize(65537) << QString() << QStringLiteral("larger than 64 KB");
    QTest::newRow("a megabyte") << ShortcutOfSize(1 << 20) << QString() << QStringLiteral("larger than 64 KB");
}

void TestOpenUrl::shortcutFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, opened);
    QFETCH(QString, refusal);

    const QString file = m_dir->filePath(QStringLiteral("Site.url"));
    QVERIFY(WriteFile(file, content));
    const Outcome outcome = Run({file});
    QCOMPARE(outcome.opened, opened);
    QCOMPARE(outcome.status, refusal.isEmpty() ? 0 : 1);
    QCOMPARE(
        outcome.error, refusal.isEmpty() ? QString() : QStringLiteral("vellory-open-url: %1: %2\n").arg(file, refusal));
}

void TestOpenUrl::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("error");  // <dir> is the test folder

    QTest::newRow("link to a shortcut") << QStringLiteral("link") << QStringLiteral("1|http://example.org/\n")
                                        << QString();
    QTest::newRow("dangling link") << QStringLiteral("dangling") << QString()
                                   << QStringLiteral("vellory-open-url: <dir>/entry.url: No such file or directory\n");
    QTest::newRow("missing") << QStringLiteral("missing") << QString()
                             << QStringLiteral("vellory-open-url: <dir>/entry.url: No such file or directory\n");
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QString()
                          << QStringLiteral("vellory-open-url: <dir>/entry.url: not an ordinary file\n");
    QTest::newRow("folder") << QStringLiteral("folder") << QString()
                            << QStringLiteral("vellory-open-url: <dir>/entry.url: not an ordinary file\n");
    QTest::newRow("endless device") << QStringLiteral("device") << QString()
                                    << QStringLiteral("vellory-open-url: /dev/zero: not an ordinary file\n");
    QTest::newRow("newline in the name")
        << QStringLiteral("newline") << QString()
        << QStringLiteral("vellory-open-url: <dir>/a?b.url: no URL= line in an [InternetShortcut] section\n");
}

void TestOpenUrl::specialFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, opened);
    QFETCH(QString, error);

    QString entry = m_dir->filePath(QStringLiteral("entry.url"));
    const QString target = m_dir->filePath(QStringLiteral("target.url"));
    QVERIFY(WriteFile(target, "[InternetShortcut]\r\nURL=http://example.org/\r\n"));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, entry));
    else if (kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("gone.url")), entry));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(entry));
    else if (kind == QLatin1String("device"))
        entry = QStringLiteral("/dev/zero");
    else if (kind == QLatin1String("newline"))
        QVERIFY(WriteFile(entry = m_dir->filePath(QStringLiteral("a\nb.url")), "URL=http://example.org/\n"));

    const Outcome outcome = Run({entry});
    QCOMPARE(outcome.opened, opened);
    QCOMPARE(outcome.status, opened.isEmpty() ? 1 : 0);
    QCOMPARE(outcome.error, QString(error).replace(QStringLiteral("<dir>"), m_dir->path()));
}

void TestOpenUrl::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("none") << QStringList();
    QTest::newRow("two files") << QStringList({QStringLiteral("a.url"), QStringLiteral("b.url")});
}

void TestOpenUrl::commandLine()
{
    QFETCH(QStringList, arguments);

    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("a.url")), "[InternetShortcut]\nURL=http://a.example/\n"));
    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("b.url")), "[InternetShortcut]\nURL=http://b.example/\n"));
    const Outcome outcome = Run(arguments);
    QCOMPARE(outcome.status, 2);
    QCOMPARE(outcome.error, QStringLiteral("usage: vellory-open-url FILE.url\n"));
    QCOMPARE(outcome.opened, QString());
}

void TestOpenUrl::opener_data()
{
    QTest::addColumn<QString>("path");  // PATH; <dir> is the test folder, <bin> the stand-in's
    QTest::addColumn<bool>("failing");  // the stand-in ends with status 4
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("error");

    QTest::newRow("found in PATH") << QStringLiteral("/nonexistent:<bin>:/usr/bin") << false << 0
                                   << QStringLiteral("1|http://example.org/\n") << QString();
    QTest::newRow("its status is ours") << QStringLiteral("<bin>") << true << 4
                                        << QStringLiteral("1|http://example.org/\n") << QString();
    // An empty entry would be the current folder, where the stand-in is not to be found.
    QTest::newRow("never from the current folder")
        << QStringLiteral(":/nonexistent") << false << 1 << QString()
        << QStringLiteral("vellory-open-url: Site.url: cannot start xdg-open: No such file or directory\n");
    // Relative entries name folders below the current one: "." and "bin" both hold a stand-in.
    QTest::newRow("never from a relative entry")
        << QStringLiteral(".:./bin:bin:/nonexistent") << false << 1 << QString()
        << QStringLiteral("vellory-open-url: Site.url: cannot start xdg-open: No such file or directory\n");
}

void TestOpenUrl::opener()
{
    QFETCH(QString, path);
    QFETCH(bool, failing);
    QFETCH(int, status);
    QFETCH(QString, opened);
    QFETCH(QString, error);

    QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("Site.url")), "[InternetShortcut]\nURL=http://example.org/\n"));
    if (failing)
        QVERIFY(WriteFile(m_dir->filePath(QStringLiteral("fail")), ""));
    // The stand-in, also in the current folder.
    QVERIFY(QFile::copy(m_bin + QStringLiteral("/xdg-open"), m_dir->filePath(QStringLiteral("xdg-open"))));
    const Outcome outcome = Run({QStringLiteral("Site.url")}, QString(path).replace(QStringLiteral("<bin>"), m_bin));
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.opened, opened);
    QCOMPARE(outcome.error, error);
}

QTEST_GUILESS_MAIN(TestOpenUrl)
#include "test_open_url.moc"
