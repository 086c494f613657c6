#include "platform/dialogue/Dialogue.h"

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/QuestCondition.h"
#include "platform/dialogue/ScriptedAction.h"

namespace cid {

DialogueSystem* Dialogue::System() {
    DialogueManager* manager = DialogueManager::Instance();
    return manager ? manager->System() : nullptr;
}

void Dialogue::SetVariable(std::string_view name, double value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

void Dialogue::SetVariable(std::string_view name, const std::string& value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

void Dialogue::SetVariable(std::string_view name, bool value) {
    if (DialogueSystem* s = System()) s->State().SetVariable(name, value);
}

DialogueValue Dialogue::GetVariable(std::string_view name) {
    DialogueSystem* s = System();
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
    if (DialogueSystem* s = System()) s->Quests().AddEntryObserver(title, entry, frequency, key, std::move(handler));
}

void Dialogue::RemoveEntryObserver(std::string_view title, int entry, ObserverFrequency frequency,
                                   ObserverKey key) {
    if (DialogueSystem* s = System()) s->Quests().RemoveEntryObserver(title, entry, frequency, key);
}

bool Dialogue::BindFunction(std::string_view name, ScriptOperation operation) {
    DialogueSystem* s = System();
    return s && s->Functions().Bind(name, std::move(operation));
}

void Dialogue::UnbindFunction(std::string_view name) {
    if (DialogueSystem* s = System()) s->Functions().Unbind(name);
}

bool Dialogue::Evaluate(const QuestCondition& condition) {
    if (condition.requiredStates.empty() && LuaSource{condition.luaExpression}.empty()) return true;
    DialogueSystem* s = System();
    return s && condition.Evaluate(*s);
}

void Dialogue::Run(const ScriptedAction& action) {
    if (DialogueSystem* s = System()) action.Run(*s);
}

bool Dialogue::StartConversation(std::string_view title, Handle<GameObject> actor, Handle<GameObject> conversant) {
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
    return s && s->ApplySaveString(text);
}

}  // namespace cid
