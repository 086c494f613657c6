/*
 * Turns a video script into a WebM file in two passes. The first has espeak-ng speak each slide
 * and lays the voices on one track; the lengths of those voices fix when every slide and caption
 * starts and ends. The second walks that timetable frame by frame, sets up the slide, steps the
 * world, reads the picture back and pipes it to ffmpeg, which joins it to the finished track.
 * Pictures and sound stay together because both are placed by the same times, so the speech has to
 * be done before the first frame is drawn.
 */
#include "app/videos/VideoMaker.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/DesktopRunner.h"
#include "app/videos/Subprocess.h"
#include "app/videos/Subtitles.h"
#include "app/videos/VideoScript.h"
#include "app/videos/WaveFile.h"
#include "platform/backends/egl/EglOffscreen.h"
#include "platform/backends/gl/GlPresenter.h"
#include "platform/backends/gl/Screenshot.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

namespace fs = std::filesystem;

// A slide's span in seconds from the start of the video; its captions use the same clock, not the
// slide's own.
struct Timed {
    double start = 0, end = 0;
    std::vector<Caption> captions;
};

void Show(const Slide& slide, bool on) {
    for (const Handle<GameObject>& h : slide.show)
        if (GameObject* o = h.get()) o->SetActive(on);
}

}  // namespace

int VideoMaker::Make(const VideoMakeOptions& o, std::ostream& out, std::ostream& err) {
    const std::string name = o.script.stem().string();
    // Declared before the world, so it is destroyed after it: the presenter the world owns goes
    // while the context still exists.
    const std::unique_ptr<EglOffscreen> context = EglOffscreen::Create(o.width, o.height);
    if (!context) {
        err << "no OpenGL: cannot draw offscreen on this machine\n";
        return DesktopRunner::kNoGraphicsExitCode;
    }
    std::unique_ptr<GlPresenter> owned = GlPresenter::Create(o.contentDir);
    if (!owned) return 1;
    GlPresenter* presenter = owned.get();
    presenter->SetTarget(context->target());

    ContentLibrary library;
    World world;
    AddStandardModules(world);
    world.AddModule(std::move(owned));
    world.module<UiModule>()->SetScreen({o.width, o.height, 96});
    library.LoadDirectory(o.contentDir);
    // The folder's build list names the scripts not written yet too: only the files speak.
    const fs::path folder = o.script.parent_path();
    for (const ContentProblem& p : library.LoadDirectory(folder))
        if (fs::path(p.file).filename() != ContentLibrary::kBuildListFile) err << p.ToString() << "\n";
    library.SetBuildList({name});
    library.RegisterScenes(world);
    if (!library.FindScene(name) || !world.Get<SceneManager>().LoadSceneImmediate(name)) {
        err << fmt::format("{}: no scene \"{}\" (a script's scene is named after its file)\n", o.script.string(), name);
        return 1;
    }
    VideoScript* script = world.FindObjectOfType<VideoScript>();
    if (!script || script->slides.empty()) {
        err << fmt::format("{}: no VideoScript with slides\n", o.script.string());
        return 1;
    }

    // The narration, slide by slide, laid on one sound track.
    std::error_code ec;
    const fs::path work = o.out.parent_path() / (name + ".work");
    // Cleared first, so a WAV left by an earlier run cannot pass for this run's speech. The folder
    // is removed after success and stays after a failure.
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    Wave track;
    std::vector<Timed> times;
    double at = 0;
    for (std::size_t i = 0; i < script->slides.size(); ++i) {
        const Slide& slide = script->slides[i];
        Show(slide, false);
        const fs::path text = work / fmt::format("{}.txt", i), wav = work / fmt::format("{}.wav", i);
        // The temporary stream closes at the end of this statement, so the text is written out
        // before espeak-ng opens it.
        std::ofstream(text) << slide.say;
        std::optional<Wave> speech;
        if (!slide.say.empty()) {
            const int status = Subprocess::Run({"espeak-ng", "-v", o.voice, "-s", std::to_string(o.wordsPerMinute),
                                                "-w", wav.string(), "-f", text.string()});
            speech = status == 0 ? WaveFile::Read(wav) : std::nullopt;
            if (!speech) {
                err << fmt::format("{}: slide {}: espeak-ng could not speak the narration\n", o.script.string(), i + 1);
                return 1;
            }
            // The track takes the rate of the first slide that speaks, before any length is worked
            // out from it.
            if (track.samples.empty()) track.rate = speech->rate;
        }
        Timed t;
        t.start = at;
        const double spoken = speech ? static_cast<double>(speech->samples.size()) / track.rate : 0.0;
        const double voiceAt = at + kLead;
        if (speech) {
            // Silence fills the track up to the voice, covering the last slide's pause and this
            // one's lead. With 5 s of speech and a pause of 1, the first slide speaks at 0.6 and
            // ends at 6.6, and the second speaks at 7.2.
            const auto first = static_cast<std::size_t>(voiceAt * track.rate);
            track.samples.resize(first, 0);
            track.samples.insert(track.samples.end(), speech->samples.begin(), speech->samples.end());
        }
        t.captions = Subtitles::Make(slide.say, voiceAt, spoken);
        at = voiceAt + spoken + std::max(0.0f, slide.pause);
        t.end = at;
        times.push_back(std::move(t));
    }
    // The last pause is filled too: -shortest ends the video with the shorter stream, and a track
    // ending at the last word would cut it.
    track.samples.resize(static_cast<std::size_t>(at * track.rate), 0);
    const fs::path trackFile = work / "track.wav";
    if (!WaveFile::Write(trackFile, track)) {
        err << fmt::format("cannot write {}\n", trackFile.string());
        return 1;
    }

    // The encoder writes beside the final name, so a failed encoding leaves an earlier video as it
    // was. The suffix says nothing of the format, hence the explicit webm.
    const fs::path part = o.out.string() + ".part";
    // The pictures come bottom row first, as GL reads them; the voice is brought to an
    // even loudness (espeak-ng speaks softly).
    Subprocess encoder({"ffmpeg", "-loglevel", "error", "-y",
                        // the pictures, from the pipe
                        "-f", "rawvideo", "-pix_fmt", "rgba", "-s", fmt::format("{}x{}", o.width, o.height), "-r",
                        std::to_string(o.fps), "-i", "-",
                        // the voice
                        "-i", trackFile.string(),
                        // VP8 pictures
                        "-vf", "vflip", "-pix_fmt", "yuv420p", "-c:v", "libvpx", "-b:v", "1500k", "-crf", "8",
                        "-deadline", "realtime", "-cpu-used", "5", "-threads", "3", "-g", "150",
                        // Vorbis sound
                        "-af", "loudnorm=I=-16:TP=-1.5", "-c:a", "libvorbis", "-q:a", "5", "-ar", "44100", "-ac", "2",
                        "-shortest", "-f", "webm", part.string()});
    if (!encoder.running()) {
        err << "cannot start ffmpeg\n";
        return 1;
    }
    // Rounded up, so a part frame at the end is still drawn: 6.61 s at 30 frames a second is
    // 198.3, made 199.
    const auto frames = static_cast<long>(std::ceil(at * o.fps));
    std::vector<std::uint8_t> pixels;
    // One past the last slide means none is set up yet, so the first frame counts as a change.
    std::size_t current = script->slides.size();
    bool written = true;
    for (long f = 0; f < frames && written; ++f) {
        const double t = static_cast<double>(f) / o.fps;
        std::size_t s = 0;
        while (s + 1 < times.size() && t >= times[s].end) ++s;
        const Slide& slide = script->slides[s];
        if (s != current) {
            // Hiding comes before showing, so an object named by both slides stays on.
            if (current < script->slides.size()) Show(script->slides[current], false);
            Show(slide, true);
            if (GameObject* camera = script->camera.get()) {
                camera->transform().SetLocalPosition(slide.cameraPosition);
                camera->transform().SetLocalEulerAngles(slide.cameraRotation);
            }
            if (Text* title = script->titleText.get()) title->text = slide.title;
            current = s;
        }
        if (Text* subtitle = script->subtitleText.get()) {
            std::string line;
            for (const Caption& c : times[s].captions)
                if (t >= c.start && t < c.end) line = c.text;
            subtitle->text = line;
            if (Transform* band = subtitle->transform().parent()) band->gameObject().SetActive(!line.empty());
        }
        // Each step is one video frame long, however slow the drawing is.
        world.Step(1.0 / o.fps);
        context->Finish();
        Screenshot::Read(context->target(), pixels);
        written = encoder.Write(pixels.data(), pixels.size());
    }
    // Called after a failed write as well, to collect ffmpeg's exit status for the message.
    const int encoded = encoder.Finish();
    if (!written || encoded != 0) {
        fs::remove(part, ec);
        err << fmt::format("{}: ffmpeg could not encode the video (status {})\n", o.script.string(), encoded);
        return 1;
    }
    fs::rename(part, o.out, ec);
    if (ec) {
        err << fmt::format("cannot write {}: {}\n", o.out.string(), ec.message());
        return 1;
    }
    fs::remove_all(work, ec);
    out << fmt::format("Made {} ({:.1f} s, {} slides, {} x {} at {} frames a second)\n", o.out.string(), at,
                       script->slides.size(), o.width, o.height, o.fps);
    return 0;
}

}  // namespace cid
