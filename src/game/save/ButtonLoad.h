#pragma once
// A load button of the title screen, bound to one slot. It becomes clickable only when
// the slot has a file, and says in `summary` what the slot holds (where, the level and
// when it was saved), that it is empty, or that its save is damaged. A click loads it;
// a file that cannot be loaded leaves the game as it is and says so in `message`.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class LoadData;
class Text;

class ButtonLoad : public Behaviour {
public:
    std::int32_t ID = 0;
    Handle<LoadData> loadScript;
    // Where a refused load is explained; optional.
    Handle<Text> message;
    // Where the slot's contents are told; optional.
    Handle<Text> summary;

    // The volumes a game starts with when the player has not set any yet.
    static constexpr float kVolumeFX = 0.8f;
    static constexpr float kVolumeInterface = 1.0f;
    static constexpr float kVolumeMusic = 0.5f;

    void TaskOnClick();

    void Start() override;

    static void DeclareFields(FieldSet<ButtonLoad>& f);
};

}  // namespace cid
