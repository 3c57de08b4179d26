#include "InternetShortcut.h"

#include "platform/DesktopPlatform.h"

#include <vector>

namespace vellory {

namespace {

// Keeps the hourglass up for as long as a write runs, and takes it down however it ends.
class BusyPointer {
public:
    explicit BusyPointer(DesktopPlatform &platform)
        : m_platform(platform)
    {
        m_platform.SetBusyCursor(true);
    }
    ~BusyPointer() { m_platform.SetBusyCursor(false); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;

private:
    DesktopPlatform &m_platform;
};

}  // namespace

const char *SpecialFolderName(ShortcutTarget target)
{
    switch (target) {
    case ShortcutTarget::Desktop:
        return "Desktop";
    case ShortcutTarget::StartMenu:
        return "StartMenu";
    case ShortcutTarget::Favorites:
        return "Favorites";
    }
    return "";
}

std::string TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

void WriteInternetShortcut(ShortcutTarget target, const std::string &shortcutName, const std::string &url)
{
    DesktopPlatform &platform = Platform();
    BusyPointer busy(platform);

    // The folder is used as the shell gives it: not tested, trimmed or normalised.
    const std::string folderPath = platform.SpecialFolderPath(SpecialFolderName(target));

    // The separator always goes in, even after a folder that already ends with one.
    const std::string name = TrimBlanks(shortcutName);
    std::string path;
    path.reserve(folderPath.size() + name.size() + 5);
    path.append(folderPath).append("\\").append(name).append(".url");
    // Made in place: a list of the two lines would be copied into the vector once more.
    std::vector<std::string> lines;
    lines.reserve(2);
    lines.emplace_back("[InternetShortcut]");
    lines.emplace_back("URL=").append(TrimBlanks(url));
    platform.WriteTextFile(path, lines);
}

}  // namespace vellory
