#pragma once
// The tags and scene-object names that the game's code looks for, each written once.
// Content files spell them the same way; `cidadela --validate` reports a scene that
// lacks one a behaviour declares.

namespace cid::names {

// Tags.
inline constexpr const char* kPlayerTag = "Player";  // the avatar
inline constexpr const char* kGameControllerTag = "GameController";  // the joystick control
inline constexpr const char* kGameManagerTag = "GameManager";        // the scene's quest or minigame manager
inline constexpr const char* kTutorialTag = "Tutorial";              // a minigame's how-to-play panel

// Scene objects.
inline constexpr const char* kMainCanvas = "Main Canvas";
inline constexpr const char* kCommandButtons = "Command Buttons";
inline constexpr const char* kAudioManager = "Audio Manager";
inline constexpr const char* kButtonsAudio = "Buttons Audio";
inline constexpr const char* kRunButton = "Run Button";
inline constexpr const char* kMinimap = "Minimap";
inline constexpr const char* kMinimapCamera = "Minimap Camera";
inline constexpr const char* kAvatarCamera = "Avatar Camera";
inline constexpr const char* kSaveManager = "SaveManager";
// The remedy run's two track sections.
inline constexpr const char* kEnviroment = "Enviroment";
inline constexpr const char* kEnviroment2 = "Enviroment 2";
// The avatar the spawner makes.
inline constexpr const char* kAvatar = "PlayerChar";

}  // namespace cid::names
