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

    FrameSample& operator+=(const FrameSample& o) {
        total += o.total;
        logic += o.logic;
        physics += o.physics;
        drawing += o.drawing;
        waiting += o.waiting;
        return *this;
    }
};

// Where one frame's drawing went, each part finished by the driver before the next.
struct DrawSplit {
    double shadows = 0;    // the sun's shadow map
    double pictures = 0;   // the cameras drawing into pictures (the minimap)
    double scene = 0;      // the screen's cameras
    double interface = 0;  // the interface's layout and overlay

    DrawSplit& operator+=(const DrawSplit& o) {
        shadows += o.shadows;
        pictures += o.pictures;
        scene += o.scene;
        interface += o.interface;
        return *this;
    }
};

class FrameStats {
public:
    void Add(const FrameSample& sample) { samples_.push_back(sample); }
    // Split frames are timed apart: waiting for the driver between parts slows them.
    void AddSplit(const DrawSplit& split) { splits_.push_back(split); }
    std::size_t count() const { return samples_.size(); }
    // Seconds; `p` in 0..1, nearest rank.
    double Percentile(double p) const;
    void Print(std::ostream& out) const;

private:
    std::vector<FrameSample> samples_;
    std::vector<DrawSplit> splits_;
};

}  // namespace cid
