/*
 * Shows the accessibility choices and changes them when asked. Each button method changes
 * AccessSettings and then has ShowChoices write all labels from it, so the panel keeps no copy of
 * the choices that could disagree. The voice volume works differently: Update compares the slider
 * with the setting, applies a difference at once, and stores it when the slider rests or the panel
 * is disabled.
 */
#include "game/menus/AccessSettingsPanel.h"

#include "game/access/AccessSettings.h"
#include "game/narration/Narration.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/speech/Speech.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(AccessSettingsPanel);

void AccessSettingsPanel::DeclareFields(FieldSet<AccessSettingsPanel>& f) {
    f.Add("readToMeLabel", &AccessSettingsPanel::readToMeLabel)
        .Add("calmModeLabel", &AccessSettingsPanel::calmModeLabel)
        .Add("textSizeLabel", &AccessSettingsPanel::textSizeLabel)
        .Add("contrastLabel", &AccessSettingsPanel::contrastLabel)
        .Add("joystickLabel", &AccessSettingsPanel::joystickLabel)
        .Add("voiceVolume", &AccessSettingsPanel::voiceVolume);
    f.Method("ToggleReadToMe", &AccessSettingsPanel::ToggleReadToMe)
        .Method("ToggleCalmMode", &AccessSettingsPanel::ToggleCalmMode)
        .Method("NextTextSize", &AccessSettingsPanel::NextTextSize)
        .Method("ToggleHighContrast", &AccessSettingsPanel::ToggleHighContrast)
        .Method("SwitchJoystickSide", &AccessSettingsPanel::SwitchJoystickSide);
}

const char* AccessSettingsPanel::ReadToMeText(bool on) { return on ? "Ler para mim: sim" : "Ler para mim: não"; }
const char* AccessSettingsPanel::CalmModeText(bool on) { return on ? "Modo calmo: sim" : "Modo calmo: não"; }
const char* AccessSettingsPanel::TextSizeText(int size) {
    static constexpr const char* kSizes[] = {"Letras: normais", "Letras: grandes", "Letras: enormes"};
    // Clamps to the nearest known size, so -1 gives the first text. The bound is kTextSizes and
    // not the array's length, so kSizes needs a text for each size that constant allows.
    return kSizes[size < 0 ? 0 : size >= AccessSettings::kTextSizes ? AccessSettings::kTextSizes - 1 : size];
}
const char* AccessSettingsPanel::ContrastText(bool on) { return on ? "Alto contraste: sim" : "Alto contraste: não"; }
const char* AccessSettingsPanel::JoystickText(bool right) {
    return right ? "Controle: na direita" : "Controle: na esquerda";
}

void AccessSettingsPanel::ShowChoices() {
    // Every label is optional; a missing one is skipped and the others are still written.
    if (Text* t = readToMeLabel.get()) t->text = ReadToMeText(AccessSettings::ReadToMe());
    if (Text* t = calmModeLabel.get()) t->text = CalmModeText(AccessSettings::CalmMode());
    if (Text* t = textSizeLabel.get()) t->text = TextSizeText(AccessSettings::TextSize());
    if (Text* t = contrastLabel.get()) t->text = ContrastText(AccessSettings::HighContrast());
    if (Text* t = joystickLabel.get()) t->text = JoystickText(AccessSettings::JoystickOnRight());
}

void AccessSettingsPanel::OnEnable() {
    ShowChoices();
    // Brings the slider to the current setting before the first Update, which would otherwise take
    // an old slider value for the player's change. Set without notification, since nothing was
    // chosen here.
    if (Slider* s = voiceVolume.get()) s->SetValueWithoutNotify(AccessSettings::VoiceVolume());
}

void AccessSettingsPanel::Update() {
    const Slider* s = voiceVolume.get();
    if (s && s->value() != AccessSettings::VoiceVolume()) {
        AccessSettings::SetVoiceVolume(s->value());
        // Reads the value back from AccessSettings, so speech uses the volume as the settings hold
        // it.
        Speech::SetVolume(AccessSettings::VoiceVolume());
        unsavedVolume_ = true;
        // Leaves the storing to the first frame in which slider and setting agree.
        return;
    }
    // A drag changes the volume frame after frame: it is stored once it rests.
    if (unsavedVolume_) {
        unsavedVolume_ = false;
        AccessSettings::Store();
    }
}

// Covers a panel closed in the middle of a drag, before an Update has seen the slider at rest.
void AccessSettingsPanel::OnDisable() {
    if (!unsavedVolume_) return;
    unsavedVolume_ = false;
    AccessSettings::Store();
}

void AccessSettingsPanel::ToggleReadToMe() {
    const bool on = !AccessSettings::ReadToMe();
    AccessSettings::SetReadToMe(on);
    ShowChoices();
    // The setting is already changed here, so the announcement is made with reading on. Turning it
    // off announces nothing and stops the narration instead.
    if (on)
        Narration::Read("Agora eu leio para você.");
    else
        Narration::Stop();
}

void AccessSettingsPanel::ToggleCalmMode() {
    AccessSettings::SetCalmMode(!AccessSettings::CalmMode());
    ShowChoices();
    // Read after ShowChoices, so the label already holds the new choice; without a label nothing
    // is read.
    if (Text* t = calmModeLabel.get()) Narration::Read(t->text);
}

void AccessSettingsPanel::NextTextSize() {
    // Goes round: with three sizes, 0 leads to 1, 1 to 2, and 2 back to 0.
    AccessSettings::SetTextSize((AccessSettings::TextSize() + 1) % AccessSettings::kTextSizes);
    ShowChoices();
    if (Text* t = textSizeLabel.get()) Narration::Read(t->text);
}

void AccessSettingsPanel::ToggleHighContrast() {
    AccessSettings::SetHighContrast(!AccessSettings::HighContrast());
    ShowChoices();
    if (Text* t = contrastLabel.get()) Narration::Read(t->text);
}

void AccessSettingsPanel::SwitchJoystickSide() {
    // Flips the side through the setting; the label read below is rewritten from it first.
    AccessSettings::SetJoystickOnRight(!AccessSettings::JoystickOnRight());
    ShowChoices();
    if (Text* t = joystickLabel.get()) Narration::Read(t->text);
}

}  // namespace cid
