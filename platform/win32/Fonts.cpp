#include "Fonts.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <map>
#include <string_view>
#include <utility>

namespace vellory::win32 {

namespace {

// The look-alike of "Comic Sans MS": Comic Neue with room around its full stop and a capital I
// whose bars hold (platform/fonts/make_look_alike.py).
constexpr wchar_t kComicLookAlike[] = L"Vellory Comic";

// Below this size a text is a caption (8.25 pt is 11 pixels at 96 dpi).
constexpr double kCaptionPoints = 10;

// The look-alikes' resource numbers in vellory.rc.
constexpr int kFirstFontResource = 200;
constexpr int kFontResources = 3;

int CALLBACK NoteFound(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0;
}

}  // namespace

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
        face = name == "Comic Sans MS" ? kComicLookAlike : L"Liberation Sans";
        if (!Installed(face))
            LoadLookAlikeFonts();
    }
    chosen.emplace(std::string(name), face);
    return face;
}

unsigned long QualityFor(const char *family, double points)
{
    // Smoothed by Wine's FreeType, the look-alike's thin strokes at caption sizes come out grey
    // (the darkest pixel of black text about 30 % grey) and its full stop a pale smudge: the
    // captions look disabled. Drawn sharp they are black, as small text on Windows is; larger
    // text and the real faces keep the system's smoothing.
    if (points < kCaptionPoints && FaceFor(family) == kComicLookAlike)
        return NONANTIALIASED_QUALITY;
    return DEFAULT_QUALITY;
}

}  // namespace vellory::win32
