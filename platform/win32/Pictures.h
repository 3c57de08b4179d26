#pragma once

// The program's pictures, built in as resources under the names the window tables use
// ("sites/BibleGateway", "icons/window"), decoded once and kept for the program's life.

namespace vellory::win32 {

struct Picture {
    void *bitmap = nullptr;  // a top-down 32-bit DIB section, alpha premultiplied (HBITMAP)
    int width = 0;
    int height = 0;
};

// The picture of that name; nullptr when there is none.
const Picture *FindPicture(const char *name);

// A window icon made from the picture of that name (HICON), or nullptr.
void *IconFromPicture(const char *name);

}  // namespace vellory::win32
