#pragma once
// The settings that let every child play: reading aloud ("Ler para mim") and its
// volume ("Voz"), the calm mode ("Modo calmo"), the text size, the high-contrast
// interface and the joystick's side. Kept in the stored settings beside the volumes;
// a missing or damaged value reads as its default.

namespace cid {

class AccessSettings {
public:
    static constexpr const char* kReadToMeKey = "readToMe";
    static constexpr const char* kVoiceVolumeKey = "volumeVoice";
    static constexpr const char* kCalmModeKey = "calmMode";
    static constexpr const char* kTextSizeKey = "textSize";
    static constexpr const char* kHighContrastKey = "highContrast";
    static constexpr const char* kJoystickRightKey = "joystickRight";

    static constexpr float kDefaultVoiceVolume = 1.0f;
    // What the calm mode changes: minigame time limits, and the remedy run's top speed.
    static constexpr float kCalmTimeFactor = 1.5f;
    static constexpr float kCalmTopSpeedFactor = 0.7f;
    static constexpr int kTextSizes = 3;

    // On by default: a child who cannot read yet hears the game from the first line.
    static bool ReadToMe();
    static void SetReadToMe(bool on);
    static float VoiceVolume();
    static void SetVoiceVolume(float volume);
    // Off by default, so the game plays as written.
    static bool CalmMode();
    static void SetCalmMode(bool on);
    // 0 normal, 1 large, 2 largest.
    static int TextSize();
    static void SetTextSize(int size);
    static bool HighContrast();
    static void SetHighContrast(bool on);
    static bool JoystickOnRight();
    static void SetJoystickOnRight(bool right);

    // The stored file is written in the background after each change.
    static void Store();
    // Goes up at every change, so what shows a setting can tell it changed.
    static unsigned Version();
};

}  // namespace cid
