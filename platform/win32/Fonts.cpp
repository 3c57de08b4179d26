#include "Fonts.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <map>
#include <string_view>
#include <utility>

namespace vellory::win32 {

namespace {

// The look-alikes' resource numbers in vellory.rc.
constexpr int kFirstFontResource = 200;
constexpr int kFontResources = 3;

int CALLBACK NoteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

bool Installed(const std::wstring &face)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

}  // namespace

void LoadLookAlikeFonts()
{
    static bool loaded = false;
    if (std::exchange(loaded, true))
        return;
    for (int id = kFirstFontResource; id < kFirstFontResource + kFontResources; ++id) {
        HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        if (!resource)
            continue;
        HGLOBAL loaded = LoadResource(nullptr, resource);
        DWORD fonts = 0;
        // The fonts stay loaded for the program's life; Windows frees them when it ends.
        AddFontMemResourceEx(LockResource(loaded), SizeofResource(nullptr, resource), nullptr, &fonts);
    }
}

std::wstring FaceFor(const char *family)
{
    static std::map<std::string, std::wstring, std::less<>> chosen;
    const std::string_view name = family ? family : "MS Sans Serif";
    if (const auto found = chosen.find(name); found != chosen.end())
        return found->second;
    std::wstring face = Wide(name);
    // The look-alikes are private to the process, so they never show up as installed. They are
    // loaded only when a face is missing and so is its look-alike: the three fonts cost the
    // start-up time and memory for nothing where the faces are there.
    if (!Installed(face)) {
        face = name == "Comic Sans MS" ? L"Comic Neue" : L"Liberation Sans";
        if (!Installed(face))
            LoadLookAlikeFonts();
    }
    chosen.emplace(std::string(name), face);
    return face;
}

}  // namespace vellory::win32
