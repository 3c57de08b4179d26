#include "Pictures.h"

// The other Windows headers need its types first.
#include <windows.h>

#include <wincodec.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace vellory::win32 {

namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bgra;  // top-down rows
};

template <class T> struct Released {
    T *p = nullptr;
    ~Released()
    {
        if (p)
            p->Release();
    }
    T **operator&() { return &p; }
    T *operator->() const { return p; }
};

// JPEG, BMP and PNG alike, through the imaging component.
bool Decode(const char *name, const GUID &format, Pixels &out)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), size);
    HRSRC resource = FindResourceW(nullptr, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource)
        return false;
    auto *data = static_cast<BYTE *>(LockResource(LoadResource(nullptr, resource)));
    const DWORD bytes = SizeofResource(nullptr, resource);

    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (FAILED(CoCreateInstance(
            CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **)&factory))
        || FAILED(factory->CreateStream(&stream)) || FAILED(stream->InitializeFromMemory(data, bytes))
        || FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder))
        || FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter))
        || FAILED(
            converter->Initialize(frame.p, format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)))
        return false;
    out.width = int(width);
    out.height = int(height);
    out.bgra.resize(std::size_t(width) * height * 4);
    return SUCCEEDED(converter->CopyPixels(nullptr, width * 4, UINT(out.bgra.size()), out.bgra.data()));
}

HBITMAP Bitmap(const Pixels &pixels)
{
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap)
        std::memcpy(bits, pixels.bgra.data(), pixels.bgra.size());
    return bitmap;
}

}  // namespace

const Picture *FindPicture(const char *name)
{
    if (!name)
        return nullptr;
    static std::map<std::string, Picture> pictures;
    const auto found = pictures.find(name);
    if (found != pictures.end())
        return found->second.bitmap ? &found->second : nullptr;
    Picture &picture = pictures[name];
    Pixels pixels;
    if (Decode(name, GUID_WICPixelFormat32bppPBGRA, pixels)) {
        picture.bitmap = Bitmap(pixels);
        picture.width = pixels.width;
        picture.height = pixels.height;
    }
    return picture.bitmap ? &picture : nullptr;
}

void *IconFromPicture(const char *name)
{
    Pixels pixels;
    if (!name || !Decode(name, GUID_WICPixelFormat32bppBGRA, pixels))
        return nullptr;
    HBITMAP colour = Bitmap(pixels);
    // The alpha channel decides; the mask only has to exist.
    const std::vector<BYTE> clear(std::size_t((pixels.width + 15) / 16 * 2) * pixels.height, 0);
    HBITMAP mask = CreateBitmap(pixels.width, pixels.height, 1, 1, clear.data());
    ICONINFO info {TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

}  // namespace vellory::win32
