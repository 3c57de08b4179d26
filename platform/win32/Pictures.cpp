#include "Pictures.h"

#include "platform/windows/Com.h"

// The other Windows headers need its types first.
#include <windows.h>

#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

std::uint32_t Little(const BYTE *at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | at[i];
    return value;
}

// A plain 24-bit BMP (the window icon is one) is read here. The imaging component would first
// cost a COM class lookup, three more DLLs and a search through its decoders, all before the
// first window can show. Anything else in a BMP goes to the imaging component.
bool DecodePlainBmp(const BYTE *data, DWORD bytes, Pixels &out)
{
    constexpr DWORD kFileHeader = 14;
    constexpr DWORD kInfoHeader = 40;
    if (bytes < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M')
        return false;
    const BYTE *info = data + kFileHeader;
    const std::uint32_t offset = Little(data + 10, 4);
    const auto width = std::int32_t(Little(info + 4, 4));
    const auto height = std::int32_t(Little(info + 8, 4));
    if (Little(info, 4) != kInfoHeader || Little(info + 12, 2) != 1 || Little(info + 14, 2) != 24
        || Little(info + 16, 4) != BI_RGB || width <= 0 || height == 0 || height == INT32_MIN)
        return false;
    const std::size_t rows = std::size_t(height < 0 ? -std::int64_t(height) : height);
    const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
    if (offset > bytes || (bytes - offset) / stride < rows)
        return false;
    out.width = width;
    out.height = int(rows);
    out.bgra.resize(std::size_t(width) * rows * 4);
    for (std::size_t row = 0; row < rows; ++row) {
        // A positive height stores the rows bottom-up.
        const BYTE *from = data + offset + stride * (height > 0 ? rows - 1 - row : row);
        BYTE *to = out.bgra.data() + std::size_t(width) * 4 * row;
        for (std::int32_t x = 0; x < width; ++x, from += 3, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    }
    return true;
}

// One imaging factory for the program's life, made when the first picture needs it.
IWICImagingFactory *Factory()
{
    static IWICImagingFactory *factory = [] {
        // The thread's COM starts here, with the first picture that needs it.
        com::StartForThread();
        IWICImagingFactory *made = nullptr;
        if (FAILED(com::CreateInstance(
                CLSID_WICImagingFactory, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, (void **)&made)))
            return static_cast<IWICImagingFactory *>(nullptr);
        return made;
    }();
    return factory;
}

// The decoder for the kind the first bytes name, which spares the imaging component trying
// every decoder it knows on them; any other kind is left to that search.
HRESULT DecoderFor(
    IWICImagingFactory *factory, IWICStream *stream, const BYTE *data, DWORD bytes, IWICBitmapDecoder **decoder)
{
    const GUID *container = nullptr;
    if (bytes >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0)
        container = &GUID_ContainerFormatPng;
    else if (bytes >= 3 && std::memcmp(data, "\xFF\xD8\xFF", 3) == 0)
        container = &GUID_ContainerFormatJpeg;
    else if (bytes >= 2 && std::memcmp(data, "BM", 2) == 0)
        container = &GUID_ContainerFormatBmp;
    if (container && SUCCEEDED(factory->CreateDecoder(*container, nullptr, decoder))) {
        const HRESULT read = (*decoder)->Initialize(stream, WICDecodeMetadataCacheOnDemand);
        if (SUCCEEDED(read))
            return read;
        (*decoder)->Release();
        *decoder = nullptr;
        LARGE_INTEGER start {};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
    }
    return factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, decoder);
}

// JPEG, BMP and PNG alike: plain BMPs here, the rest through the imaging component.
bool Decode(const BYTE *data, DWORD bytes, const GUID &format, Pixels &out)
{
    // Opaque pixels read the same premultiplied or not.
    if (DecodePlainBmp(data, bytes, out))
        return true;

    IWICImagingFactory *factory = Factory();
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    UINT width = 0, height = 0;
    if (!factory || FAILED(factory->CreateStream(&stream))
        || FAILED(stream->InitializeFromMemory(const_cast<BYTE *>(data), bytes))
        || FAILED(DecoderFor(factory, stream.p, data, bytes, &decoder)) || FAILED(decoder->GetFrame(0, &frame))
        || FAILED(factory->CreateFormatConverter(&converter))
        || FAILED(
            converter->Initialize(frame.p, format, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom))
        || FAILED(converter->GetSize(&width, &height)))
        return false;
    out.width = int(width);
    out.height = int(height);
    out.bgra.resize(std::size_t(width) * height * 4);
    return SUCCEEDED(converter->CopyPixels(nullptr, width * 4, UINT(out.bgra.size()), out.bgra.data()));
}

// The picture built into the program under that name.
bool Decode(const char *name, const GUID &format, Pixels &out)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring wide(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), size);
    HRSRC resource = FindResourceW(nullptr, wide.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!resource)
        return false;
    const auto *data = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, resource)));
    return Decode(data, SizeofResource(nullptr, resource), format, out);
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

// The drawings of a picture, by how many times its own pixels each holds: "<name>@1.5x" and
// "<name>@2x" among the Qt pictures are built in here as "<name>_1_5x" and "<name>_2x", as a
// resource name cannot hold an '@'. Every picture has its own; the others may be missing.
struct Drawing {
    double scale;
    const char *suffix;
};
constexpr Drawing kDrawings[] = {{1.0, ""}, {1.5, "_1_5x"}, {2.0, "_2x"}};

// The first drawing there is, in this order: the smallest of those that hold as many pixels as
// asked for (so nothing has to be blown up), then those below, the largest first. A drawing
// covers what is asked for when covers(its scale) says so.
template <class Covers> bool DecodeNearest(const char *name, const GUID &format, Covers covers, Pixels &out)
{
    std::vector<const Drawing *> order;
    for (const Drawing &drawing : kDrawings)
        if (covers(drawing.scale))
            order.push_back(&drawing);
    for (auto it = std::rbegin(kDrawings); it != std::rend(kDrawings); ++it)
        if (!covers(it->scale))
            order.push_back(&*it);
    for (const Drawing *drawing : order)
        if (Decode((std::string(name) + drawing->suffix).c_str(), format, out))
            return true;
    return false;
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
    // A drawing made at that size is shown as it is; otherwise the nearest is resampled.
    const auto covers = [&](double scale) {
        return std::lround(scale * single->width) >= width && std::lround(scale * single->height) >= height;
    };
    Pixels source;
    if (DecodeNearest(name, GUID_WICPixelFormat32bppPBGRA, covers, source)) {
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

Picture DecodePicture(const void *data, std::size_t bytes)
{
    Picture picture;
    Pixels pixels;
    if (bytes <= MAXDWORD
        && Decode(static_cast<const BYTE *>(data), DWORD(bytes), GUID_WICPixelFormat32bppPBGRA, pixels)) {
        picture.bitmap = Bitmap(pixels);
        picture.width = pixels.width;
        picture.height = pixels.height;
    }
    return picture;
}

void *IconFromPicture(const char *name, unsigned dpi)
{
    Pixels pixels;
    const auto covers = [&](double scale) { return scale * 96 >= dpi; };
    if (!name || !DecodeNearest(name, GUID_WICPixelFormat32bppBGRA, covers, pixels))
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
