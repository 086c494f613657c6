#include "platform/dialogue/QuestTrackerHud.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(QuestTrackerHud);

void QuestTrackerHud::Awake() {
    GameObject& list = world().CreateObject("Quest List", &transform());
    RectTransform& r = list.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    r.SetAnchoredPosition({24, -24});
    r.SetSizeDelta({420, 400});
    Text& text = list.AddComponent<Text>();
    text.fontSize = 20;
    // The list sits over the scene; touches go through it.
    text.raycastTarget = false;
    list_ = text;
}

void QuestTrackerHud::LateUpdate() {
    DialogueSystem* system = Dialogue::System();
    if (!system || !list_) return;
    const bool states = Changed(system->Quests());
    if (!states && !VariablesChanged(system->State())) return;
    list_->text = Describe(system->Quests(), system->State());
}

std::string QuestTrackerHud::Describe(const QuestJournal& journal, const DialogueState& state) {
    watched_.clear();
    std::string text;
    for (const std::string& title : journal.ActiveQuestTitles()) {
        if (!text.empty()) text += "\n\n";
        text += title;
        const QuestJournal::Quest* quest = journal.Find(title);
        for (std::size_t i = 0; i < quest->entries.size(); ++i)
            if (quest->entries[i] == QuestState::Active) {
                const std::string& description = quest->descriptions[i];
                for (std::string_view name : DialogueText::Variables(description))
                    if (const DialogueValue* value = state.FindVariable(name))
                        watched_.push_back({std::string(name), *value});
                text += "\n- " + DialogueText::Fill(description, state);
                break;
            }
    }
    return text;
}

bool QuestTrackerHud::VariablesChanged(const DialogueState& state) const {
    for (const Watched& w : watched_) {
        const DialogueValue* value = state.FindVariable(w.name);
        if (value && *value != w.value) return true;
    }
    return false;
}

bool QuestTrackerHud::Changed(const QuestJournal& journal) {
    std::size_t n = 0;
    bool changed = false;
    const auto see = [&](QuestState state) {
        if (n == seen_.size()) {
            seen_.push_back(state);
            changed = true;
        } else if (seen_[n] != state) {
            seen_[n] = state;
            changed = true;
        }
        ++n;
    };
    for (const QuestJournal::Quest& q : journal.Quests()) {
        see(q.state);
        for (QuestState e : q.entries) see(e);
    }
    seen_.resize(n);
    return changed;
}

}  // namespace cid
