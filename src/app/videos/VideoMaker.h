#pragma once
// Makes an educational video from its script (VideoScript, a scene of content/videos/):
// each slide's narration is spoken by espeak-ng's Brazilian voice, the slides are drawn
// by the game's renderer offscreen with their titles, pictures and subtitles, and
// ffmpeg encodes pictures and voice into a WebM file (VP8 and Vorbis). The file is
// written whole or not at all.

#include <filesystem>
#include <iosfwd>
#include <string>

namespace cid {

struct VideoMakeOptions {
    std::filesystem::path script;
    std::filesystem::path out;
    std::filesystem::path contentDir;  // the game's templates and models
    int width = 1280, height = 720;
    int fps = 30;
    std::string voice = "pt-br";
    int wordsPerMinute = 150;
};

class VideoMaker {
public:
    static constexpr double kLead = 0.6;  // seconds of a slide before its narration starts

    // 0 when the file was made; otherwise 1 (or the no-graphics code) with the reason on `err`.
    static int Make(const VideoMakeOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace cid
