#pragma once
// Frame times of a benchmark run and where they went: the percentiles of whole frames
// and each part's share of the total.

#include <ostream>
#include <vector>

namespace cid {

struct FrameSample {
    double total = 0;   // seconds from one frame's start to the next
    double logic = 0;   // World::Step without its physics and drawing: behaviours, routines
    double physics = 0; // the physics steps
    double drawing = 0; // issuing the draw commands
    double waiting = 0; // the buffer swap or finish: the driver drawing, and vsync
    // The drawing by part, each waited for (`--bench-parts`); all 0 when not measured.
    double shadows = 0, scene = 0, interface = 0;
};

class FrameStats {
public:
    void Add(const FrameSample& sample) { samples_.push_back(sample); }
    std::size_t count() const { return samples_.size(); }
    // Seconds; `p` in 0..1, nearest rank.
    double Percentile(double p) const;
    void Print(std::ostream& out) const;

private:
    std::vector<FrameSample> samples_;
};

}  // namespace cid
