#pragma once
// A text input: a tap on it starts editing, typed text goes to it while it is being
// edited, and editing ends with the return key, a typed line break, a press anywhere
// else or DeactivateInputField. characterLimit counts characters, not bytes (0: no
// limit).

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cid {

class Text;

class InputField : public Behaviour, public PointerClickHandler {
public:
    static void DeclareFields(FieldSet<InputField>& f);

    bool interactable = true;
    int characterLimit = 0;
    // Shows the text.
    Handle<Text> textComponent;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; tells the listeners when the text changed.
    void SetText(std::string_view text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed text: characters are added, a backspace removes the last character, a
    // line break ends editing.
    void Type(std::string_view typed);

    void Awake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace cid
