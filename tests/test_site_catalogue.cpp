// The constant list of linked sites: every site the program links to, with its exact address
// and its shortcut names, and the lookup by key that every site button relies on.

#include "sites/SiteCatalogue.h"
#include "platform/DesktopPlatform.h"
#include "support/SiteFacts.h"

#include <QTest>

#include <string>

using namespace vellory;
using namespace vellory::test;

namespace {

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

class TestSiteCatalogue : public QObject {
    Q_OBJECT

private slots:
    // The catalogue holds the 24 sites of the table, no other, in the same (alphabetical) order.
    void holdsTheTwentyFourSitesInOrder()
    {
        QStringList keys;
        for (const SiteEntry &site : SiteCatalogue())
            keys << Q(site.key);
        QStringList expected;
        for (const SiteFact &fact : kSiteFacts)
            expected << Q(fact.key);
        QCOMPARE(keys, expected);
    }

    void entries_data()
    {
        QTest::addColumn<QString>("key");
        for (const SiteFact &fact : kSiteFacts)
            QTest::newRow(std::string(fact.key).c_str()) << Q(fact.key);
    }

    // Found by its exact key, with its exact address and its name in each of the three folders.
    void entries()
    {
        QFETCH(QString, key);
        const SiteFact &fact = *FindSiteFact(key.toStdString());

        const SiteEntry &site = FindSite(std::string(fact.key));
        QCOMPARE(Q(site.key), Q(fact.key));
        QCOMPARE(Q(site.url), Q(fact.url));
        QCOMPARE(Q(site.shortcutName(ShortcutTarget::Desktop)), Q(fact.desktopName));
        QCOMPARE(Q(site.shortcutName(ShortcutTarget::StartMenu)), Q(fact.startMenuName));
        QCOMPARE(Q(site.shortcutName(ShortcutTarget::Favorites)), Q(fact.favoritesName));
    }

    void lookupIsByExactKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("other case") << "biblegateway";
        QTest::newRow("without the accent") << "ChristianCafe";
        QTest::newRow("trailing blank") << "Crosswalk ";
        QTest::newRow("empty") << "";
    }

    void lookupIsByExactKey()
    {
        QFETCH(QString, key);
        QVERIFY_THROWS_EXCEPTION(AppFailure, FindSite(key.toStdString()));
    }
};

QTEST_APPLESS_MAIN(TestSiteCatalogue)
#include "test_site_catalogue.moc"
