/*
 * Shares voices between the browser's speech and a wrapped output, using the top bit of the handle
 * to tell them apart. QueueSpeech decides who reads a line, and the handle it returns then routes
 * every later call for that line. Sounds and tracks go straight to the wrapped output.
 */
#include "platform/backends/web/WebSpeechAudio.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

// The page's side, in speech.js.
extern "C" {
int cid_speech_available();
void cid_speech_say(unsigned id, const char* text, double pitch, double rate, double volume, double startSeconds);
void cid_speech_stop(unsigned id);
void cid_speech_pause(unsigned id);
void cid_speech_resume(unsigned id);
int cid_speech_state(unsigned id);
double cid_speech_time(unsigned id);
}

namespace cid {
namespace {

// eSpeak's scales (pitch 0..100 around 50, words a minute around 175) to the browser's
// (1 its own voice's pitch and pace).
double BrowserPitch(int pitch) { return std::clamp(pitch / 50.0, 0.0, 2.0); }
// 175 words a minute gives 1 and 350 gives 2; 70 would give 0.4 and is raised to 0.5.
double BrowserRate(int wordsPerMinute) { return std::clamp(wordsPerMinute / 175.0, 0.5, 2.0); }

}  // namespace

// Takes ownership of the wrapped output, which must not be null because calls are forwarded
// straight to it.
WebSpeechAudio::WebSpeechAudio(std::unique_ptr<AudioBackend> inner) : inner_(std::move(inner)) {}

AudioVoice WebSpeechAudio::Play(const AudioPlayRequest& request) { return inner_->Play(request); }

AudioVoice WebSpeechAudio::PlayTrack(std::shared_ptr<const SoundTrack> track, double from, float volume) {
    return inner_->PlayTrack(std::move(track), from, volume);
}

// The routing holds only while the wrapped output leaves the top bit of its own handles clear.
void WebSpeechAudio::Pause(AudioVoice voice) {
    if (Spoken(voice))
        cid_speech_pause(voice);
    else
        inner_->Pause(voice);
}

void WebSpeechAudio::Resume(AudioVoice voice) {
    if (Spoken(voice))
        cid_speech_resume(voice);
    else
        inner_->Resume(voice);
}

void WebSpeechAudio::Stop(AudioVoice voice) {
    if (Spoken(voice))
        cid_speech_stop(voice);
    else
        inner_->Stop(voice);
}

// A line's volume is the browser's to keep once it is begun: a change reaches the next.
void WebSpeechAudio::SetParams(AudioVoice voice, float volume, float pitch, bool loop) {
    if (!Spoken(voice)) inner_->SetParams(voice, volume, pitch, loop);
}

VoiceState WebSpeechAudio::State(AudioVoice voice) const {
    if (!Spoken(voice)) return inner_->State(voice);
    // Any number but 1 and 2 counts as ended, so a caller waiting for the line moves on.
    switch (cid_speech_state(voice)) {
        case 1: return VoiceState::Playing;
        case 2: return VoiceState::Paused;
        default: return VoiceState::Gone;
    }
}

float WebSpeechAudio::Time(AudioVoice voice) const {
    return Spoken(voice) ? static_cast<float>(cid_speech_time(voice)) : inner_->Time(voice);
}

AudioVoice WebSpeechAudio::QueueSpeech(const SpeechPlayRequest& request) {
    // A synthesiser of the game's own makes the samples: the wrapped output plays them.
    if (request.samplesToCome) return inner_->QueueSpeech(request);
    if (!cid_speech_available()) {
        // The exchange sets the flag as it reads it, so only the first line logs this.
        if (!std::exchange(toldSilent_, true)) Log::Info("speech: this browser cannot read aloud; lines are shown, not read");
        return inner_->QueueSpeech(request);
    }
    // The counter's own top bit is masked off before the mark is set: 1 becomes 0x80000001, and a
    // counter that runs past 0x7FFFFFFF still gives a marked handle.
    const AudioVoice id = kSpokenBit | (next_++ & ~kSpokenBit);
    cid_speech_say(id, request.text.c_str(), BrowserPitch(request.pitch), BrowserRate(request.rate),
                   std::clamp(request.volume, 0.0f, 1.0f), kStartSeconds);
    return id;
}

// A clip for a line the browser reads is dropped, since the browser makes that sound itself.
void WebSpeechAudio::ProvideSpeech(AudioVoice voice, std::shared_ptr<const SpeechClip> clip) {
    if (!Spoken(voice)) inner_->ProvideSpeech(voice, std::move(clip));
}

}  // namespace cid
