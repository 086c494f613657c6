#pragma once
// The quest tracker display "Quest Tracker HUD": every active quest, sorted by title,
// with the description of its current entry (the first active one). It follows the
// quest journal however the states change: conversations, scripted actions,
// minigames, loading a save. "Replay Button" ("Ouvir") beside the list asks for it
// to be read aloud; it shows while the list has something.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

class Button;
class QuestJournal;
class Text;

class QuestTrackerHud : public Behaviour {
public:
    Text* List() const { return list_.get(); }
    Button* ReplayButton() const;
    // The text shown for a journal.
    static std::string Describe(const QuestJournal& journal);

    void Awake() override;
    void LateUpdate() override;

    static constexpr const char* kObjectName = "Quest Tracker HUD";
    static constexpr int kSortingOrder = 10;

private:
    // True when any quest or entry state differs from the last refresh; remembers them.
    bool Changed(const QuestJournal& journal);

    Handle<Text> list_;
    Handle<Button> replay_;
    std::vector<QuestState> seen_;
};

}  // namespace cid
