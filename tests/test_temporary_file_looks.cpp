// When a write looks through its folder for stale temporary files: the rule both backends
// share, driven here with a clock and a folder of our own.

#include "platform/TemporaryFileLooks.h"

#include <QTest>

#include <string>
#include <vector>

using namespace vellory;

namespace {

constexpr int kTaken = 17;

// One write: its target and time; whether the fixed name is taken when it comes; whether a
// look removes what holds the name; the time that a look reports. Then what should happen:
// how many looks and tries of the fixed name it makes, and the code it ends with.
struct Write {
    std::string target;
    long now;
    bool taken;
    bool lookFrees;
    long lookDue;
    int looks;
    int tries;
    int created;
};

}  // namespace

Q_DECLARE_METATYPE(std::vector<Write>)

class TestTemporaryFileLooks : public QObject {
    Q_OBJECT

private slots:
    void writes_data()
    {
        QTest::addColumn<std::vector<Write>>("writes");
        QTest::newRow("the first write looks") << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}};
        QTest::newRow("a write before the due time does not")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 159, false, false, 0, 0, 1, 0}};
        QTest::newRow("a write at the due time does")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 160, false, false, 220, 1, 1, 0}};
        QTest::newRow("a clock gone back looks again")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 99, false, false, 159, 1, 1, 0}};
        QTest::newRow("a taken name looks and tries again")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 120, true, true, 180, 1, 2, 0}};
        QTest::newRow("a taken name that the look keeps")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 120, true, false, 180, 1, 2, kTaken}};
        QTest::newRow("a taken name just after a look is not looked for twice")
            << std::vector<Write> {{"a", 100, true, false, 160, 1, 1, kTaken}};
        QTest::newRow("the look after a taken name sets the due time")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"a", 120, true, true, 130, 1, 2, 0},
                   {"a", 130, false, false, 190, 1, 1, 0}};
        QTest::newRow("each target has its own looks")
            << std::vector<Write> {{"a", 100, false, false, 160, 1, 1, 0}, {"b", 110, false, false, 170, 1, 1, 0},
                   {"a", 120, false, false, 0, 0, 1, 0}, {"b", 169, false, false, 0, 0, 1, 0}};
    }

    void writes()
    {
        QFETCH(std::vector<Write>, writes);
        TemporaryFileLooks<std::string, long> looks;
        for (std::size_t i = 0; i < writes.size(); ++i) {
            const Write &write = writes[i];
            bool taken = write.taken;
            int looked = 0;
            int tried = 0;
            const int created = looks.CreateFixedName(
                write.target, write.now,
                [&] {
                    ++looked;
                    if (write.lookFrees)
                        taken = false;
                    return write.lookDue;
                },
                [&] {
                    ++tried;
                    return taken ? kTaken : 0;
                },
                kTaken);
            const QByteArray where = "write " + QByteArray::number(static_cast<int>(i));
            QVERIFY2(looked == write.looks, where);
            QVERIFY2(tried == write.tries, where);
            QVERIFY2(created == write.created, where);
        }
    }
};

QTEST_GUILESS_MAIN(TestTemporaryFileLooks)
#include "test_temporary_file_looks.moc"
