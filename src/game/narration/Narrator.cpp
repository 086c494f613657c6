/*
 * Connects the dialogue service, the quest tracker and the buttons to Narration. Start hands over
 * the voices and registers the listeners; from then on dialogue lines arrive by callback, while
 * the tracker's text is compared with its last known state in LateUpdate. Automatic reading and
 * replaying a line share ReadLine, which differs only by a flag. OnDestroy takes back the
 * registrations with the UI module and the conversations, provided Start ran.
 */
#include "game/narration/Narrator.h"

#include <algorithm>
#include <utility>

#include "game/narration/Narration.h"
#include "game/narration/SpokenText.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/ConversationEngine.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/DialoguePanel.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueText.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"

namespace cid {
namespace {

constexpr const char* kPlayer = "Player";

// The tracker's quests, each with its entry: blocks apart by a blank line.
std::vector<std::string> Quests(const std::string& text) {
    // "A\na\n\nB\nb" gives the blocks "A\na" and "B\nb". Empty blocks, left by further blank
    // lines, are skipped. After the last block the position passes the end of the text, which ends
    // the loop.
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\n\n", at);
        if (end == std::string::npos) end = text.size();
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

}  // namespace

CID_REGISTER_COMPONENT(Narrator);

void Narrator::DeclareFields(FieldSet<Narrator>& f) {
    f.Add("voices", &Narrator::voices);
    f.Method("ReplayLine", &Narrator::ReplayLine).Method("ReplayTracker", &Narrator::ReplayTracker);
}

void Narrator::Start() {
    Narration::SetVoices(voices);
    started_ = true;
    // Set before the check for a dialogue service, so labels can be read even where there is none.
    if (UiModule* ui = world().module<UiModule>()) ui->SetLabelListener(&Narrator::ReadLabel);
    DialogueManager* manager = gameObject().GetComponent<DialogueManager>();
    system_ = manager ? manager->System() : nullptr;
    if (!system_) return;
    // The returned number is kept because OnDestroy needs it to remove this listener, whose
    // callback holds a plain pointer to this object.
    listener_ = system_->Conversations().AddListener(
        {.nodeShown = [this](const DialogueNode&) { ReadLine(false); },
         .ended = [](const Conversation&) { Narration::Stop(); }});
    const Handle<Behaviour> self(*this);
    // Only direct children are searched; a panel or tracker placed deeper would get no replay
    // listener, and such a tracker would not be watched for new entries.
    for (Transform* t : transform().children()) {
        if (auto* panel = t->gameObject().GetComponent<DialoguePanel>(); panel && panel->ReplayButton())
            panel->ReplayButton()->onClick.AddListener(self, [this] { ReplayLine(); });
        if (auto* tracker = t->gameObject().GetComponent<QuestTrackerHud>()) {
            tracker_ = Handle<QuestTrackerHud>(*tracker);
            if (tracker->ReplayButton()) tracker->ReplayButton()->onClick.AddListener(self, [this] { ReplayTracker(); });
        }
    }
}

void Narrator::OnDestroy() {
    // A second manager that gave way to the first never started: the first still reads.
    if (!started_) return;
    if (UiModule* ui = world().module<UiModule>()) ui->SetLabelListener(nullptr);
    // The service may have gone first, with the manager beside this.
    DialogueManager* manager = DialogueManager::Instance();
    // system_ is a plain pointer and may dangle by now. It is compared with the living manager's
    // service before it is used, and never followed when they differ.
    if (system_ && listener_ && manager && manager->System() == system_) system_->Conversations().RemoveListener(listener_);
    system_ = nullptr;
    Narration::Stop();
}

void Narrator::ReadLine(bool onRequest) {
    if (!system_) return;
    const ConversationEngine& engine = system_->Conversations();
    const DialogueNode* node = engine.CurrentNode();
    if (!node) return;
    // The first text interrupts what is being read and the later ones queue behind it, so a line
    // and its responses are heard in order. A request uses the variants that ignore the setting.
    const auto read = [onRequest](const std::string& text, const std::string& speaker, bool first) {
        if (onRequest && first)
            Narration::ReadOnRequest(text, speaker);
        else if (onRequest)
            Narration::ReadNextOnRequest(text, speaker);
        else if (first)
            Narration::Read(text, speaker);
        else
            Narration::ReadNext(text, speaker);
    };
    // Reading by itself needs an active conversation; a replay needs only a current node.
    if (!onRequest && !engine.IsActive()) return;
    // As the panel shows them: a "[var=Nome]" is read as the name the player typed.
    const DialogueState& state = system_->State();
    const auto shown = [&state](const std::string& text) {
        return DialogueText::HasVariables(text) ? DialogueText::Fill(text, state) : text;
    };
    read(shown(node->text), node->speaker, true);
    // A response without a speaker is read as the player's, while a line without one falls to the
    // narrator in VoiceFor.
    for (const DialogueNode* response : engine.Responses())
        read(shown(response->text), response->speaker.empty() ? kPlayer : response->speaker, false);
}

void Narrator::ReplayLine() { ReadLine(true); }

void Narrator::ReplayTracker() {
    const QuestTrackerHud* tracker = tracker_.get();
    if (const Text* list = tracker ? tracker->List() : nullptr) Narration::ReadOnRequest(list->text);
}

void Narrator::LateUpdate() {
    const QuestTrackerHud* tracker = tracker_.get();
    const Text* list = tracker ? tracker->List() : nullptr;
    if (!system_ || !list) return;
    // Nearly every frame ends here, before any text is copied or split. The opening frames must
    // pass even with unchanged text, so that they are counted.
    if (framesSeen_ >= kOpeningFrames && list->text == trackerShown_) return;
    const std::string& shown = list->text;
    // The entries shown as the scene opens (the tracker fills its list in its first
    // frames) are the ones a child already knows: only those that appear later are read.
    if (framesSeen_ < kOpeningFrames) {
        // Only frames with both a service and a list count. The first two store the text unread;
        // from the third on, a difference is read.
        ++framesSeen_;
        trackerShown_ = shown;
        return;
    }
    // Returns without storing the text, so the change is still found in the first frame after the
    // conversation.
    if (system_->Conversations().IsActive()) return;  // read once the conversation is over
    const std::string before = std::exchange(trackerShown_, shown);
    const std::vector<std::string> old = Quests(before);
    bool started = false;
    for (const std::string& line : Quests(shown)) {
        // Whole blocks are compared, so a known quest with a changed entry counts as new. If A1,
        // B1 becomes A2, B1, C1, then A2 is read at once and C1 queued behind it; a quest that
        // disappears is not mentioned.
        if (std::find(old.begin(), old.end(), line) != old.end()) continue;
        if (started)
            Narration::ReadNext(line);
        else
            Narration::Read(line);
        started = true;
    }
}

void Narrator::ReadLabel(GameObject& button) {
    std::vector<Text*> texts;
    button.GetComponentsInChildren(texts);
    std::string label;
    // A button may hold several texts; they are joined into one reading so that they do not
    // interrupt each other.
    for (const Text* t : texts) SpokenText::Append(label, t->text);
    if (!label.empty()) Narration::ReadOnRequest(label);
}

}  // namespace cid
