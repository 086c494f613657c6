/*
 * Keeps the accessibility settings as floats in PlayerPrefs, correcting damaged values on reading
 * as well as bad ones on writing. Every setter raises a shared change count, which others compare
 * with the one they last saw.
 */
#include "game/access/AccessSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/settings/PlayerPrefs.h"

namespace cid {
namespace {

unsigned& Changes() {
    static unsigned changes = 0;
    return changes;
}

// Only a stored NaN needs the second fallback; otherwise 0.5 and above is on.
bool GetFlag(const char* key, bool fallback) {
    const float v = PlayerPrefs::GetFloat(key, fallback ? 1.0f : 0.0f);
    return std::isnan(v) ? fallback : v >= 0.5f;
}

void SetFlag(const char* key, bool on) {
    PlayerPrefs::SetFloat(key, on ? 1.0f : 0.0f);
    AccessSettings::Store();
}

}  // namespace

bool AccessSettings::ReadToMe() { return GetFlag(kReadToMeKey, true); }
void AccessSettings::SetReadToMe(bool on) { SetFlag(kReadToMeKey, on); }

float AccessSettings::VoiceVolume() {
    const float v = PlayerPrefs::GetFloat(kVoiceVolumeKey, kDefaultVoiceVolume);
    return std::isnan(v) ? kDefaultVoiceVolume : std::clamp(v, 0.0f, 1.0f);
}

// The one setter that does not call Store: the change count goes up at once, but the save waits
// for a later Store.
void AccessSettings::SetVoiceVolume(float volume) {
    PlayerPrefs::SetFloat(kVoiceVolumeKey, std::isnan(volume) ? kDefaultVoiceVolume : std::clamp(volume, 0.0f, 1.0f));
    ++Changes();
}

bool AccessSettings::CalmMode() { return GetFlag(kCalmModeKey, false); }
void AccessSettings::SetCalmMode(bool on) { SetFlag(kCalmModeKey, on); }

int AccessSettings::TextSize() {
    const float v = PlayerPrefs::GetFloat(kTextSizeKey, 0);
    // Infinity and NaN have no whole number to round to. Others are rounded, then held in range:
    // 1.6 and 7 both give 2.
    if (!std::isfinite(v)) return 0;
    return std::clamp(static_cast<int>(std::lround(v)), 0, kTextSizes - 1);
}

void AccessSettings::SetTextSize(int size) {
    PlayerPrefs::SetFloat(kTextSizeKey, static_cast<float>(std::clamp(size, 0, kTextSizes - 1)));
    Store();
}

bool AccessSettings::HighContrast() { return GetFlag(kHighContrastKey, false); }
void AccessSettings::SetHighContrast(bool on) { SetFlag(kHighContrastKey, on); }

bool AccessSettings::JoystickOnRight() { return GetFlag(kJoystickRightKey, false); }
void AccessSettings::SetJoystickOnRight(bool right) { SetFlag(kJoystickRightKey, right); }

void AccessSettings::Store() {
    ++Changes();
    PlayerPrefs::Save();
}

unsigned AccessSettings::Version() { return Changes(); }

}  // namespace cid
