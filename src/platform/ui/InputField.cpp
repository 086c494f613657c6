/*
 * Holds the edited string of a text input and mirrors it into a Text component. A click leads to
 * ActivateInputField, which registers the field with the UiModule; typed bytes then reach Type,
 * which edits a copy and commits it through SetText. Editing ends in DeactivateInputField, also
 * when the component is disabled. Limits and backspaces work on whole UTF-8 characters, found by
 * their first bytes.
 */
#include "platform/ui/InputField.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

// In UTF-8 the bytes after a character's first have the top bits 10.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += !IsContinuation(c);
    return n;
}

// The byte length of the first `characters` characters of `s`.
std::size_t PrefixBytes(std::string_view s, std::size_t characters) {
    std::size_t i = 0, seen = 0;
    while (i < s.size()) {
        // Stops at the first byte of the character after the last one wanted, so none is split:
        // for "aéb" and 2 characters it returns 3, as é takes two bytes.
        if (!IsContinuation(s[i]) && seen++ == characters) break;
        ++i;
    }
    return i;
}

void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::DeclareFields(FieldSet<InputField>& f) {
    f.Add("interactable", &InputField::interactable)
        .Add("characterLimit", &InputField::characterLimit)
        .Add("text", &InputField::text_)
        .Add("textComponent", &InputField::textComponent);
    f.Method("ActivateInputField", &InputField::ActivateInputField);
    f.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::Awake() {
    // The loaded text has not passed through SetText, so it is cut here, without telling
    // listeners.
    if (characterLimit > 0) text_.resize(PrefixBytes(text_, static_cast<std::size_t>(characterLimit)));
    Show();
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = text_;
}

void InputField::SetText(std::string_view text) {
    if (characterLimit > 0) text = text.substr(0, PrefixBytes(text, static_cast<std::size_t>(characterLimit)));
    // Compared after the cut, so typing into a full field raises no event.
    if (text == text_) return;
    text_.assign(text);
    Show();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || focused_) return;
    if (auto* ui = world().module<UiModule>()) ui->Focus(this);
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested call to this method returns at once and
    // onEndEdit is not raised twice.
    focused_ = false;
    if (auto* ui = world().module<UiModule>()) ui->Unfocus(this);
    onEndEdit.Invoke(text_);
}

void InputField::Type(std::string_view typed) {
    if (!focused_) return;
    std::string next = text_;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\n' || c == '\r') {
            // Commits first, so onValueChanged comes before onEndEdit and the latter gets the
            // final text. Whatever follows the line break is dropped.
            SetText(next);
            DeactivateInputField();
            return;
        }
        if (c == '\b') {
            PopCharacter(next);
            continue;
        }
        // Drops other control characters. Without the cast, bytes from 0x80 up would be negative
        // where char is signed, and accented letters would be lost.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        const bool starts = !IsContinuation(c);
        // Counts the working copy, so an earlier backspace makes room: with a limit of 3, "abc"
        // and typed "\bd" give "abd".
        if (starts && characterLimit > 0 && CountCharacters(next) >= static_cast<std::size_t>(characterLimit)) {
            // Skip the whole character, not just its first byte.
            while (i + 1 < typed.size() && IsContinuation(typed[i + 1])) ++i;
            continue;
        }
        next.push_back(c);
    }
    SetText(next);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

CID_REGISTER_COMPONENT(InputField);

}  // namespace cid
