#pragma once

// Figures of one measure: both sides' medians and minimums, and the median of the per-pair
// ratios (program / peer) with a distribution-free 95 % interval from order statistics.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double Minimum(const std::vector<double> &values)
{
    return *std::min_element(values.begin(), values.end());
}

struct Interval {
    double low;
    double high;
};

// The interval for the median between the order statistics of ranks
// floor((n - 1.96 sqrt n) / 2) and ceil((n + 1.96 sqrt n) / 2) + 1 (1-based): the normal
// approximation of the binomial(n, 1/2) count of values below the median. No assumption
// about the distribution of the ratios; needs 30 values or so to be meaningful.
inline Interval MedianInterval(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    const double spread = 1.96 * std::sqrt(n);
    long low = static_cast<long>(std::floor((n - spread) / 2));
    long high = static_cast<long>(std::ceil((n + spread) / 2)) + 1;
    low = std::clamp(low, 1L, static_cast<long>(n));
    high = std::clamp(high, 1L, static_cast<long>(n));
    return {values[static_cast<std::size_t>(low - 1)], values[static_cast<std::size_t>(high - 1)]};
}

// One row of the table: measure, unit, program median and minimum, peer, its median and
// minimum, ratio of the medians of pairs with its interval, number of pairs.
inline void PrintRow(const std::string &measure, const std::string &unit, const std::vector<double> &program,
    const std::string &peer, const std::vector<double> &peerValues)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size() && i < peerValues.size(); ++i)
        ratios.push_back(program[i] / peerValues[i]);
    const Interval interval = MedianInterval(ratios);
    std::printf("%-40s %-4s %10.2f %10.2f  %-24s %10.2f %10.2f %8.3f [%.3g, %.3g] %5zu\n", measure.c_str(),
        unit.c_str(), Median(program), Minimum(program), peer.c_str(), Median(peerValues), Minimum(peerValues),
        Median(ratios), interval.low, interval.high, ratios.size());
    std::fflush(stdout);
}

}  // namespace bench
