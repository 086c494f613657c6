/*
 * Holds one recipe per clip name, each a function that adds notes to a SoundSynth. Names lists the
 * table's names in order and Make runs the matching recipe on a new synth, so nothing is kept
 * between clips and the samples are made afresh at each call. The table is built once, at first
 * use, and both methods read it.
 */
#include "platform/audio/SoundBank.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/audio/SoundSynth.h"

namespace cid {
namespace {

// Note frequencies, Hz.
constexpr float C4 = 261.63f, E4 = 329.63f, G4 = 392.0f, B3 = 246.94f, AS3 = 233.08f;
constexpr float C5 = 523.25f, E5 = 659.25f, G5 = 783.99f, B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f;
constexpr float C3 = 130.81f, F3 = 174.61f, G3 = 196.0f, A3 = 220.0f, F4 = 349.23f, A4 = 440.0f, B4 = 493.88f,
                D5 = 587.33f;

// The town's music: eight bars of a light tune in C over a walking bass (C, Am, F, G,
// C, Am, F and G, C) at 96 beats a minute, looped. Every note has died away before the
// loop comes round, so the seam does not click.
void Music(SoundSynth& s) {
    // 60 s / 96 beats; the times below are multiples of it.
    constexpr float beat = 0.625f;
    const float tune[] = {E4, G4, C5, G4, C5, A4, E4, A4, F4, A4, C5, A4, G4, B4, D5, B4,
                          E5, D5, C5, G4, A4, C5, A4, E4, F4, A4, G4, B4, C5, 0, 0, 0};
    for (int i = 0; i < 32; ++i) {
        if (tune[i] == 0) continue;
        // The last note, at 17.5 s, is held for 1.56 s and ends near 19.06 s, inside the 20 s
        // loop; the others last 0.56 s, leaving a short gap before the next.
        const float held = i == 28 ? 2.5f * beat : 0.9f * beat;
        s.Add({static_cast<float>(i) * beat, held, tune[i], tune[i], Wave::Triangle, 0.3f, 2.5f});
    }
    // One note every two beats, so 16 entries span the same 32 beats as the tune.
    const float bass[] = {C3, C3, A3, A3, F3, F3, G3, G3, C3, C3, A3, A3, F3, G3, C3, 0};
    for (int i = 0; i < 16; ++i)
        if (bass[i] > 0)
            s.Add({static_cast<float>(i) * 2 * beat, 1.8f * beat, bass[i], bass[i], Wave::Sine, 0.35f, 1.2f});
    // Volume 0 makes this silent, but the mix is as long as its latest note's end; without it the
    // closing rest would be cut off and the loop would come round about a second early.
    s.Add({31.99f * beat, 0.01f, C3, C3, Wave::Sine, 0});  // the loop's full length: 32 beats
}

using Recipe = std::pair<std::string_view, std::function<void(SoundSynth&)>>;

const std::vector<Recipe>& Recipes() {
    using W = Wave;
    // Values run in the order of Note's fields: start, duration, from, to, wave, volume, decay,
    // low-pass. Those left out keep Note's defaults, so a note without a decay holds its level.
    // Noise has no pitch, hence its 0 frequencies.
    static const std::vector<Recipe> recipes = {
        {"ActionButton",
         [](SoundSynth& s) {
             s.Add({0, 0.03f, 1200, 1200, W::Square, 0.25f, 60});
             s.Add({0, 0.07f, 600, 600, W::Sine, 0.5f, 40});
         }},
        {"ChatButton",
         [](SoundSynth& s) {
             s.Add({0, 0.05f, 700, 900, W::Triangle, 0.5f, 10});
             // Starts at 0.05 s, just as the rising note before it ends.
             s.Add({0.05f, 0.08f, 1100, 1100, W::Triangle, 0.5f, 40});
         }},
        {"OpenButton",
         [](SoundSynth& s) {
             s.Add({0, 0.03f, 0, 0, W::Noise, 0.2f, 60, 3000});
             s.Add({0, 0.1f, 500, 800, W::Sine, 0.6f, 20});
         }},
        {"Photo",
         [](SoundSynth& s) {
             s.Add({0, 0.035f, 0, 0, W::Noise, 0.7f, 80, 6000});
             s.Add({0.09f, 0.06f, 0, 0, W::Noise, 0.6f, 60, 4000});
         }},
        {"Coin",
         [](SoundSynth& s) {
             s.Add({0, 0.07f, B5, B5, W::Square, 0.3f});
             s.Add({0.07f, 0.3f, E6, E6, W::Square, 0.3f, 10});
         }},
        {"Levelup",
         [](SoundSynth& s) {
             const float notes[] = {C5, E5, G5};
             // Steps of 0.09 s with notes of 0.12 s overlap by 0.03 s; the doubled frequency adds
             // the octave above.
             for (int i = 0; i < 3; ++i) {
                 s.Add({0.09f * static_cast<float>(i), 0.12f, notes[i], notes[i], W::Square, 0.22f, 6});
                 s.Add({0.09f * static_cast<float>(i), 0.12f, notes[i] * 2, notes[i] * 2, W::Triangle, 0.2f, 6});
             }
             // 0.27 is three steps of 0.09, so the closing pair falls where a fourth note would.
             s.Add({0.27f, 0.45f, C6, C6, W::Square, 0.22f, 5});
             s.Add({0.27f, 0.45f, E6, E6, W::Triangle, 0.25f, 5});
         }},
        {"Step1",
         [](SoundSynth& s) {
             s.Add({0, 0.08f, 0, 0, W::Noise, 0.7f, 40, 900});
             s.Add({0, 0.06f, 95, 70, W::Sine, 0.5f, 50});
         }},
        {"Step2",
         [](SoundSynth& s) {
             // The same shape as Step1 with a lower cutoff and a lower thump, so the two differ
             // slightly.
             s.Add({0, 0.08f, 0, 0, W::Noise, 0.7f, 40, 700});
             s.Add({0, 0.06f, 80, 60, W::Sine, 0.5f, 50});
         }},
        {"Jump", [](SoundSynth& s) { s.Add({0, 0.22f, 280, 720, W::Square, 0.28f, 4}); }},
        {"Bump",
         [](SoundSynth& s) {
             s.Add({0, 0.25f, 180, 50, W::Sine, 0.8f, 10});
             s.Add({0, 0.12f, 0, 0, W::Noise, 0.5f, 25, 400});
         }},
        {"Win",
         [](SoundSynth& s) {
             const float notes[] = {C5, E5, G5};
             for (int i = 0; i < 3; ++i)
                 s.Add({0.13f * static_cast<float>(i), 0.12f, notes[i], notes[i], W::Square, 0.22f, 3});
             s.Add({0.39f, 0.6f, C6, C6, W::Square, 0.2f, 3});
             s.Add({0.39f, 0.6f, E6, E6, W::Triangle, 0.25f, 3});
             s.Add({0.39f, 0.6f, G5, G5, W::Triangle, 0.25f, 3});
         }},
        {"GameOver",
         [](SoundSynth& s) {
             const float notes[] = {G4, E4, C4};
             for (int i = 0; i < 3; ++i)
                 s.Add({0.22f * static_cast<float>(i), 0.2f, notes[i], notes[i], W::Triangle, 0.45f, 3});
             // Glides down a semitone, from 246.94 to 233.08 Hz, over 0.7 s.
             s.Add({0.66f, 0.7f, B3, AS3, W::Square, 0.2f, 2});
             s.Add({0.66f, 0.7f, B3, AS3, W::Triangle, 0.4f, 2});
         }},
        {"OpenHole",
         [](SoundSynth& s) {
             s.Add({0, 0.4f, 0, 0, W::Noise, 0.5f, 5, 2500});
             s.Add({0, 0.25f, 600, 200, W::Sine, 0.35f, 6});
         }},
        {"CloseHole",
         [](SoundSynth& s) {
             s.Add({0, 0.12f, 300, 900, W::Sine, 0.5f});
             s.Add({0.12f, 0.1f, 900, 900, W::Sine, 0.4f, 30});
         }},
        {"GetFruit",
         [](SoundSynth& s) {
             s.Add({0, 0.1f, 700, 1100, W::Sine, 0.5f});
             s.Add({0.06f, 0.15f, 1320, 1320, W::Triangle, 0.35f, 20});
         }},
        {"RightObjective",
         [](SoundSynth& s) {
             s.Add({0, 0.1f, E5, E5, W::Triangle, 0.5f});
             s.Add({0.1f, 0.3f, B5, B5, W::Triangle, 0.5f, 8});
         }},
        {"WrongObjective",
         [](SoundSynth& s) {
             // Two close pitches beat against each other: a buzzer.
             s.Add({0, 0.35f, 160, 160, W::Square, 0.25f, 3});
             // 160 and 153 Hz differ by 7, so the sound swells about 7 times a second.
             s.Add({0, 0.35f, 153, 153, W::Square, 0.25f, 3});
         }},
        {"EnterPosition",
         [](SoundSynth& s) {
             s.Add({0, 0.2f, 880, 880, W::Sine, 0.5f, 15});
             s.Add({0, 0.14f, 1760, 1760, W::Sine, 0.15f, 25});
         }},
        {"Click", [](SoundSynth& s) { s.Add({0, 0.02f, 1500, 1500, W::Square, 0.35f, 120}); }},
        {"Musica", Music},
    };
    return recipes;
}

}  // namespace

const std::vector<std::string_view>& SoundBank::Names() {
    // The views point at the string literals of the table, so they stay valid for the whole run.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Recipe& r : Recipes()) out.push_back(r.first);
        return out;
    }();
    return names;
}

std::vector<float> SoundBank::Make(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (r.first != name) continue;
        // A new synth starts its noise from the same seed, so a clip does not depend on which
        // others were made before it.
        SoundSynth synth;
        r.second(synth);
        return synth.Take();
    }
    return {};
}

}  // namespace cid
