#include "platform/dialogue/QuestTrackerHud.h"

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {

namespace {

constexpr Color kReplayColor{0.2f, 0.45f, 0.8f, 0.9f};

}  // namespace

CID_REGISTER_COMPONENT(QuestTrackerHud);

void QuestTrackerHud::Awake() {
    GameObject& list = world().CreateObject("Quest List", &transform());
    RectTransform& r = list.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    // Below its "Ouvir" button, clear of the status display in the middle of the top edge.
    r.SetAnchoredPosition({24, -72});
    r.SetSizeDelta({340, 400});
    Text& text = list.AddComponent<Text>();
    text.fontSize = 20;
    // Over the scene, a dark rim keeps the letters readable on any ground.
    text.outline = {0.05f, 0.07f, 0.12f, 0.9f};
    // The list sits over the scene; touches go through it.
    text.raycastTarget = false;
    list_ = text;

    GameObject& replay = world().CreateObject("Replay Button", &transform());
    RectTransform& rr = replay.AddComponent<RectTransform>();
    rr.SetAnchors({0, 1}, {0, 1});
    rr.SetPivot({0, 1});
    rr.SetAnchoredPosition({24, -20});
    rr.SetSizeDelta({110, 40});
    replay.AddComponent<Image>().color = kReplayColor;
    GameObject& label = world().CreateObject("Label", &replay.transform());
    RectTransform& lr = label.AddComponent<RectTransform>();
    lr.SetAnchors({0, 0}, {1, 1});
    lr.SetSizeDelta({0, 0});
    Text& labelText = label.AddComponent<Text>();
    labelText.text = "Ouvir";
    labelText.fontSize = 20;
    labelText.alignment = TextAnchor::MiddleCenter;
    replay_ = replay.AddComponent<Button>();
    replay.SetActive(false);
}

Button* QuestTrackerHud::ReplayButton() const { return replay_.get(); }

void QuestTrackerHud::LateUpdate() {
    DialogueSystem* system = Dialogue::System();
    if (!system || !list_) return;
    const bool states = Changed(system->Quests());
    if (!states && !VariablesChanged(system->State())) return;
    list_->text = Describe(system->Quests(), system->State());
    if (Button* replay = replay_.get()) replay->gameObject().SetActive(!list_->text.empty());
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
