/*
 * Imitates a sound device by arithmetic: nothing runs in the background, and a voice moves on only
 * when a call looks at it. Find settles a voice to the present before handing it out, so State,
 * Time and the changing calls see whether it has ended meanwhile. Play, Pause, Resume and Stop
 * also enter what they did in the event record, while spoken lines have a record of their own.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/World.h"
#include "platform/scene/WorldDump.h"

namespace cid {
namespace {

// Every clip asked to play, by clip name: by a source and as a one-shot.
const bool kDumped = WorldDump::AddState("sounds", [](World&, WorldDump::Properties& out) {
    const HeadlessAudio* audio = Audio::headless();
    if (!audio) return;
    for (const auto& [clip, n] : audio->played())
        out.emplace_back(clip, WorldDump::Object({{"play", std::to_string(n.plays)},
                                                  {"oneShot", std::to_string(n.oneShots)}}));
});

}  // namespace

// Without a world the time is 0, which Settle takes as no time passed.
double HeadlessAudio::Now() {
    const World* w = World::Current();
    return w ? w->time().unscaledTime : 0.0;
}

void HeadlessAudio::Settle(Voice& v) {
    const double now = Now();
    // A new world restarts its clock; time never runs backwards for a voice.
    const double elapsed = std::max(0.0, now - v.clock);
    // Moved on even for a paused or waiting voice, so that the time spent so is not added to its
    // position afterwards.
    v.clock = now;
    if (v.paused || v.ended || v.waiting) return;
    // At pitch 2, half a second moves the position by one; at pitch 0 or below it stands still.
    v.position += elapsed * std::max(0.0f, v.pitch);
    if (v.position < v.length) return;
    // A 1 s loop at 0.9 s that moves on 0.3 s wraps to 0.2 s. A loop of length 0 ends instead,
    // since fmod by zero gives no number.
    if (v.loop && v.length > 0) {
        v.position = std::fmod(v.position, static_cast<double>(v.length));
    } else {
        v.position = v.length;
        v.ended = true;
    }
}

HeadlessAudio::Voice* HeadlessAudio::Find(AudioVoice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    Settle(it->second);
    return &it->second;
}

void HeadlessAudio::Record(AudioEvent::Kind kind, const Voice& v) {
    const World* w = World::Current();
    events_.push_back({kind, v.clip, v.volume, v.pitch, v.loop, w ? w->time().frameCount : 0, Now()});
    // Only the event goes; the counts in played_ stay complete.
    if (events_.size() > kKeptEvents) events_.pop_front();
    if (kind != AudioEvent::Kind::Play && kind != AudioEvent::Kind::OneShot) return;
    auto it = played_.find(v.clip);
    if (it == played_.end()) it = played_.emplace(v.clip, Played{}).first;
    ++(kind == AudioEvent::Kind::Play ? it->second.plays : it->second.oneShots);
}

AudioVoice HeadlessAudio::Play(const AudioPlayRequest& request) {
    // Finished voices are dropped here, so one-shots nobody asks about do not pile up.
    for (auto it = voices_.begin(); it != voices_.end();) {
        // Erasing an ended voice changes nothing for its holder: State says Gone and Time 0 for an
        // ended voice and an unknown id alike.
        Settle(it->second);
        it = it->second.ended ? voices_.erase(it) : std::next(it);
    }
    Voice v;
    v.clip = request.clip;
    v.length = AudioClips::Get(request.clip).length;
    v.volume = request.volume;
    v.pitch = request.pitch;
    v.loop = request.loop && !request.oneShot;
    v.clock = Now();
    // Recorded before the move into the table below, which may empty v.
    Record(request.oneShot ? AudioEvent::Kind::OneShot : AudioEvent::Kind::Play, v);
    const AudioVoice id = next_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void HeadlessAudio::Pause(AudioVoice voice) {
    Voice* v = Find(voice);
    if (!v || v->ended || v->paused) return;
    v->paused = true;
    Record(AudioEvent::Kind::Pause, *v);
}

void HeadlessAudio::Resume(AudioVoice voice) {
    Voice* v = Find(voice);
    if (!v || v->ended || !v->paused) return;
    v->paused = false;
    Record(AudioEvent::Kind::Resume, *v);
}

void HeadlessAudio::Stop(AudioVoice voice) {
    Voice* v = Find(voice);
    if (!v) return;
    if (v->speech) {
        // The record's lines are numbered from the first; those let go are not marked.
        const std::uint64_t first = spokenCount_ - spoken_.size();
        if (!v->ended && v->spokenId >= first) spoken_[v->spokenId - first].stopped = true;
    } else if (!v->ended) {
        Record(AudioEvent::Kind::Stop, *v);
    }
    voices_.erase(voice);
}

AudioVoice HeadlessAudio::QueueSpeech(const SpeechPlayRequest& request) {
    Voice v;
    v.clip = request.voice;
    // Bytes, not letters, are counted: 20 bytes last 1.3 s. ProvideSpeech replaces this by the
    // samples' own length.
    v.length = kSecondsPerCharacter * static_cast<float>(request.text.size());
    v.volume = request.volume;
    v.clock = Now();
    v.speech = true;
    v.waiting = request.samplesToCome;
    v.spokenId = spokenCount_++;
    const World* w = World::Current();
    spoken_.push_back({request.text, request.voice, request.volume, w ? w->time().frameCount : 0, false});
    if (spoken_.size() > kKeptEvents) spoken_.pop_front();
    const AudioVoice id = next_++;
    voices_.emplace(id, std::move(v));
    return id;
}

void HeadlessAudio::ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) {
    Voice* v = Find(voice);
    if (!v || v->ended || !clip) return;
    // Find has just moved a waiting line's clock to now and left its position at 0, so it plays
    // from its start as the samples arrive.
    v->length = clip->Seconds();
    v->waiting = false;
}

void HeadlessAudio::SetParams(AudioVoice voice, float volume, float pitch, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->ended) return;
    v->volume = volume;
    v->pitch = pitch;
    v->loop = loop;
}

VoiceState HeadlessAudio::State(AudioVoice voice) const {
    const Voice* v = Find(voice);
    if (!v || v->ended) return VoiceState::Gone;
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float HeadlessAudio::Time(AudioVoice voice) const {
    const Voice* v = Find(voice);
    return v && !v->ended ? static_cast<float>(v->position) : 0.0f;
}

std::size_t HeadlessAudio::Count(AudioEvent::Kind kind, std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) { return e.kind == kind && e.clip == clip; }));
}

std::size_t HeadlessAudio::voiceCount() const {
    std::size_t n = 0;
    for (auto& [id, v] : voices_) {
        // A voice that ran out since the last call is marked ended here, before it is counted.
        Settle(v);
        if (!v.ended) ++n;
    }
    return n;
}

}  // namespace cid
