/*
 * Collects frame time in memory and adds it to the total in PlayerPrefs, reading that total back
 * at each store.
 */
#include "game/parents/PlayTime.h"

#include <cmath>

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/settings/PlayerPrefs.h"

namespace cid {

CID_REGISTER_COMPONENT(PlayTime);

double PlayTime::Seconds() {
    const float stored = PlayerPrefs::GetFloat(kKey, 0);
    // A stored value that is negative, infinite or not a number counts as zero, so it cannot spoil
    // later sums.
    return std::isfinite(stored) && stored > 0 ? stored : 0.0;
}

void PlayTime::Update() {
    unstored_ += world().time().unscaledDeltaTime;
    if (unstored_ >= kStoreEvery) Store();
}

void PlayTime::OnDestroy() {
    if (unstored_ > 0) Store();
}

void PlayTime::Store() {
    PlayerPrefs::SetFloat(kKey, static_cast<float>(Seconds() + unstored_));
    unstored_ = 0;
    PlayerPrefs::Save();
}

}  // namespace cid
