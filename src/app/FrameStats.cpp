/*
 * Turns the samples of a benchmark into a printed report. Whole frames give the percentiles, the
 * frame rates and each part's share of the time, while split frames are kept in a list of their
 * own and only averaged at the end.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace cid {
namespace {

// The sum relies on the fields of T starting at zero by their own initialisers, as both structs
// here do; a plain double would start undefined.
template <typename T>
T Sum(const std::vector<T>& items) {
    T sum;
    for (const T& item : items) sum += item;
    return sum;
}

}  // namespace

double FrameStats::Percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> totals;
    totals.reserve(samples_.size());
    for (const FrameSample& s : samples_) totals.push_back(s.total);
    std::sort(totals.begin(), totals.end());
    // For 10 samples, 0.95 gives ceil(9.5) = rank 10, the slowest, and 0.5 gives rank 5. Rank 0,
    // from p = 0, is raised to 1.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(p, 0.0, 1.0) * static_cast<double>(totals.size())));
    return totals[std::clamp<std::size_t>(rank, 1, totals.size()) - 1];
}

void FrameStats::Print(std::ostream& out) const {
    if (samples_.empty()) {
        out << "No frames measured.\n";
        return;
    }
    const FrameSample sum = Sum(samples_);
    const double ms = 1000;
    const double median = Percentile(0.5);
    out << fmt::format(
        "Frame time: median {:.2f} ms, 95th percentile {:.2f} ms, 99th percentile {:.2f} ms, slowest {:.2f} ms\n",
        median * ms, Percentile(0.95) * ms, Percentile(0.99) * ms, Percentile(1.0) * ms);
    // The average is frames over total time: frames of 10 ms and 30 ms give 50, while their median
    // of 10 ms gives 100.
    out << fmt::format("Frames per second: {:.0f} on average, {:.0f} at the median\n",
                       static_cast<double>(samples_.size()) / sum.total, median > 0 ? 1 / median : 0.0);
    const auto share = [&](double part) { return sum.total > 0 ? 100 * part / sum.total : 0.0; };
    // What no part accounts for, such as window events; rounding can take it just below zero,
    // hence the max when printed.
    const double other = sum.total - sum.logic - sum.physics - sum.drawing - sum.waiting;
    out << fmt::format("Share of frame time: game logic {:.1f}%, physics {:.1f}%, drawing {:.1f}%, waiting for the "
                       "buffer swap {:.1f}%, window events and the rest {:.1f}%\n",
                       share(sum.logic), share(sum.physics), share(sum.drawing), share(sum.waiting),
                       share(std::max(other, 0.0)));
    if (splits_.empty()) return;
    const DrawSplit split = Sum(splits_);
    const double n = static_cast<double>(splits_.size());
    out << fmt::format("Drawing split over {} other frames, the driver finishing each part before the next: shadow "
                       "pass {:.2f} ms, pictures (the minimap) {:.2f} ms, scene {:.2f} ms, interface {:.2f} ms a frame\n",
                       splits_.size(), split.shadows / n * ms, split.pictures / n * ms, split.scene / n * ms, split.interface / n * ms);
}

}  // namespace cid
