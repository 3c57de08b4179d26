// What happens to a rendered picture's pixels after librsvg: the dither that keeps smooth ramps
// free of bands, and the shrinking by averaging that cuts thumbnails out of a wallpaper.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>

namespace assets {

// librsvg renders gradients at 8 bits per channel without dither, so a slow ramp across a
// wallpaper shows as visible steps one level apart. Where the picture is smooth (a pixel lies
// within a level or two of its neighbourhood's mean) the pixel takes that mean, which has the
// fractions the steps lost, and is rounded up or down at random in proportion to its fraction.
// Edges and texture stronger than that keep their pixels; flat areas stay exactly flat. The dice
// are seeded, so the same drawing always gives the same bytes.
QImage DitherSmoothAreas(const QImage &rendered, std::uint32_t seed);

// The area `box` (in pixels of `image`, fractions allowed) shrunk to `size` by averaging every
// pixel it covers, weighted by how much of it lies in each output pixel. Samples outside the
// image repeat its nearest edge.
QImage ShrinkByAveraging(const QImage &image, const QRectF &box, const QSize &size);

// FNV-1a of a picture's name: one seed per picture, so changing one never reshuffles another.
std::uint32_t SeedFor(const QString &name);

}  // namespace assets
