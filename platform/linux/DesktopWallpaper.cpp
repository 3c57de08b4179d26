#include "platform/linux/DesktopWallpaper.h"

#include "platform/linux/AsciiText.h"
#include "platform/linux/Folders.h"
#include "platform/linux/Programs.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vellory {

namespace {

// All the desktop's tools together get this long; a click on a picture button waits for them.
constexpr std::chrono::milliseconds kTimeLimit(2000);

// The desktops whose wallpaper we know how to set, by the way they set it.
enum class Desktop { Unknown, Gnome, Cinnamon, Mate, Xfce, Plasma };

// XDG_CURRENT_DESKTOP lists names, most specific first ("ubuntu:GNOME", "Budgie:GNOME"): the
// first one we know decides. Budgie, Unity and the GNOME variants all keep their wallpaper in
// GNOME's own setting.
Desktop CurrentDesktop()
{
    // clang-format off
    static constexpr struct { std::string_view name; Desktop desktop; } kKnown[] = {
        {"GNOME",           Desktop::Gnome},
        {"GNOME-Classic",   Desktop::Gnome},
        {"GNOME-Flashback", Desktop::Gnome},
        {"Budgie",          Desktop::Gnome},
        {"Unity",           Desktop::Gnome},
        {"X-Cinnamon",      Desktop::Cinnamon},
        {"Cinnamon",        Desktop::Cinnamon},
        {"MATE",            Desktop::Mate},
        {"XFCE",            Desktop::Xfce},
        {"KDE",             Desktop::Plasma},
    };
    // clang-format on
    const char *variable = std::getenv("XDG_CURRENT_DESKTOP");
    std::string_view names = variable ? variable : "";
    while (!names.empty()) {
        const std::size_t colon = names.find(':');
        const std::string_view name = names.substr(0, colon);
        for (const auto &known : kKnown) {
            if (SameText(name, known.name))
                return known.desktop;
        }
        names = colon == std::string_view::npos ? std::string_view() : names.substr(colon + 1);
    }
    return Desktop::Unknown;
}

// "file://" and the path, every byte but the unreserved ones and "/" percent-encoded: no
// quote, backslash, blank or control character is left in it.
std::string FileUri(const std::string &path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~';
        if (unreserved || c == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

// gsettings reads the value as GVariant text, so a string goes in quoted, as 'text', with
// backslash escapes; an unquoted one would only work while it does not look like anything else.
std::string GVariantString(const std::string &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\\' || c == '\'') {
            quoted += '\\';
            quoted += c;
        } else if (IsControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// A double-quoted JavaScript string literal. It only ever receives a file URI, which has
// nothing to escape; the escapes keep it a single literal should that change.
std::string JavaScriptString(const std::string &text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"' || c == '\'' || IsControl(c)) {
            const auto byte = static_cast<unsigned char>(c);
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// At most this many of XFCE's pictures are set. xfdesktop keeps one for each monitor and
// workspace: 32 are four monitors with eight workspaces each. Each costs an xfconf-query, a
// process start and a D-Bus call, tens of milliseconds on a busy machine, so 32 of them end
// well within kTimeLimit; a listing that named hundreds would otherwise be cut off wherever
// the time ran out.
constexpr std::size_t kXfceMostPictures = 32;

// The properties of XFCE's desktop that hold a picture, one per monitor and workspace, from
// the list that xfconf-query prints: each one once, in the order of the list, the first
// kXfceMostPictures of them.
//
// The list is read as far as RunAndWait keeps it, its first 64 KB (kOutputLimit). xfdesktop
// lists about ten properties of 40 to 60 bytes for each monitor and workspace, so 64 KB hold
// the properties of over a hundred of them, many more than the pictures that are set; a
// longer list is no desktop's, and reading on would only feed us its repetitions.
std::vector<std::string> XfcePictureProperties(std::string_view listing)
{
    static constexpr std::string_view kSuffix = "/last-image";
    // A list cut off at the limit ends in part of a line, which may stop at "/last-image"
    // where the property's name goes on: only whole lines count.
    if (listing.size() >= kOutputLimit)
        listing = listing.substr(0, listing.rfind('\n') + 1);
    std::vector<std::string> properties;
    while (!listing.empty() && properties.size() < kXfceMostPictures) {
        const std::size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        const bool wellFormed = line.size() > kSuffix.size() && line.front() == '/' && line.ends_with(kSuffix);
        bool plain = true;
        for (const char c : line)
            plain = plain && !IsControl(c);
        if (wellFormed && plain && std::find(properties.begin(), properties.end(), line) == properties.end())
            properties.emplace_back(line);
    }
    return properties;
}

}  // namespace

std::string WallpaperKey(const std::string &windowsPath)
{
    static constexpr std::string_view kFolder = "C:\\share\\Vellory\\Christian\\backgrounds\\";
    static constexpr std::string_view kSuffix = ".bmp";
    const std::string_view path = windowsPath;
    if (path.size() <= kFolder.size() + kSuffix.size() || !SameText(path.substr(0, kFolder.size()), kFolder)
        || !SameText(path.substr(path.size() - kSuffix.size()), kSuffix))
        return {};
    const std::string_view key = path.substr(kFolder.size(), path.size() - kFolder.size() - kSuffix.size());
    if (key.find_first_of("\\/") != std::string_view::npos || key.find("..") != std::string_view::npos)
        return {};
    for (const char c : key) {
        if (c == '\0' || IsControl(c))
            return {};
    }
    return std::string(key);
}

std::string RunningProgramFolder()
{
    const std::string path = ReadLink("/proc/self/exe");
    // A program replaced while it runs reads "/usr/bin/vellory (deleted)": its folder is the same.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string WallpaperPicture(const std::string &programFolder, const std::string &key)
{
    // The ".." is resolved on the disk, so that a desktop is handed a plain absolute path.
    const std::string folder = programFolder + "/../share/vellory/backgrounds";
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(folder.c_str(), nullptr), &std::free);
    const std::string base = real ? std::string(real.get()) : folder;
    return (base == "/" ? base : base + "/") + key + ".jpg";
}

void ApplyWallpaper(const std::string &picture)
{
    const Desktop desktop = CurrentDesktop();
    struct stat info { };
    if (desktop == Desktop::Unknown || stat(picture.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    const std::string uri = GVariantString(FileUri(picture));
    switch (desktop) {
    case Desktop::Gnome:
        // The dark style has a picture of its own; a GNOME before 42 has no such key and says so.
        RunAndWait({"gsettings", "set", "org.gnome.desktop.background", "picture-uri", uri}, deadline);
        RunAndWait({"gsettings", "set", "org.gnome.desktop.background", "picture-uri-dark", uri}, deadline);
        break;
    case Desktop::Cinnamon:
        RunAndWait({"gsettings", "set", "org.cinnamon.desktop.background", "picture-uri", uri}, deadline);
        break;
    case Desktop::Mate:
        RunAndWait({"gsettings", "set", "org.mate.background", "picture-filename", GVariantString(picture)}, deadline);
        break;
    case Desktop::Xfce: {
        std::string listing;
        if (!RunAndWait({"xfconf-query", "-c", "xfce4-desktop", "-l"}, deadline, &listing))
            break;
        for (const std::string &property : XfcePictureProperties(listing))
            RunAndWait({"xfconf-query", "-c", "xfce4-desktop", "-p", property, "-s", picture}, deadline);
        break;
    }
    case Desktop::Plasma: {
        const std::string script = "var all = desktops(); for (var i = 0; i < all.length; ++i) { var d = all[i]; "
                                   "d.wallpaperPlugin = \"org.kde.image\"; "
                                   "d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"]; "
                                   "d.writeConfig(\"Image\", "
            + JavaScriptString(FileUri(picture)) + "); }";
        RunAndWait({"dbus-send", "--session", "--dest=org.kde.plasmashell", "--type=method_call", "/PlasmaShell",
                       "org.kde.PlasmaShell.evaluateScript", "string:" + script},
            deadline);
        break;
    }
    case Desktop::Unknown:
        break;
    }
}

}  // namespace vellory
