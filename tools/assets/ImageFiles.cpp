#include "ImageFiles.h"

#include <QBuffer>

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>

namespace assets {
namespace {

void AppendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// Qt only writes 24-bit bitmaps, but the site list and the wallpaper chooser expect 32-bit ones:
// a plain BITMAPFILEHEADER + BITMAPINFOHEADER, uncompressed, bottom-up rows of B,G,R,X with X
// always 255 so that no reader mistakes them for transparent.
QByteArray EncodeBmp32(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const quint32 width = static_cast<quint32>(image.width());
    const quint32 height = static_cast<quint32>(image.height());
    const quint32 pixelBytes = width * height * 4;
    const quint32 headerBytes = 14 + 40;

    QByteArray out;
    out.reserve(static_cast<int>(headerBytes + pixelBytes));
    out.append("BM", 2);
    AppendLe(out, headerBytes + pixelBytes, 4);  // bfSize
    AppendLe(out, 0, 4);                         // bfReserved1, bfReserved2
    AppendLe(out, headerBytes, 4);               // bfOffBits
    AppendLe(out, 40, 4);                        // biSize
    AppendLe(out, width, 4);                     // biWidth
    AppendLe(out, height, 4);                    // biHeight: positive, rows stored bottom-up
    AppendLe(out, 1, 2);                         // biPlanes
    AppendLe(out, 32, 2);                        // biBitCount
    AppendLe(out, 0, 4);                         // biCompression: BI_RGB
    AppendLe(out, pixelBytes, 4);                // biSizeImage
    AppendLe(out, 2835, 4);                      // biXPelsPerMeter (72 dpi)
    AppendLe(out, 2835, 4);                      // biYPelsPerMeter
    AppendLe(out, 0, 4);                         // biClrUsed
    AppendLe(out, 0, 4);                         // biClrImportant
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(0xff));
        }
    }
    return out;
}

// Qt's writer subsamples colour by two both ways, which smears red lettering a few pixels high
// into its ground: these are written with every channel at full resolution, at quality 95.
QByteArray EncodeJpeg(const QImage &source, QString *error)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    struct Failure {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    } failure;
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit
        = [](j_common_ptr common) { std::longjmp(reinterpret_cast<Failure *>(common->err)->jump, 1); };
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(failure.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        *error = QStringLiteral("libjpeg could not encode the picture");
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

quint16 BmpBitCount(const QByteArray &bytes)
{
    if (bytes.size() < 30 || !bytes.startsWith("BM"))
        return 0;
    return static_cast<quint16>(
        static_cast<unsigned char>(bytes.at(28)) | (static_cast<unsigned char>(bytes.at(29)) << 8));
}

}  // namespace

const char *SuffixOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Png:
        return "png";
    case FileKind::Jpeg:
        return "jpg";
    case FileKind::Bmp24:
    case FileKind::Bmp32:
        return "bmp";
    }
    return "bin";
}

QByteArray Encode(const QImage &image, FileKind kind, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    switch (kind) {
    case FileKind::Png:
        written = image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
        break;
    case FileKind::Jpeg:
        buffer.close();
        return EncodeJpeg(image, error);
    case FileKind::Bmp24:
        // An opaque 32-bit image is stored by Qt's writer as 24 bits per pixel; checked below.
        written = image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
        if (written && BmpBitCount(bytes) != 24) {
            *error = QStringLiteral("Qt did not write a 24-bit bitmap");
            return {};
        }
        break;
    case FileKind::Bmp32:
        buffer.close();
        return EncodeBmp32(image);
    }
    if (!written) {
        *error = QStringLiteral("Qt could not encode the picture");
        return {};
    }
    return bytes;
}

QByteArray EncodeIcon(const std::vector<QImage> &images, QString *error)
{
    std::vector<QByteArray> entries;
    for (const QImage &image : images) {
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256) {
            *error = QStringLiteral("an icon image must be square, 1 to 256 pixels");
            return {};
        }
        entries.push_back(Encode(image, FileKind::Png, error));
        if (entries.back().isEmpty())
            return {};
    }
    QByteArray out;
    AppendLe(out, 0, 2);  // reserved
    AppendLe(out, 1, 2);  // type: icon
    AppendLe(out, static_cast<quint32>(images.size()), 2);
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        out.append(static_cast<char>(side == 256 ? 0 : side));  // 0 stands for 256
        out.append(static_cast<char>(side == 256 ? 0 : side));
        AppendLe(out, 0, 1);   // no palette
        AppendLe(out, 0, 1);   // reserved
        AppendLe(out, 1, 2);   // planes
        AppendLe(out, 32, 2);  // bits per pixel
        AppendLe(out, static_cast<quint32>(entries[i].size()), 4);
        AppendLe(out, offset, 4);
        offset += static_cast<quint32>(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

}  // namespace assets
