#pragma once
// The quest tracker display "Quest Tracker HUD": every active quest, sorted by title,
// with the description of its current entry (the first active one), its "[var=Name]"
// filled in. It follows the quest journal however the states change: conversations,
// scripted actions, minigames, loading a save; and the variables the shown entries
// name, so a counter in an entry counts up as the player collects. "Replay Button"
// ("Ouvir") beside the list asks for it to be read aloud; it shows while the list has
// something. The list sits on a dark panel of about its text's height, so it reads over
// the bright ground of every scene.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/DialogueValue.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

class Button;
class DialogueState;
class QuestJournal;
class Text;

class QuestTrackerHud : public Behaviour {
public:
    Text* List() const { return list_.get(); }
    Button* ReplayButton() const;
    // The text shown for a journal; remembers the variables it names and their values.
    std::string Describe(const QuestJournal& journal, const DialogueState& state);

    void Awake() override;
    void LateUpdate() override;

    static constexpr const char* kObjectName = "Quest Tracker HUD";
    static constexpr int kSortingOrder = 10;
    // The list's room: clear of the buttons the scenes put below it.
    static constexpr float kListWidth = 340;
    static constexpr float kListHeight = 256;
    static constexpr int kFontSize = 20;
    // The panel's height for a text: its lines, with the long ones wrapped, by an
    // average letter width (the panel is drawn without the font at hand).
    static float PanelHeight(const std::string& text);

private:
    // True when any quest or entry state differs from the last refresh; remembers them.
    bool Changed(const QuestJournal& journal);
    // True when a variable the shown text names has another value than when shown.
    bool VariablesChanged(const DialogueState& state) const;

    struct Watched {
        std::string name;
        DialogueValue value;
    };

    Handle<Text> list_;
    Handle<GameObject> panel_;
    Handle<Button> replay_;
    std::vector<QuestState> seen_;
    std::vector<Watched> watched_;
};

}  // namespace cid
