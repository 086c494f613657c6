/*
 * Plays sounds through SDL_mixer. Open makes the bank's samples up front; Play turns them into one
 * chunk per clip and rounded pitch, kept for reuse, while video tracks and spoken lines get chunks
 * of their own that live with their voice. A voice remembers its channel and channelVoice_ which
 * voice last took that channel, so calls check Owns before they touch it. A voice that finds no
 * free channel goes unheard but runs on the clock for its length, so callers see it end as usual.
 * Add forgets finished voices once the table grows large.
 */
#include "platform/backends/audio/MixerAudio.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "platform/audio/AudioClips.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

constexpr float kPitchStep = 0.05f;  // resampled copies are made per 5% of pitch
constexpr float kSilentSecondsPerCharacter = 0.065f;

// A 16-bit mono WAV file in memory, which the mixer converts to its own format.
std::vector<std::uint8_t> Wav(const std::vector<float>& samples, int rate) {
    std::vector<std::uint8_t> out;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto text = [&](std::string_view chars) {
        for (char c : chars) out.push_back(static_cast<std::uint8_t>(c));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    text("RIFF");
    // 36 is what follows this field before the samples: 4 bytes of WAVE, 24 of the format block
    // and 8 of the data header.
    put(36 + data, 4);
    text("WAVEfmt ");
    put(16, 4);
    put(1, 2);  // integer samples
    put(1, 2);  // one channel
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(data, 4);
    for (float s : samples) {
        // Clamped first, since a value beyond 1 would not fit 16 bits and could wrap to the
        // opposite sign.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<std::uint16_t>(v), 2);
    }
    return out;
}

// Played faster by `pitch`: shorter and higher, as a sped-up tape.
std::vector<float> Resample(const std::vector<float>& in, float pitch) {
    if (pitch == 1.0f || in.empty()) return in;
    // At pitch 2, 44100 samples become 22050. The pitch must be above 0, which ChunkFor sees to.
    const auto count = static_cast<std::size_t>(static_cast<float>(in.size()) / pitch);
    std::vector<float> out(std::max<std::size_t>(count, 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float at = static_cast<float>(i) * pitch;
        const auto k = static_cast<std::size_t>(at);
        const float f = at - static_cast<float>(k);
        const float a = in[std::min(k, in.size() - 1)], b = in[std::min(k + 1, in.size() - 1)];
        out[i] = a + (b - a) * f;
    }
    return out;
}

#ifndef __EMSCRIPTEN__
// SDL opens the ALSA library itself, which prints its own errors to standard error when
// there is no sound card (eight lines before ours). SDL still reports the failure, so
// ALSA's printing is turned off: the library is opened (once, for good) and given a
// handler that drops the messages.
void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // A static's initialiser runs once, so the library is not opened again even when the first try
    // failed.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
        if (!alsa) return false;
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (!set) return false;
        set(&DropAlsaMessage);
        return true;
    }();
    (void)done;
}
#endif

// MIX_MAX_VOLUME is 128, so 0.5 gives 64; louder than 1 counts as 1.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
#ifndef __EMSCRIPTEN__
    QuietAlsa();  // a browser page plays through the browser, without ALSA
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Infof("no sound device ({}): sound stays silent", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Infof("no sound device ({}): sound stays silent", Mix_GetError());
        // Undoes the initialisation above, as no destructor will run for a mixer that was not
        // made.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> out(new MixerAudio);
    Mix_AllocateChannels(kChannels);
    for (std::string_view name : SoundBank::Names()) out->samples_.emplace(std::string(name), SoundBank::Make(name));
    return out;
}

MixerAudio::~MixerAudio() {
    // Sounds stop before their chunks are freed, and chunks are freed before the mixer closes.
    Mix_HaltChannel(-1);
    voices_.clear();  // sound tracks' and spoken lines' chunks go while the mixer is open
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudio::Chunk* MixerAudio::ChunkFor(const std::string& clip, float pitch) {
    auto source = samples_.find(clip);
    if (source == samples_.end()) return nullptr;
    // Rounds to the nearest step: 1.02 plays at 1.00 and 1.03 at 1.05. The floor keeps a tiny
    // pitch from rounding to 0, by which Resample would divide.
    const float step = std::max(kPitchStep, std::round(pitch / kPitchStep) * kPitchStep);
    const std::string key = fmt::format("{}@{:.2f}", clip, step);
    if (auto it = chunks_.find(key); it != chunks_.end()) return &it->second;
    const std::vector<float> samples = Resample(source->second, step);
    const std::vector<std::uint8_t> wav = Wav(samples, SoundSynth::kSampleRate);
    // The final 1 has the mixer close the reader; the chunk holds its own converted copy, so wav
    // may go at the end of this method.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        Log::Warningf("sound \"{}\" cannot be prepared: {}", clip, Mix_GetError());
        return nullptr;
    }
    const float seconds = static_cast<float>(samples.size()) / SoundSynth::kSampleRate;
    return &chunks_.emplace(key, Chunk{chunk, seconds}).first->second;
}

AudioVoice MixerAudio::Play(const AudioPlayRequest& request) {
    const AudioVoice id = next_++;
    const float pitch = request.pitch > 0 ? request.pitch : 1.0f;
    Voice v;
    v.loop = request.loop;
    v.pitch = pitch;
    v.started = Clock::now();
    // Used when there is no chunk: the voice then runs on the clock, unheard, for the time the
    // clip would take at this pitch.
    v.length = AudioClips::Get(request.clip).length / pitch;
    if (const Chunk* c = ChunkFor(request.clip, pitch)) {
        v.length = c->seconds;
        // The mixer picks a free channel, or returns -1 when there is none; a loop count of -1
        // repeats without end.
        v.channel = Mix_PlayChannel(-1, c->chunk, request.loop ? -1 : 0);
        if (v.channel >= 0 && v.channel < kChannels) {
            Mix_Volume(v.channel, MixVolume(request.volume));
            channelVoice_[static_cast<std::size_t>(v.channel)] = id;
        } else {
            v.channel = -1;  // every channel busy: this one goes unheard
        }
    }
    return Add(std::move(v), id);
}

AudioVoice MixerAudio::Add(Voice v, AudioVoice id) {
    voices_.emplace(id, std::move(v));
    // Forget voices long gone, so the table does not grow over a long game.
    if (voices_.size() > 4 * kChannels)
        for (auto it = voices_.begin(); it != voices_.end();) {
            // Taken before Forget, which erases the entry the loop stands on.
            auto next = std::next(it);
            if (State(it->first) == VoiceState::Gone) Forget(it);
            it = next;
        }
    return id;
}

AudioVoice MixerAudio::PlayTrack(std::shared_ptr<const SoundTrack> track, double from, float volume) {
    if (!track || track->rate <= 0 || track->channels <= 0 || track->channels > 2) return kNoVoice;
    const auto channels = static_cast<std::size_t>(track->channels);
    // Frames, not samples: 2 s into a 44100 Hz stereo track is frame 88200, sample 176400. A start
    // past the end leaves no samples, and nothing plays.
    const std::size_t first = std::min(track->frames(), static_cast<std::size_t>(std::max(0.0, from) * track->rate));
    const std::size_t count = (track->frames() - first) * channels;
    if (count == 0) return kNoVoice;
    const std::int16_t* start = track->samples.data() + first * channels;
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    // The device may have been opened with another rate or format than asked for, so the real one
    // decides whether to convert.
    Mix_QuerySpec(&rate, &format, &outChannels);

    Voice v;
    v.started = Clock::now();
    v.offset = static_cast<double>(first) / track->rate;
    v.length = static_cast<float>(static_cast<double>(count / channels) / track->rate);
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    if (rate == track->rate && format == AUDIO_S16SYS && outChannels == track->channels) {
        bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(start));
        size = static_cast<Uint32>(count * sizeof(std::int16_t));
        // The mixer plays these bytes in place without copying, so the voice shares ownership of
        // the track while it may sound.
        v.trackSamples = track;
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(track->channels), track->rate, format,
                              static_cast<Uint8>(outChannels), rate) < 0) {
            Log::Warningf("a video's sound cannot be converted for the sound device: {}", SDL_GetError());
            return kNoVoice;
        }
        cvt.len = static_cast<int>(count * sizeof(std::int16_t));
        // SDL converts in place and may need len_mult times the room of the input on the way.
        auto converted = std::make_shared<std::vector<Uint8>>(static_cast<std::size_t>(cvt.len) *
                                                             static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::copy_n(reinterpret_cast<const Uint8*>(start), cvt.len, converted->data());
        cvt.buf = converted->data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return kNoVoice;
        bytes = converted->data();
        size = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
        v.trackSamples = std::move(converted);
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, size);
    if (!chunk) return kNoVoice;
    // Frees the chunk only; the bytes belong to trackSamples.
    v.trackChunk = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    const AudioVoice id = next_++;
    v.channel = Mix_PlayChannel(-1, chunk, 0);
    if (v.channel >= 0 && v.channel < kChannels) {
        Mix_Volume(v.channel, MixVolume(volume));
        channelVoice_[static_cast<std::size_t>(v.channel)] = id;
    } else {
        v.channel = -1;
    }
    return Add(std::move(v), id);
}

void MixerAudio::Forget(std::unordered_map<AudioVoice, Voice>::iterator it) {
    Voice& v = it->second;
    if (Owns(v, it->first)) {
        // Halted only while the channel is still this voice's, or a newer sound there would be
        // cut; and before the erase, which may free the chunk being played.
        Mix_HaltChannel(v.channel);
        channelVoice_[static_cast<std::size_t>(v.channel)] = kNoVoice;
    }
    voices_.erase(it);
}

AudioVoice MixerAudio::QueueSpeech(const SpeechPlayRequest& request) {
    const AudioVoice id = next_++;
    Voice v;
    v.waiting = request.samplesToCome;
    v.volume = request.volume;
    v.started = Clock::now();
    // Without a synthesiser the line is silent for as long as it would take to read.
    v.length = request.samplesToCome ? 0 : kSilentSecondsPerCharacter * static_cast<float>(request.text.size());
    return Add(std::move(v), id);
}

void MixerAudio::ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) {
    auto it = voices_.find(voice);
    // Samples count once: after the first the line no longer waits, and later ones are ignored.
    // Empty samples leave it waiting.
    if (it == voices_.end() || !it->second.waiting || !clip || clip->samples.empty()) return;
    Voice& v = it->second;
    v.waiting = false;
    std::vector<float> samples(clip->samples.size());
    std::transform(clip->samples.begin(), clip->samples.end(), samples.begin(),
                   [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
    const std::vector<std::uint8_t> wav = Wav(samples, clip->sampleRate);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    v.started = Clock::now();
    v.length = clip->Seconds();
    if (!chunk) {
        Log::Warningf("a spoken line cannot be prepared: {}", Mix_GetError());
        return;
    }
    v.speech = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    v.channel = Mix_PlayChannel(-1, chunk, 0);
    if (v.channel >= 0 && v.channel < kChannels) {
        Mix_Volume(v.channel, MixVolume(v.volume));
        channelVoice_[static_cast<std::size_t>(v.channel)] = voice;
        // A line paused while it waited had no channel to pause then.
        if (v.paused) Mix_Pause(v.channel);
    } else {
        v.channel = -1;
    }
}

// When voice 5 ends on channel 3 and voice 9 takes it, voice 5 still remembers 3, but
// channelVoice_[3] is 9, so its calls no longer reach the channel.
bool MixerAudio::Owns(const Voice& v, AudioVoice id) const {
    return v.channel >= 0 && channelVoice_[static_cast<std::size_t>(v.channel)] == id;
}

const MixerAudio::Voice* MixerAudio::Find(AudioVoice voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

void MixerAudio::Pause(AudioVoice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused || State(voice) == VoiceState::Gone) return;
    Voice& v = it->second;
    v.paused = true;
    v.pausedAt = Clock::now();
    if (Owns(v, voice)) Mix_Pause(v.channel);
}

void MixerAudio::Resume(AudioVoice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !it->second.paused) return;
    Voice& v = it->second;
    v.paused = false;
    v.pausedFor += Clock::now() - v.pausedAt;
    if (Owns(v, voice)) Mix_Resume(v.channel);
}

void MixerAudio::Stop(AudioVoice voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) Forget(it);
}

// The pitch is ignored, as it is already in the chunk's samples. The volume is also kept for a
// waiting line, which starts with it.
void MixerAudio::SetParams(AudioVoice voice, float volume, float, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Voice& v = it->second;
    v.volume = volume;
    if (Owns(v, voice)) {
        Mix_Volume(v.channel, MixVolume(volume));
        // The mixer cannot start looping a sounding chunk, but it can end a loop at the
        // end of the current round.
        if (v.loop && !loop) {
            // With a round of 2 s and 5.5 s played, 0.5 s is left, so the channel expires after
            // 500 ms.
            const double left = v.length - std::fmod(Played(v), static_cast<double>(v.length));
            Mix_ExpireChannel(v.channel, std::max(1, static_cast<int>(left * 1000)));
        }
    }
    if (!loop) v.loop = false;
}

double MixerAudio::Played(const Voice& v) const {
    // Started at 0 s, paused at 2 and resumed at 5, a voice has played 3 s at 6; while paused the
    // time stands at pausedAt.
    const Clock::time_point now = v.paused ? v.pausedAt : Clock::now();
    return std::chrono::duration<double>(now - v.started - v.pausedFor).count();
}

VoiceState MixerAudio::State(AudioVoice voice) const {
    const Voice* v = Find(voice);
    if (!v) return VoiceState::Gone;
    if (v->waiting) return v->paused ? VoiceState::Paused : VoiceState::Playing;
    if (v->channel >= 0) {
        // A paused channel counts as playing for Mix_Playing, so only an ended or reused one is
        // Gone.
        if (!Owns(*v, voice) || !Mix_Playing(v->channel)) return VoiceState::Gone;
    } else if (!v->loop && Played(*v) >= v->length) {
        return VoiceState::Gone;
    }
    return v->paused ? VoiceState::Paused : VoiceState::Playing;
}

float MixerAudio::Time(AudioVoice voice) const {
    const Voice* v = Find(voice);
    // A waiting line has length 0 until its samples come; fmod by it must not happen.
    if (!v || v->length <= 0) return 0;
    const double t = Played(*v), length = v->length;
    // Clock seconds times pitch give clip seconds: at pitch 2, 0.25 s of playing is 0.5 s into the
    // clip. A track adds where it was started from.
    return static_cast<float>(v->offset + (v->loop ? std::fmod(t, length) : std::min(t, length)) * v->pitch);
}

}  // namespace cid
