/*
 * Keeps two parallel static lists, quest titles and their current entries, in step with the
 * dialogue journal and passes each change to the scene's managers. Awake collects the managers and
 * the save writer, then Start fills the lists and begins watching entries. From there an entry
 * observer calls OnQuestStateChanged, which advances the entry, tells the managers and schedules a
 * delayed save. The lists outlive the component but its observers are tied to it, so they are
 * removed when it is destroyed.
 */
#include "game/quests/QuestManager.h"

#include <algorithm>

#include "game/SceneNames.h"
#include "game/map/MinimapIconScript.h"
#include "game/quests/QuestStateManager.h"
#include "game/quests/SaveSlotWriter.h"
#include "platform/core/Collaborators.h"
#include "platform/core/StaticState.h"
#include "platform/core/World.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/lifecycle/AppFocus.h"

namespace cid {

CID_REGISTER_COMPONENT(QuestManager);

std::vector<std::int32_t> QuestManager::currentQuestsEntry;
std::vector<std::string> QuestManager::activeQuestsName;
bool QuestManager::loadedQuests = false;
// Empty until the first tracker starts or a game is loaded, meaning there is nothing yet to
// compare the lists with.
std::optional<QuestManager::TrackedLists> QuestManager::lastSaved_;

namespace {

const bool kResetRegistered = StaticState::Register("QuestManager", &QuestManager::ResetQuests);

}  // namespace

void QuestManager::DeclareFields(FieldSet<QuestManager>& f) {
    f.Find("minimap", &QuestManager::minimap, ByName(names::kMinimap), LookupWhen::Creation,
           Need::Optional);
}

// The managers must be collected before Start, whose first pass already reports to them.
// managersFound_ records that the tagged object exists, even if it carries no quest-state manager.
void QuestManager::Awake() {
    if (GameObject* managers = world().FindWithTag("GameManager")) {
        std::vector<QuestStateManager*> found;
        managers->GetComponents(found);
        for (QuestStateManager* m : found) questStateManager.emplace_back(m);
        managersFound_ = true;
    }
    // The writer is recognised by its interface, not by a concrete type, and the first match is
    // used.
    if (GameObject* saver = world().Find("SaveManager"))
        for (const auto& c : saver->components())
            if (dynamic_cast<SaveSlotWriter*>(c.get())) {
                save = Handle<Component>(c.get());
                break;
            }
}

void QuestManager::Start() {
    Dialogue::BindFunction("UpdateQuestManager", *this, &QuestManager::UpdateQuestManager);
    // Must run before the comparison below, because it may rebuild the lists. If the last save
    // held entry 2 of a quest and the journal now gives 3, the lists differ and a save is
    // scheduled; lists just loaded compare equal and cause none.
    UpdateQuestManager();
    if (!lastSaved_) lastSaved_ = Current();
    else if (managersFound_ && save && *lastSaved_ != Current()) StartCoroutine(SaveSoon());
}

void QuestManager::AdoptLoaded(std::vector<std::string> names, std::vector<std::int32_t> entries) {
    loadedQuests = true;
    activeQuestsName = std::move(names);
    currentQuestsEntry = std::move(entries);
    lastSaved_ = Current();
}

void QuestManager::ResetQuests() {
    currentQuestsEntry.clear();
    activeQuestsName.clear();
    loadedQuests = false;
    lastSaved_.reset();
}

void QuestManager::UpdateQuestManager() {
    // The flag stays set until this tracker is unregistered or the quests are reset, so further
    // calls in the same scene use the loaded lists again.
    if (loadedQuests) {
        // A damaged save may hold lists of different lengths: walk the common part.
        const std::size_t n = std::min(activeQuestsName.size(), currentQuestsEntry.size());
        for (std::size_t i = 0; i < n; ++i) {
            const std::string title = activeQuestsName[i];
            const int entry = currentQuestsEntry[i];
            // A quest that ended after its last rebuild is still listed; the loaded
            // journal says it is done, so it is told as it ended, never reopened.
            if (Dialogue::GetQuestState(title) == QuestState::Success) {
                Tell(title, entry);
                continue;
            }
            Dialogue::SetQuestState(title, QuestState::Active);
            // Entries count from 1, so 0 (none active) or a number beyond the journal's count is
            // not written to it, though it is still told and watched.
            if (entry >= 1 && entry <= Dialogue::EntryCount(title)) Dialogue::SetEntryState(title, entry, QuestState::Active);
            Tell(title, entry);
            Watch(title, entry);
        }
        return;
    }
    std::vector<std::string> titles = Dialogue::ActiveQuestTitles();
    // With no active quest the earlier lists are kept as they are.
    if (titles.empty()) return;
    // Sized before the titles are moved away on the next line; 0 stands for a quest with no active
    // entry.
    currentQuestsEntry.assign(titles.size(), 0);
    activeQuestsName = std::move(titles);
    // Copies: a manager's reaction may change the journal, never this walk.
    const std::vector<std::string> names = activeQuestsName;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int count = Dialogue::EntryCount(names[i]);
        // The lowest active entry wins: if entries 3 and 4 are both active, 3 is tracked.
        for (int j = 1; j <= count; ++j)
            if (Dialogue::GetEntryState(names[i], j) == QuestState::Active) {
                currentQuestsEntry[i] = j;
                break;
            }
        const int entry = currentQuestsEntry[i];
        Tell(names[i], entry);
        Watch(names[i], entry);
    }
}

// Moves a quest on by one entry, whatever the new state is. With entry 2 of 4, the observer on 2
// is removed, 3 is watched and stored, and the managers are told 3. At entry 4 nothing follows, so
// 4 is told again without an observer, which lets a manager react to the finished quest.
void QuestManager::OnQuestStateChanged(const std::string& title, QuestState) {
    const auto found = std::find(activeQuestsName.begin(), activeQuestsName.end(), title);
    const bool tracked = found != activeQuestsName.end() &&
                         static_cast<std::size_t>(found - activeQuestsName.begin()) < currentQuestsEntry.size();
    // For an untracked title the index 0 is only a placeholder: the count is 0 too, so the branch
    // that writes to the list is not entered.
    const std::size_t i = tracked ? static_cast<std::size_t>(found - activeQuestsName.begin()) : 0;
    const int count = tracked ? Dialogue::EntryCount(title) : 0;
    int entry = tracked ? currentQuestsEntry[i] : 0;
    Unwatch(title, entry);
    if (entry + 1 <= count) {
        Watch(title, entry + 1);
        currentQuestsEntry[i] = ++entry;
    }
    // Without a managers object the entry has still advanced, but nothing is told or saved.
    if (!managersFound_) return;
    Tell(title, entry);
    if (save) StartCoroutine(SaveSoon());
}

// Removes the observers and clears the loaded flag but keeps the lists, so the next tracker
// rebuilds from the journal and can compare with the last save.
void QuestManager::UnregisterFunction() {
    const std::size_t n = std::min(activeQuestsName.size(), currentQuestsEntry.size());
    for (std::size_t i = 0; i < n; ++i) Unwatch(activeQuestsName[i], currentQuestsEntry[i]);
    loadedQuests = false;
    Dialogue::UnbindFunction("UpdateQuestManager");
}

void QuestManager::Watch(const std::string& title, int entry) {
    // The observer holds a handle instead of a raw pointer, so a call that comes after this
    // tracker is gone does nothing. The address serves only as a key, and Unwatch must pass the
    // same title, entry, frequency and key to match.
    Handle<QuestManager> self(*this);
    Dialogue::AddEntryObserver(title, entry, ObserverFrequency::EndOfConversation, reinterpret_cast<ObserverKey>(this),
                               [self](const std::string& changed, QuestState state) {
                                   if (QuestManager* tracker = self.get()) tracker->OnQuestStateChanged(changed, state);
                               });
}

void QuestManager::Unwatch(const std::string& title, int entry) {
    Dialogue::RemoveEntryObserver(title, entry, ObserverFrequency::EndOfConversation,
                                  reinterpret_cast<ObserverKey>(this));
}

void QuestManager::Tell(const std::string& title, int entry) {
    for (const Handle<QuestStateManager>& m : questStateManager)
        if (QuestStateManager* manager = m.get()) manager->UpdateState(title, entry);
}

// Waits on unscaled time, so a paused game (a minigame's panel, the menu) still saves.
Routine QuestManager::SaveSoon() {
    ++pendingSaves_;
    // Each request has its own deadline: asked for at 12.0, it is due at 12.1. The tiny tolerance
    // in the loop keeps rounding from costing an extra frame.
    const double due = world().time().unscaledTime + kSaveDelay;
    while (world().time().unscaledTime < due - 1e-9) co_await NextFrame();
    // Counted down before writing, so the counter covers only saves still waiting.
    --pendingSaves_;
    WriteSave();
}

void QuestManager::WriteSave() {
    auto* writer = dynamic_cast<SaveSlotWriter*>(save.get());
    // Leaving here keeps lastSaved_ unchanged, so a later tracker can still see that the lists
    // differ from the last save.
    if (!writer) return;
    writer->Save(kAutosaveSlot);
    lastSaved_ = Current();
}

void QuestManager::OnEnable() { AppFocus::Lost.Subscribe<&QuestManager::FlushPendingSave>(*this); }

// A scene change or quit inside the delay must not lose the change: save now.
void QuestManager::OnDisable() {
    AppFocus::Lost.Unsubscribe<&QuestManager::FlushPendingSave>(*this);
    FlushPendingSave();
}

// Also when the app goes out of sight, where it may be ended without notice.
void QuestManager::FlushPendingSave() {
    if (pendingSaves_ == 0) return;
    // The stopped coroutines never reach their own decrement, so the counter is cleared by hand.
    // One write then covers all the waiting requests, since it saves the current state.
    pendingSaves_ = 0;
    StopAllCoroutines();
    WriteSave();
}

void QuestManager::OnDestroy() { UnregisterFunction(); }

}  // namespace cid
