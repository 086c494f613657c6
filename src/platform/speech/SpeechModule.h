#pragma once
// The voice's part of the frame: at its end, lines whose samples are ready start to
// sound and the next line takes its turn.

#include "platform/core/WorldModule.h"

namespace cid {

class SpeechModule : public WorldModule {
public:
    void OnEndOfFrame(World& world) override;
};

}  // namespace cid
