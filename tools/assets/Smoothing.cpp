#include "Smoothing.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

namespace assets {
namespace {

class Dice {
public:
    explicit Dice(std::uint32_t seed)
        : m_state(seed ? seed : 0x9e3779b9u)
    {
    }
    // Uniform in [0, 1).
    float Unit()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state >> 8) / 16777216.0f;
    }

private:
    std::uint32_t m_state;
};

// Mean over a (2r+1) x (2r+1) box around each pixel, edges repeated, in two running-sum passes.
std::vector<float> BoxMean(const std::vector<float> &plane, int width, int height, int radius)
{
    std::vector<float> across(plane.size());
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        const float *in = &plane[std::size_t(y) * width];
        float *out = &across[std::size_t(y) * width];
        double sum = 0;
        for (int k = -radius; k <= radius; ++k)
            sum += in[std::clamp(k, 0, width - 1)];
        for (int x = 0; x < width; ++x) {
            out[x] = static_cast<float>(sum) * scale;
            sum += in[std::min(x + radius + 1, width - 1)] - in[std::max(x - radius, 0)];
        }
    }
    std::vector<float> mean(plane.size());
    std::vector<double> sums(width, 0.0);
    for (int k = -radius; k <= radius; ++k) {
        const float *row = &across[std::size_t(std::clamp(k, 0, height - 1)) * width];
        for (int x = 0; x < width; ++x)
            sums[x] += row[x];
    }
    for (int y = 0; y < height; ++y) {
        float *out = &mean[std::size_t(y) * width];
        const float *enter = &across[std::size_t(std::min(y + radius + 1, height - 1)) * width];
        const float *leave = &across[std::size_t(std::max(y - radius, 0)) * width];
        for (int x = 0; x < width; ++x) {
            out[x] = static_cast<float>(sums[x]) * scale;
            sums[x] += enter[x] - leave[x];
        }
    }
    return mean;
}

}  // namespace

std::uint32_t SeedFor(const QString &name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name.toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

QImage DitherSmoothAreas(const QImage &rendered, std::uint32_t seed)
{
    const QImage image = rendered.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    // Steps of a slow ramp lie tens of pixels apart at 1920 wide; the neighbourhood spans a few.
    const int radius = std::max(2, width / 60);
    // A pixel this many levels from its neighbourhood's mean is detail, not a step of a ramp.
    constexpr float kSmooth = 2.0f;

    QImage out(width, height, QImage::Format_RGB32);
    std::vector<float> planes[3];
    for (auto &plane : planes)
        plane.resize(std::size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            planes[0][i] = static_cast<float>(qRed(line[x]));
            planes[1][i] = static_cast<float>(qGreen(line[x]));
            planes[2][i] = static_cast<float>(qBlue(line[x]));
        }
    }
    std::vector<float> means[3];
    for (int c = 0; c < 3; ++c)
        means[c] = BoxMean(planes[c], width, height, radius);

    Dice dice(seed);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            // One threshold for the three channels, so the grain is in brightness, not colour.
            const float threshold = dice.Unit();
            int channel[3];
            for (int c = 0; c < 3; ++c) {
                const float value = planes[c][i];
                const float delta = means[c][i] - value;
                const float closeness = std::max(0.0f, 1.0f - std::abs(delta) / kSmooth);
                const float smoothed = value + delta * closeness * closeness;
                channel[c] = std::clamp(static_cast<int>(std::floor(smoothed + threshold)), 0, 255);
            }
            line[x] = qRgb(channel[0], channel[1], channel[2]);
        }
    }
    return out;
}

QImage ShrinkByAveraging(const QImage &source, const QRectF &box, const QSize &size)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Per output column (row): the source columns (rows) it covers and how much of each.
    struct Span {
        int first = 0;
        std::vector<double> weights;
    };
    const auto spans = [](double start, double length, int count) {
        std::vector<Span> result(count);
        const double step = length / count;
        for (int i = 0; i < count; ++i) {
            const double from = start + i * step;
            const double to = from + step;
            Span &span = result[i];
            span.first = static_cast<int>(std::floor(from));
            for (int p = span.first; p < to; ++p)
                span.weights.push_back((std::min<double>(p + 1, to) - std::max<double>(p, from)) / step);
        }
        return result;
    };
    const std::vector<Span> columns = spans(box.x(), box.width(), size.width());
    const std::vector<Span> rows = spans(box.y(), box.height(), size.height());

    QImage out(size, QImage::Format_ARGB32);
    for (int oy = 0; oy < size.height(); ++oy) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(oy));
        for (int ox = 0; ox < size.width(); ++ox) {
            double sum[4] = {0, 0, 0, 0};
            const Span &row = rows[oy];
            const Span &column = columns[ox];
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const int y = std::clamp(row.first + int(j), 0, image.height() - 1);
                const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (std::size_t i = 0; i < column.weights.size(); ++i) {
                    const int x = std::clamp(column.first + int(i), 0, image.width() - 1);
                    const double w = row.weights[j] * column.weights[i];
                    sum[0] += w * qRed(in[x]);
                    sum[1] += w * qGreen(in[x]);
                    sum[2] += w * qBlue(in[x]);
                    sum[3] += w * qAlpha(in[x]);
                }
            }
            const auto level = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
            line[ox] = qRgba(level(sum[0]), level(sum[1]), level(sum[2]), level(sum[3]));
        }
    }
    return out;
}

}  // namespace assets
