#pragma once
// Reads a panel's texts aloud each time it shows (a minigame's end, a notice), while
// "Ler para mim" is on. The texts are read at the end of the frame in which it shows,
// so a text that the game fills in as it opens the panel is read as filled.

#include "platform/core/Behaviour.h"

namespace cid {

class SpeakOnShow : public Behaviour {
public:
    void OnEnable() override { pending_ = true; }
    void LateUpdate() override;

private:
    bool pending_ = false;
};

}  // namespace cid
