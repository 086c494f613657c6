#pragma once
// The settings that let every child play, on their own panel ("Ler e jogar"): reading
// aloud, the voice's volume, the calm mode, the text size, high contrast and the
// joystick's side. Each switch is a button whose label says the current choice; the
// voice slider is read while the panel shows and stored once it rests.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Slider;
class Text;

class AccessSettingsPanel : public Behaviour {
public:
    Handle<Text> readToMeLabel;
    Handle<Text> calmModeLabel;
    Handle<Text> textSizeLabel;
    Handle<Text> contrastLabel;
    Handle<Text> joystickLabel;
    Handle<Slider> voiceVolume;

    void ToggleReadToMe();
    void ToggleCalmMode();
    void NextTextSize();
    void ToggleHighContrast();
    void SwitchJoystickSide();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The labels' texts for the current settings.
    static const char* ReadToMeText(bool on);
    static const char* CalmModeText(bool on);
    static const char* TextSizeText(int size);
    static const char* ContrastText(bool on);
    static const char* JoystickText(bool right);

    static void DeclareFields(FieldSet<AccessSettingsPanel>& f);

private:
    void ShowChoices();

    bool unsavedVolume_ = false;
};

}  // namespace cid
