#include "Wallpapers.h"

#include "platform/DesktopPlatform.h"

#include <array>

namespace vellory {

namespace {

// clang-format off
// Down the columns: alphabetical by caption, ignoring case, but "Easter 1" above "Easter".
// Columns at 240, 2760, 5280, 7680; rows at 240, 1200, 2160, 3120, 4080, 5040.
constexpr std::array<Wallpaper, 24> kWallpapers = {{
    {"Abraham",       "Abraham",          240,  240, "backgrounds/Abraham"},
    {"Armor",         "Armor",            240, 1200, "backgrounds/Armor"},
    {"Attitude",      "Attitude",         240, 2160, "backgrounds/Attitude"},
    {"BannerOverMe",  "Banner Over Me",   240, 3120, "backgrounds/BannerOverMe"},
    {"Beginning",     "Beginning",        240, 4080, "backgrounds/Beginning"},
    {"Calvary",       "Calvary",          240, 5040, "backgrounds/Calvary"},
    {"Christian",     "Christian",       2760,  240, "backgrounds/Christian"},
    {"Daniel",        "Daniel",          2760, 1200, "backgrounds/Daniel"},
    {"Easter1",       "Easter 1",        2760, 2160, "backgrounds/Easter1"},
    {"Easter",        "Easter",          2760, 3120, "backgrounds/Easter"},
    {"Fishers",       "Fishers",         2760, 4080, "backgrounds/Fishers"},
    {"Flags",         "Flags",           2760, 5040, "backgrounds/Flags"},
    {"Freedom",       "Freedom",         5280,  240, "backgrounds/Freedom"},
    {"GotJesus",      "Got Jesus",       5280, 1200, "backgrounds/GotJesus"},
    {"Hammer",        "Hammer",          5280, 2160, "backgrounds/Hammer"},
    {"Heavens",       "Heavens",         5280, 3120, "backgrounds/Heavens"},
    {"Knowledge",     "Knowledge",       5280, 4080, "backgrounds/Knowledge"},
    {"Nativity",      "Nativity",        5280, 5040, "backgrounds/Nativity"},
    {"NOTW",          "NOTW",            7680,  240, "backgrounds/NOTW"},
    {"Restart",       "Restart",         7680, 1200, "backgrounds/Restart"},
    {"Sky",           "Sky",             7680, 2160, "backgrounds/Sky"},
    {"Stars",         "Stars",           7680, 3120, "backgrounds/Stars"},
    {"Waters",        "Waters",          7680, 4080, "backgrounds/Waters"},
    {"World",         "World",           7680, 5040, "backgrounds/World"},
}};
// clang-format on

}  // namespace

std::span<const Wallpaper> Wallpapers()
{
    return kWallpapers;
}

std::string WallpaperPath(std::string_view key)
{
    return std::string(kWallpaperFolder) + std::string(key) + ".bmp";
}

void SetWallpaper(std::string_view key)
{
    Platform().SystemParametersInfo(kSpiSetDeskWallpaper, 0, WallpaperPath(key), kSpifUpdateIniFile);
}

}  // namespace vellory
