/*
 * Shows the active quests as a text list with a backdrop and a replay button, which Awake builds
 * and LateUpdate keeps current. The text is rebuilt only when a quest or entry state differs from
 * seen_, or a variable from its copy in watched_. Describe fills watched_ anew while it writes the
 * text, so the variables compared are those of the entries on show.
 */
#include "platform/dialogue/QuestTrackerHud.h"

#include <algorithm>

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

constexpr Color kReplayColor{0.08f, 0.4f, 0.75f, 1};
constexpr Color kPanelColor{0.08f, 0.1f, 0.16f, 0.92f};
constexpr float kPadding = 10;
// Of the font size: an average letter's width, and a line's height.
constexpr float kLetterWidth = 0.55f;
constexpr float kLineHeight = 1.3f;

}  // namespace

CID_REGISTER_COMPONENT(QuestTrackerHud);

void QuestTrackerHud::Awake() {
    GameObject& panel = world().CreateObject("Quest Panel", &transform());
    RectTransform& pr = panel.AddComponent<RectTransform>();
    pr.SetAnchors({0, 1}, {0, 1});
    pr.SetPivot({0, 1});
    // The list's corner moved out by the padding: from (24, -80) to (14, -70). With twice the
    // padding added to the width, a rim of 10 is left on either side.
    pr.SetAnchoredPosition({24 - kPadding, -80 + kPadding});
    pr.SetSizeDelta({kListWidth + 2 * kPadding, 0});
    Image& backdrop = panel.AddComponent<Image>();
    backdrop.color = kPanelColor;
    backdrop.raycastTarget = false;
    // Hidden, like the button below, until LateUpdate has some text to show; the height of 0 is
    // also replaced there.
    panel.SetActive(false);
    panel_ = panel;

    GameObject& list = world().CreateObject("Quest List", &transform());
    RectTransform& r = list.AddComponent<RectTransform>();
    r.SetAnchors({0, 1}, {0, 1});
    r.SetPivot({0, 1});
    // Below its "Ouvir" button, clear of the status display in the middle of the top edge.
    r.SetAnchoredPosition({24, -80});
    r.SetSizeDelta({kListWidth, kListHeight});
    Text& text = list.AddComponent<Text>();
    text.fontSize = kFontSize;
    // Over the scene, a dark rim keeps the letters readable on any ground.
    text.outline = {0.05f, 0.07f, 0.12f, 0.9f};
    // The list sits over the scene; touches go through it.
    text.raycastTarget = false;
    list_ = text;

    GameObject& replay = world().CreateObject("Replay Button", &transform());
    RectTransform& rr = replay.AddComponent<RectTransform>();
    rr.SetAnchors({0, 1}, {0, 1});
    rr.SetPivot({0, 1});
    rr.SetAnchoredPosition({24, -12});
    rr.SetSizeDelta({130, 48});
    replay.AddComponent<Image>().color = kReplayColor;
    GameObject& label = world().CreateObject("Label", &replay.transform());
    RectTransform& lr = label.AddComponent<RectTransform>();
    // Anchored to opposite corners with no size of its own, the label covers the whole button.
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
    // Called on its own line, before the variables are looked at, because it also brings seen_ up
    // to date. VariablesChanged alters nothing, so skipping it is harmless.
    const bool states = Changed(system->Quests());
    if (!states && !VariablesChanged(system->State())) return;
    list_->text = Describe(system->Quests(), system->State());
    // With no active quest the text is empty, and both the button and the panel disappear.
    if (Button* replay = replay_.get()) replay->gameObject().SetActive(!list_->text.empty());
    if (GameObject* panel = panel_.get()) {
        panel->SetActive(!list_->text.empty());
        if (RectTransform* r = panel->GetComponent<RectTransform>())
            r->SetSizeDelta({kListWidth + 2 * kPadding, PanelHeight(list_->text) + 2 * kPadding});
    }
}

// Estimates the height from an average letter width instead of measuring the text. With 30 letters
// to a line, 30 letters take one line, 31 take two, and an empty line still counts as one. The
// list must be wider than one letter, since perLine is a divisor.
float QuestTrackerHud::PanelHeight(const std::string& text) {
    const auto perLine = static_cast<std::size_t>(kListWidth / (kLetterWidth * kFontSize));
    std::size_t lines = 0, letters = 0;
    const auto endLine = [&] { lines += letters == 0 ? 1 : (letters + perLine - 1) / perLine; };
    for (const char c : text) {
        if (c == '\n') {
            endLine();
            letters = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++letters;  // a letter's first byte
        }
    }
    // The last line has no line break behind it and is counted here.
    endLine();
    // The list is no higher than kListHeight, so the backdrop stops there too.
    return std::min(kListHeight, static_cast<float>(lines) * kLineHeight * kFontSize);
}

std::string QuestTrackerHud::Describe(const QuestJournal& journal, const DialogueState& state) {
    watched_.clear();
    std::string text;
    for (const std::string& title : journal.ActiveQuestTitles()) {
        if (!text.empty()) text += "\n\n";
        text += title;
        // Not null, as the title comes from this same journal.
        const QuestJournal::Quest* quest = journal.Find(title);
        for (std::size_t i = 0; i < quest->entries.size(); ++i)
            if (quest->entries[i] == QuestState::Active) {
                // Just the first active entry of a quest is written; the break below skips the
                // rest. A quest without one shows its title alone.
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

// Flattens the journal into one row of states, each quest followed by its entries, so a quest with
// two entries takes three places in seen_. On the first call seen_ is empty, and any quest counts
// as a change.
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
    // Runs to the end even after a difference, or the places behind it would stay outdated and
    // cause another rebuild on the next frame.
    for (const QuestJournal::Quest& q : journal.Quests()) {
        see(q.state);
        for (QuestState e : q.entries) see(e);
    }
    seen_.resize(n);
    return changed;
}

}  // namespace cid
