#include "Pictures.h"

// The other Windows headers need its types first.
#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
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

// Each target pixel is the average of the source area it covers, weighted by how much of each
// source pixel lies inside: a smooth reduction at any ratio, from premultiplied pixels.
Pixels Resample(const Pixels &source, int width, int height)
{
    // The source pixels (and their share) that each target pixel covers along one axis.
    struct Span {
        int first;
        std::vector<double> weights;
    };
    const auto spans = [](int from, int to) {
        std::vector<Span> result(static_cast<std::size_t>(to));
        const double step = double(from) / to;
        for (int i = 0; i < to; ++i) {
            const double start = i * step;
            const double end = std::min(double(from), start + step);
            Span &span = result[std::size_t(i)];
            span.first = int(start);
            for (int s = span.first; s < from && s < end; ++s)
                span.weights.push_back((std::min(end, s + 1.0) - std::max(start, double(s))) / step);
        }
        return result;
    };
    const std::vector<Span> across = spans(source.width, width);
    const std::vector<Span> down = spans(source.height, height);
    Pixels out;
    out.width = width;
    out.height = height;
    out.bgra.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double sum[4] = {0, 0, 0, 0};
            const Span &row = down[std::size_t(y)];
            const Span &column = across[std::size_t(x)];
            for (std::size_t j = 0; j < row.weights.size(); ++j)
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const BYTE *pixel
                        = &source.bgra[(std::size_t(row.first + int(j)) * source.width + column.first + int(i)) * 4];
                    const double weight = row.weights[j] * column.weights[i];
                    for (int c = 0; c < 4; ++c)
                        sum[c] += pixel[c] * weight;
                }
            BYTE *target = &out.bgra[(std::size_t(y) * width + x) * 4];
            for (int c = 0; c < 4; ++c)
                target[c] = BYTE(std::clamp(std::lround(sum[c]), 0L, 255L));
        }
    return out;
}

// The drawing at twice the pixels: "<name>@2x" among the Qt pictures, built in here as
// "<name>_2x", as a resource name cannot hold an '@'.
std::string Doubled(const char *name)
{
    return std::string(name) + "_2x";
}

}  // namespace

const Picture *FindPicture(const char *name, int width, int height)
{
    const Picture *single = FindPicture(name);
    if (!single || (single->width == width && single->height == height) || width <= 0 || height <= 0)
        return single;
    static std::map<std::tuple<std::string, int, int>, Picture> pictures;
    const auto key = std::make_tuple(std::string(name), width, height);
    const auto found = pictures.find(key);
    if (found != pictures.end())
        return found->second.bitmap ? &found->second : nullptr;
    Picture &picture = pictures[key];
    Pixels source;
    if (Decode(Doubled(name).c_str(), GUID_WICPixelFormat32bppPBGRA, source)
        || Decode(name, GUID_WICPixelFormat32bppPBGRA, source)) {
        const Pixels pixels
            = source.width == width && source.height == height ? source : Resample(source, width, height);
        picture.bitmap = Bitmap(pixels);
        picture.width = width;
        picture.height = height;
    }
    return picture.bitmap ? &picture : nullptr;
}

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

void *IconFromPicture(const char *name, unsigned dpi)
{
    Pixels pixels;
    if (!name
        || !((dpi > 96 && Decode(Doubled(name).c_str(), GUID_WICPixelFormat32bppBGRA, pixels))
            || Decode(name, GUID_WICPixelFormat32bppBGRA, pixels)))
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
