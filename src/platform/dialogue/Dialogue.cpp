/*
 * Static entry points to the dialogue of the running game, for code that holds no reference to it.
 * Calls look up the current manager or its system afresh and forward to the state, the quest
 * journal, the bound functions or the conversations. With no system present, setters do nothing
 * and getters return a neutral value, so callers need no check of their own. Two initializers also
 * register the variables and quests with the world dump.
 */
#include "platform/dialogue/Dialogue.h"

#include <algorithm>
#include <cmath>

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedAction.h"
#include "platform/scene/WorldDump.h"

namespace cid {
namespace {

std::string ValueJson(const DialogueValue& v) {
    switch (v.Kind()) {
        case ValueKind::Number: {
            const double n = v.AsNumber();
            // JSON has no literal for infinity or NaN, so those go to the dump's own number
            // writer; finite numbers keep the dialogue format.
            return std::isfinite(n) ? FormatDialogueNumber(n) : WorldDump::Number(n);
        }
        case ValueKind::Boolean: return v.AsBool() ? "true" : "false";
        case ValueKind::Text: return WorldDump::Quote(v.Text());
    }
    // Reached by a value that is neither number, boolean nor text.
    return "null";
}

// Every variable, by name.
const bool kVariablesDumped = WorldDump::AddState("variables", [](World&, WorldDump::Properties& out) {
    // Runs when a dump is made, not at registration, so it reports the system present at that
    // moment and adds nothing when there is none.
    const DialogueSystem* system = Dialogue::System();
    if (!system) return;
    std::vector<const DialogueState::Value*> sorted;
    for (const DialogueState::Value& v : system->State().Variables()) sorted.push_back(&v);
    // Sorting pointers leaves the state's own order alone and gives the dump an order that does
    // not depend on when variables were set.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const DialogueState::Value* v : sorted) out.emplace_back(v->name, ValueJson(v->value));
});

// Every quest of the database, in its order: its state and each entry's.
const bool kQuestsDumped = WorldDump::AddState("quests", [](World&, WorldDump::Properties& out) {
    const DialogueSystem* system = Dialogue::System();
    if (!system) return;
    for (const QuestJournal::Quest& q : system->Quests().Quests()) {
        std::vector<std::string> entries;
        for (const QuestState e : q.entries) entries.push_back(WorldDump::Quote(ToString(e)));
        // A quest with two entries gives one object: its state, then an array of two state names
        // in entry order.
        out.emplace_back(q.title, WorldDump::Object({{"state", WorldDump::Quote(ToString(q.state))},
                                                     {"entries", WorldDump::Array(entries)}}));
    }
});

}  // namespace

DialogueSystem* Dialogue::System() {
    DialogueManager* manager = DialogueManager::Instance();
    // Null either without a manager or when the manager has no system, so one test of the result
    // covers both cases. Callers here ask again on each call and keep no pointer that could
    // outlive the manager.
    return manager ? manager->System() : nullptr;
}

void Dialogue::SetVariable(std::string_view name, double value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

// Pass text as a std::string: among these three overloads a plain character pointer converts to
// bool before it converts to a string.
void Dialogue::SetVariable(std::string_view name, const std::string& value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

void Dialogue::SetVariable(std::string_view name, bool value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

DialogueValue Dialogue::GetVariable(std::string_view name) {
    DialogueSystem* s = System();
    // Without a system this is a default-constructed value, the same fallback the actor and item
    // getters use.
    return s ? s->State().GetVariable(name) : DialogueValue();
}

void Dialogue::SetActorField(std::string_view actor, std::string_view field, const DialogueValue& value) {
    if (DialogueSystem* s = System()) s->State().SetActorField(actor, field, value);
}

DialogueValue Dialogue::GetActorField(std::string_view actor, std::string_view field) {
    DialogueSystem* s = System();
    return s ? s->State().GetActorField(actor, field) : DialogueValue();
}

void Dialogue::SetItemField(std::string_view item, std::string_view field, const DialogueValue& value) {
    if (DialogueSystem* s = System()) s->State().SetItemField(item, field, value);
}

DialogueValue Dialogue::GetItemField(std::string_view item, std::string_view field) {
    DialogueSystem* s = System();
    return s ? s->State().GetItemField(item, field) : DialogueValue();
}

QuestState Dialogue::GetQuestState(std::string_view title) {
    DialogueSystem* s = System();
    // Unassigned is also the answer when there is no system, so it does not prove that the quest
    // exists.
    return s ? s->Quests().GetQuestState(title) : QuestState::Unassigned;
}

void Dialogue::SetQuestState(std::string_view title, QuestState state) {
    if (DialogueSystem* s = System()) s->Quests().SetQuestState(title, state);
}

void Dialogue::SetQuestState(std::string_view title, std::string_view stateText) {
    if (DialogueSystem* s = System()) s->Quests().SetQuestState(title, stateText);
}

int Dialogue::EntryCount(std::string_view title) {
    DialogueSystem* s = System();
    // Zero makes a caller's loop over the entries run no times.
    return s ? s->Quests().EntryCount(title) : 0;
}

QuestState Dialogue::GetEntryState(std::string_view title, int entry) {
    DialogueSystem* s = System();
    return s ? s->Quests().GetEntryState(title, entry) : QuestState::Unassigned;
}

void Dialogue::SetEntryState(std::string_view title, int entry, QuestState state) {
    if (DialogueSystem* s = System()) s->Quests().SetEntryState(title, entry, state);
}

void Dialogue::SetEntryState(std::string_view title, int entry, std::string_view stateText) {
    if (DialogueSystem* s = System()) s->Quests().SetEntryState(title, entry, stateText);
}

std::string Dialogue::GetEntryDescription(std::string_view title, int entry) {
    DialogueSystem* s = System();
    return s ? s->Quests().EntryDescription(title, entry) : std::string();
}

std::vector<std::string> Dialogue::ActiveQuestTitles() {
    DialogueSystem* s = System();
    return s ? s->Quests().ActiveQuestTitles() : std::vector<std::string>();
}

void Dialogue::AddEntryObserver(std::string_view title, int entry, ObserverFrequency frequency, ObserverKey key,
                                EntryHandler handler) {
    // Nothing is queued: without a system the handler is dropped, and the caller has to add it
    // again once one exists. Removal takes the same title, entry, frequency and key, so the caller
    // must keep those.
    if (DialogueSystem* s = System()) s->Quests().AddEntryObserver(title, entry, frequency, key, std::move(handler));
}

void Dialogue::RemoveEntryObserver(std::string_view title, int entry, ObserverFrequency frequency,
                                   ObserverKey key) {
    if (DialogueSystem* s = System()) s->Quests().RemoveEntryObserver(title, entry, frequency, key);
}

bool Dialogue::BindFunction(std::string_view name, ScriptOperation operation) {
    DialogueSystem* s = System();
    // The operation is moved from only when a system exists; false covers both a missing system
    // and a refused binding.
    return s && s->Functions().Bind(name, std::move(operation));
}

void Dialogue::UnbindFunction(std::string_view name) {
    if (DialogueSystem* s = System()) s->Functions().Unbind(name);
}

bool Dialogue::Evaluate(const QuestCondition& condition) {
    // A condition that asks for nothing holds even without a system. One with a required state or
    // an expression needs the system to judge it, so it is false when there is none.
    if (condition.requiredStates.empty() && LuaSource{condition.luaExpression}.empty()) return true;
    DialogueSystem* s = System();
    return s && condition.Evaluate(*s);
}

void Dialogue::Run(const ScriptedAction& action) {
    if (DialogueSystem* s = System()) action.Run(*s);
}

bool Dialogue::StartConversation(std::string_view title, Handle<GameObject> actor, Handle<GameObject> conversant) {
    // Starting goes through the manager, which takes the two participants along with the title;
    // stopping and the activity check below go straight to the engine, which knows only nodes and
    // titles.
    DialogueManager* manager = DialogueManager::Instance();
    return manager && manager->StartConversation(title, actor, conversant);
}

void Dialogue::StopConversation() {
    if (DialogueSystem* s = System()) s->Conversations().Stop();
}

bool Dialogue::IsConversationActive() {
    DialogueSystem* s = System();
    return s && s->Conversations().IsActive();
}

std::optional<std::string> Dialogue::SaveString() {
    DialogueSystem* s = System();
    return s ? s->SaveString() : std::string();
}

bool Dialogue::ApplySaveString(std::string_view text) {
    DialogueSystem* s = System();
    // False without a system, in which case the text is not applied or kept for later.
    return s && s->ApplySaveString(text);
}

}  // namespace cid
