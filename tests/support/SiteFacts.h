#pragma once

// What the tests expect of the 24 linked sites, written out once: the address each shortcut
// and start page must hold, the shortcut file's name in each folder, what the site's button
// shows in every site window, and the size of its picture. Every test that checks a site
// reads it from here, never from the program's own catalogue or windows.

#include <array>
#include <string_view>

namespace vellory::test {

enum class PictureFormat { Jpeg, Bmp32 };

struct SiteFact {
    std::string_view key;  // the catalogue key and the button's name
    std::string_view url;  // exactly, as written to shortcuts and to the start page
    // The shortcut file's name, without ".url", in the Desktop, Start Menu and Favorites folders.
    std::string_view desktopName;
    std::string_view startMenuName;
    std::string_view favoritesName;
    // In every site window, but for the one blank that the Desktop Shortcuts window puts
    // before the evangelist's name.
    std::string_view caption;
    std::string_view toolTip;
    PictureFormat pictureFormat;
    int pictureWidth;  // pixels
    int pictureHeight;
    std::string_view picture;  // its name among the program's pictures
};

// In alphabetical order of key, ignoring case, as the catalogue keeps them.
// clang-format off
inline constexpr std::array<SiteFact, 24> kSiteFacts = {{
    {"AmazingBible",            "http://www.amazingbible.org/",
        "Amazing Bible",            "Amazing Bible",            "Amazing Bible",
        "Amazing Bible",             "Amazing Bible",             PictureFormat::Jpeg,  113, 10, "sites/AmazingBible"},
    {"AnswersInGenesis",        "http://www.answersingenesis.org/",
        "Answers In Genesis",       "Answers In Genesis",       "Answers In Genesis",
        "Answers In Genesis",        "Answers In Genesis",        PictureFormat::Jpeg,  113, 15, "sites/AnswersInGenesis"},
    {"BibleGateway",            "http://www.biblegateway.com/",
        "Bible Gateway",            "Bible Gateway",            "Bible Gateway",
        "Bible Gateway",             "Bible Gateway",             PictureFormat::Jpeg,  113, 32, "sites/BibleGateway"},
    {"BibleontheWeb",           "http://www.bibleontheweb.com/",
        "Bible on the Web",         "Bible on the Web",         "Bible on the Web",
        "Bible on the Web",          "Bible on the Web",          PictureFormat::Jpeg,  113, 29, "sites/BibleontheWeb"},
    {"BlueLetterBible",         "http://www.blueletterbible.org/",
        "Blue Letter Bible",        "Blue Letter Bible",        "Blue Letter Bible",
        "Blue Letter Bible",         "Blue Letter Bible",         PictureFormat::Jpeg,  113, 27, "sites/BlueLetterBible"},
    {"ChristianAnswers",        "http://www.christiananswers.net/",
        "Christian Answers",        "Christian Answers",        "Christian Answers",
        "ChristianAnswers .net",     "Christian Answers",         PictureFormat::Jpeg,  113, 31, "sites/ChristianAnswers"},
    {"ChristianCaf\u00e9",      "http://www.christiancafe.com",
        "Christian Caf\u00e9",      "Christian Caf\u00e9",      "Christian Caf\u00e9",
        "Christian Caf\u00e9",       "Christian Caf\u00e9",       PictureFormat::Jpeg,  113, 30, "sites/ChristianCafe"},
    {"ChristianHeadlines",      "http://www.christianheadlines.com/",
        "Christian Headlines",      "Christian Headlines",      "Christian Headlines",
        "Christian Headlines",       "Christian Headlines",       PictureFormat::Jpeg,  113, 20, "sites/ChristianHeadlines"},
    {"ChristianityToday",       "http://www.christianitytoday.com/",
        "Christianity Today",       "Christianity Today",       "Christianity Today",
        "Christianity Today",        "Christianity Today",        PictureFormat::Jpeg,  113, 24, "sites/ChristianityToday"},
    {"CrossDaily",              "http://www.crossdaily.com/",
        "Cross Daily",              "Cross Daily",              "Cross Daily",
        "CrossDaily",                "Cross Daily",               PictureFormat::Jpeg,  113, 29, "sites/CrossDaily"},
    {"Crosswalk",               "http://www.crosswalk.com/",
        "Crosswalk",                "Crosswalk",                "Crosswalk",
        "Crosswalk",                 "Crosswalk",                 PictureFormat::Jpeg,  113, 29, "sites/Crosswalk"},
    {"EastonsBibleDictionary",  "http://bible.crosswalk.com/Dictionaries/EastonsBibleDictionary/",
        "Eastons Bible Dictionary", "Eastons Bible Dictionary", "Eastons Bible Dictionary",
        "Easton's Bible Dictionary", "Easton's Bible Dictionary", PictureFormat::Jpeg,  113, 14, "sites/EastonsBibleDictionary"},
    {"eHarmony",                "http://www.eharmony.com",
        "eHarmony",                 "eHarmony",                 "eHarmony",
        " eHarmony",                 " eHarmony",                 PictureFormat::Jpeg,  113, 26, "sites/eHarmony"},
    {"EvangelistSite",          "http://www.billygraham.org/",
        "Billy Graham",             "Billy Graham",             "Billy Graham",
        "Billy Graham",              "Billy Graham",              PictureFormat::Jpeg,   43, 20, "sites/EvangelistSite"},
    {"FocusOnTheFamily",        "http://www.focusonthefamily.com/",
        "Focus On The Family",      "Focus On The Family",      "Focus On The Family",
        "Focus On The Family",       "Focus On The Family",       PictureFormat::Jpeg,  113, 38, "sites/FocusOnTheFamily"},
    {"GospelPortal",            "http://www.gospelcom.net/",
        "Gospelcom.net",            "Gospelcom.net",            "Gospelcom.net",
        "Gospelcom.net",             "Gospelcom.net",             PictureFormat::Jpeg,  113, 31, "sites/GospelPortal"},
    {"HarvestOnline",           "http://www.harvest.org/",
        "Harvest Online",           "Harvest Online",           "Harvest Online",
        "Harvest Online",            "Harvest Online",            PictureFormat::Jpeg,  113, 41, "sites/HarvestOnline"},
    {"KoinoniaHouse",           "http://www.khouse.org/",
        "Koinonia House",           "Koinonia House",           "Koinonia House",
        "Koinonia House",            "Koinonia House",            PictureFormat::Jpeg,  113, 18, "sites/KoinoniaHouse"},
    {"NavesTopicalBible",       "http://bible.crosswalk.com/Concordances/NavesTopicalBible/",
        "Naves Topical Bible",      "Naves opical Bible",       "Naves Topical Bible",
        "Nave's Topical Bible",      "Nave's Topical Bible",      PictureFormat::Jpeg,  113, 15, "sites/NavesTopicalBible"},
    {"OnlineScripture",         "http://www.onlinescripture.com",
        "Online Scripture",         "Online Scripture",         "Online Scripture",
        "Online Scripture",          "Online Scripture",          PictureFormat::Jpeg,  113, 13, "sites/OnlineScripture"},
    {"PromiseKeepers",          "http://www.promisekeepers.org/",
        "Promise Keepers",          "Promise Keepers",          "Promise Keepers",
        "Promise Keepers",           "Promise Keepers",           PictureFormat::Bmp32,  63, 20, "sites/PromiseKeepers"},
    {"SermonSearch",            "http://www.sermonsearch.com/",
        "Sermon Search",            "Sermon Search",            "Sermon Search",
        "Sermon Search",             "Sermon Search",             PictureFormat::Jpeg,   94, 45, "sites/SermonSearch"},
    {"TheBibleMaster",          "http://www.biblemaster.com/",
        "The Bible Master",         "The Bible Master",         "The Bible Master",
        "The Bible Master",          "The Bible Master",          PictureFormat::Bmp32,  65, 20, "sites/TheBibleMaster"},
    {"TheBibleSource",          "http://www.thebiblesource.com/",
        "The Bible Source",         "The Bible Source",         "The Bible Source",
        "The Bible Source",          "The Bible Source",          PictureFormat::Jpeg,  113, 29, "sites/TheBibleSource"},
}};
// clang-format on

// The facts of the site with exactly this key, or nullptr.
inline const SiteFact *FindSiteFact(std::string_view key)
{
    for (const SiteFact &fact : kSiteFacts) {
        if (fact.key == key)
            return &fact;
    }
    return nullptr;
}

}  // namespace vellory::test
