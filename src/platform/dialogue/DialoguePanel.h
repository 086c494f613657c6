#pragma once
// The dialogue panel: the speaker's name, the line, a continue button while the line
// offers no response, and one button per offered response ("Response 1", ...), all
// under "Window", which shows only while a conversation runs. Clicking advances the
// running conversation. "Replay Button" ("Ouvir") asks for the line again: whoever
// reads lines aloud listens to it.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/TextAnchor.h"

namespace cid {

class Button;
class ConversationEngine;
class GameObject;
class Text;

class DialoguePanel : public Behaviour {
public:
    // Shows the engine's current line and its responses.
    void Show(const ConversationEngine& engine);
    void Hide();

    GameObject* Window() const { return window_.get(); }
    Text* SpeakerName() const { return speaker_.get(); }
    Text* LineText() const { return line_.get(); }
    Button* ContinueButton() const { return continue_.get(); }
    Button* ReplayButton() const { return replay_.get(); }
    // The buttons made so far; those beyond the offered responses are inactive.
    const std::vector<Handle<Button>>& ResponseButtons() const { return responses_; }

    void Awake() override;

    static constexpr const char* kObjectName = "Dialogue Panel";
    static constexpr int kSortingOrder = 100;

private:
    Button& MakeButton(const std::string& name, TextAnchor alignment);
    void LayOut(std::size_t responses);

    Handle<GameObject> window_;
    Handle<Text> speaker_, line_;
    Handle<Button> continue_, replay_;
    std::vector<Handle<Button>> responses_;
};

}  // namespace cid
