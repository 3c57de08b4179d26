#pragma once

// The program's pictures, built in as resources under the names the window tables use
// ("sites/BibleGateway", "icons/window"), decoded once and kept for the program's life.

#include <cstddef>

namespace vellory::win32 {

struct Picture {
    void *bitmap = nullptr;  // a top-down 32-bit DIB section, alpha premultiplied (HBITMAP)
    int width = 0;
    int height = 0;
};

// The picture of that name at its own size (96 dpi pixels); nullptr when there is none.
const Picture *FindPicture(const char *name);

// The same picture drawn at width x height pixels, for a screen above 96 dpi: its drawing made
// at that size where there is one (at 1.5 or 2 times its pixels), else the nearest drawing that
// holds at least as many pixels, averaged down to the size asked for, so it stays sharp; only
// when no drawing is large enough, the largest, widened. nullptr when there is no such picture.
const Picture *FindPicture(const char *name, int width, int height);

// A picture decoded from the bytes of a PNG, JPEG or BMP file; an empty one (no bitmap) when
// they are none of these. The bitmap is the caller's to delete.
Picture DecodePicture(const void *data, std::size_t bytes);

// A window icon made from the picture of that name (HICON), or nullptr; above 96 dpi from the
// smallest of its drawings at 1.5 or 2 times the pixels that is made for at least that dpi.
void *IconFromPicture(const char *name, unsigned dpi);

}  // namespace vellory::win32
