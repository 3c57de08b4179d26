// The file formats the program's pictures are stored in: Qt writes PNG, JPEG and 24-bit bitmaps;
// the 32-bit bitmaps of the button pictures and the Windows icon file are written here by hand.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace assets {

enum class FileKind { Png, Jpeg, Bmp24, Bmp32 };

const char *SuffixOf(FileKind kind);

// The file's bytes, or empty with *error set.
QByteArray Encode(const QImage &image, FileKind kind, QString *error);

// A Windows icon file holding each image as a PNG entry (read by Windows 10 and 11 at any size).
QByteArray EncodeIcon(const std::vector<QImage> &images, QString *error);

}  // namespace assets
