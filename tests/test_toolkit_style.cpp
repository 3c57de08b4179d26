// The program keeps its one look whatever style the desktop or the user asks the toolkit for.
// Each case starts this executable again with the environment of the case, as the style is
// chosen while the toolkit starts.

#include "platform/qt/VelloryApplication.h"

#include <QProcess>
#include <QStyle>
#include <QTest>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kReportFlag[] = "--report-style";

}  // namespace

class TestToolkitStyle : public QObject {
    Q_OBJECT

private slots:
    void styleIsFusionWhateverTheUserAsksFor_data()
    {
        QTest::addColumn<QString>("override");
        QTest::newRow("no style named") << QString();
        QTest::newRow("another built-in style") << "Windows";
        QTest::newRow("a style that does not exist") << "NoSuchStyle";
    }

    void styleIsFusionWhateverTheUserAsksFor()
    {
        QFETCH(QString, override);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (override.isEmpty())
            environment.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
        else
            environment.insert(QStringLiteral("QT_STYLE_OVERRIDE"), override);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kReportFlag)});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(child.readAllStandardOutput()).trimmed(), QStringLiteral("fusion"));
    }
};

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], kReportFlag) == 0) {
        int count = 1;
        vellory::qt::VelloryApplication app(count, argv);
        std::printf("%s\n", qPrintable(app.style()->name()));
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vellory::qt::VelloryApplication app(argc, argv);
    TestToolkitStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_toolkit_style.moc"
