#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/DesktopWallpaper.h"
#include "platform/linux/Folders.h"
#include "platform/linux/MenuEntry.h"
#include "platform/linux/Programs.h"
#include "platform/linux/XdgFolders.h"

#include <cerrno>
#include <sys/stat.h>

namespace vellory {

std::string NativePath(const std::string &windowsPath)
{
    std::string path = windowsPath;
    for (char &c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

LinuxPlatform::LinuxPlatform(UserInterfaceServices &ui)
    : LinuxPlatform(ui, std::string())
{
}

LinuxPlatform::LinuxPlatform(UserInterfaceServices &ui, std::string registryPath, std::string programFolder)
    : m_ui(ui)
    , m_registryPath(std::move(registryPath))
    , m_programFolder(std::move(programFolder))
{
}

RegistryStore *LinuxPlatform::Registry()
{
    if (!m_registry) {
        if (m_registryPath.empty()) {
            try {
                m_registryPath = RegistryStore::DefaultPath();
            } catch (const AppFailure &) {
                // No home folder: asked again next time, in case one has appeared.
                return nullptr;
            }
        }
        m_registry.emplace(m_registryPath);
    }
    return &*m_registry;
}

void LinuxPlatform::ShowMessageBox(const std::string &text)
{
    m_ui.ShowMessageBox(ApplicationTitle(), text);
}

void LinuxPlatform::SetBusyCursor(bool on)
{
    m_ui.SetBusyCursor(on);
}

bool LinuxPlatform::FileExists(const std::string &path)
{
    struct stat info { };
    return stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void LinuxPlatform::RunProgram(const std::string &commandLine)
{
    std::vector<std::string> arguments = SplitCommandLine(commandLine);
    if (arguments.empty() || arguments.front().empty())
        throw AppFailure(ENOENT, "Cannot start a program: the command line names none");
    arguments.front() = NativePath(arguments.front());
    if (const int error = SpawnDetached(arguments))
        ThrowErrno(error, "Cannot start " + arguments.front());
}

void LinuxPlatform::RunProgramFile(const std::string &path)
{
    std::string program = NativePath(path);
    if (program.empty())
        throw AppFailure(ENOENT, "Cannot start a program: no file is named");
    // A bare name means the file in the current folder, never one found in PATH.
    if (program.find('/') == std::string::npos)
        program = "./" + program;
    if (const int error = SpawnDetached({program}))
        ThrowErrno(error, "Cannot start " + program);
}

void LinuxPlatform::OpenDocument(const std::string & /*verb*/, const std::string &url)
{
    // The desktop's own opener picks the program; "Open" is the only verb it knows.
    SpawnDetached({"xdg-open", url});
}

std::string LinuxPlatform::SpecialFolderPath(const std::string &name)
{
    std::string folder;
    if (name == "Desktop") {
        const std::string home = WithoutTrailingSlashes(HomeFolder());
        folder = DesktopFromUserDirs(home);
        if (folder.empty())
            folder = JoinPath(home, "Desktop");
    } else if (name == "StartMenu") {
        folder = JoinPath(XdgBaseFolder("XDG_DATA_HOME", ".local/share"), "applications");
    } else if (name == "Favorites") {
        folder = JoinPath(HomeFolder(), "Favorites");
    } else {
        throw AppFailure(kErrorInvalidParameter, "Unknown special folder: " + name);
    }
    // Callers write into these folders straight away, as they may on Windows, where the
    // shell makes sure its special folders exist.
    MakeFolders(folder);
    return folder;
}

void LinuxPlatform::WriteTextFile(const std::string &path, const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string content;
    content.reserve(size);
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    m_replacement.Replace(NativePath(path), content);
}

void LinuxPlatform::AddToApplicationMenu(const std::string &key, const std::string &name, const std::string &url)
{
    const std::string file = MenuEntryFileName(key);
    const std::string text = MenuEntryText(name, url);
    if (file.empty() || text.empty())
        throw AppFailure(kErrorInvalidParameter, "Cannot put " + key + " into the application menu");
    m_replacement.Replace(JoinPath(NativePath(SpecialFolderPath("StartMenu")), file), text);
}

long LinuxPlatform::RegOpenKeyEx(
    RegKey root, const std::string &subKey, std::uint32_t /*options*/, std::uint32_t access, RegKey *result)
{
    RegistryStore *store = Registry();
    return store ? store->OpenKey(root, subKey, access, result) : kErrorRegistryIo;
}

long LinuxPlatform::RegQueryValueEx(
    RegKey key, const std::string &valueName, std::uint32_t *type, std::uint8_t *data, std::uint32_t *byteCount)
{
    RegistryStore *store = Registry();
    return store ? store->QueryValue(key, valueName, type, data, byteCount) : kErrorRegistryIo;
}

long LinuxPlatform::RegCreateKey(RegKey root, const std::string &subKey, RegKey *result)
{
    RegistryStore *store = Registry();
    return store ? store->CreateKey(root, subKey, result) : kErrorRegistryIo;
}

long LinuxPlatform::RegSetValueEx(
    RegKey key, const std::string &valueName, std::uint32_t type, const std::uint8_t *data, std::uint32_t byteCount)
{
    RegistryStore *store = Registry();
    return store ? store->SetValue(key, valueName, type, data, byteCount) : kErrorRegistryIo;
}

long LinuxPlatform::RegCloseKey(RegKey key)
{
    // Without a store no key was ever handed out.
    RegistryStore *store = Registry();
    return store ? store->CloseKey(key) : kErrorInvalidHandle;
}

bool LinuxPlatform::SystemParametersInfo(
    std::uint32_t action, std::uint32_t /*uiParam*/, const std::string &pvParam, std::uint32_t /*winIni*/)
{
    if (action != kSpiSetDeskWallpaper)
        return false;
    // Recorded where Windows keeps it, and so where the program's own registry calls find it.
    RegistryStore *store = Registry();
    RegKey key = 0;
    bool stored = false;
    if (store && store->CreateKey(HKEY_CURRENT_USER_ROOT, "Control Panel\\Desktop", &key) == kErrorSuccess) {
        stored = store->SetValue(key, "Wallpaper", kRegSz, reinterpret_cast<const std::uint8_t *>(pvParam.data()),
                     static_cast<std::uint32_t>(pvParam.size()))
            == kErrorSuccess;
        store->CloseKey(key);
    }
    // The desktop shows one of our own pictures, whatever became of the record; any other path
    // names a file that does not exist here.
    const std::string wallpaper = WallpaperKey(pvParam);
    if (!wallpaper.empty()) {
        const std::string folder = m_programFolder.empty() ? RunningProgramFolder() : m_programFolder;
        if (!folder.empty())
            ApplyWallpaper(WallpaperPicture(folder, wallpaper));
    }
    return stored;
}

std::unique_ptr<DesktopPlatform> CreateSystemPlatform(UserInterfaceServices &ui)
{
    return std::make_unique<LinuxPlatform>(ui);
}

}  // namespace vellory
