#pragma once
// A line of text, whatever its font: its size is the line's height, letters take a
// fixed share of it as their em, and the baseline splits it at a fixed share. Every
// font then fills a text's rectangle as the first one did, and a change of font keeps
// every layout.

namespace cid {

struct TextMetrics {
    static constexpr float kEmPerLine = 0.859f;
    static constexpr float kAscentPerLine = 0.797f;

    float ascent = 0, descent = 0;  // above the baseline, below it (negative), pixels
    float lineHeight = 0;

    static constexpr float EmFor(float lineHeight) { return lineHeight * kEmPerLine; }
    static constexpr TextMetrics For(float lineHeight) {
        const float ascent = lineHeight * kAscentPerLine;
        return {ascent, ascent - lineHeight, lineHeight};
    }
};

}  // namespace cid
