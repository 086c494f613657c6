#pragma once
// The game's short sounds, made by SoundSynth when the game starts: one clip for each
// name the game plays (the command buttons, coins, level rise, footsteps, the
// minigames' effects, win and game-over jingles) and a plain click for interface
// buttons. Nothing is read from files. Its names are the clip names content uses: a
// sound record plays the clip named like the sound ({name: Coin, clip: Coin}), and
// `cidadela --validate` reports a clip the bank does not make.

#include <string_view>
#include <vector>

namespace cid {

class SoundBank {
public:
    static const std::vector<std::string_view>& Names();
    // Mono samples at SoundSynth::kSampleRate; empty for a name it does not make.
    static std::vector<float> Make(std::string_view name);
};

}  // namespace cid
