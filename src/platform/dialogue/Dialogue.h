#pragma once
// What game behaviours call on the dialogue service. Every call goes to the live
// "Dialogue Manager"; without one, setters do nothing and getters return defaults
// (number 0, unassigned, empty), so a scene without the service still runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/dialogue/DialogueValue.h"
#include "platform/dialogue/QuestJournal.h"
#include "platform/dialogue/QuestState.h"
#include "platform/dialogue/ScriptFunctions.h"

namespace cid {

class DialogueSystem;
class QuestCondition;
class ScriptedAction;

class Dialogue {
public:
    // The live service, or null when no Dialogue Manager exists.
    static DialogueSystem* System();
    static bool IsAvailable() { return System() != nullptr; }

    // Variables, actor and item fields; names may be given with spaces or underscores.
    static void SetVariable(std::string_view name, double value);
    static void SetVariable(std::string_view name, int value) { SetVariable(name, static_cast<double>(value)); }
    static void SetVariable(std::string_view name, const std::string& value);
    static void SetVariable(std::string_view name, const char* value) { SetVariable(name, std::string(value)); }
    static void SetVariable(std::string_view name, bool value);
    static DialogueValue GetVariable(std::string_view name);
    static void SetActorField(std::string_view actor, std::string_view field, const DialogueValue& value);
    static DialogueValue GetActorField(std::string_view actor, std::string_view field);
    static void SetItemField(std::string_view item, std::string_view field, const DialogueValue& value);
    static DialogueValue GetItemField(std::string_view item, std::string_view field);

    // The quest journal. State texts are "unassigned", "active", "success", "failure".
    static QuestState GetQuestState(std::string_view title);
    static void SetQuestState(std::string_view title, QuestState state);
    static void SetQuestState(std::string_view title, std::string_view stateText);
    static int EntryCount(std::string_view title);
    static QuestState GetEntryState(std::string_view title, int entry);
    static void SetEntryState(std::string_view title, int entry, QuestState state);
    static void SetEntryState(std::string_view title, int entry, std::string_view stateText);
    static std::string GetEntryDescription(std::string_view title, int entry);
    // Sorted by title; empty when none is active or there is no service.
    static std::vector<std::string> ActiveQuestTitles();

    // Checked at the end of every conversation; removed by the same four values.
    static void AddEntryObserver(std::string_view title, int entry, ObserverFrequency frequency, ObserverKey key,
                                 EntryHandler handler);
    static void RemoveEntryObserver(std::string_view title, int entry, ObserverFrequency frequency,
                                    ObserverKey key);

    // Binds a declared script function; a later binding under the same name replaces it.
    static bool BindFunction(std::string_view name, ScriptOperation operation);
    // Binds to a behaviour's method; once the behaviour is gone the call does nothing.
    template <typename T, typename... Args>
    static bool BindFunction(std::string_view name, T& target, void (T::*method)(Args...)) {
        Handle<T> handle(target);
        return BindFunction(name, ScriptOperation(std::function<void(Args...)>([handle, method](Args... args) {
                                if (T* t = handle.get()) (t->*method)(args...);
                            })));
    }
    static void UnbindFunction(std::string_view name);

    // An empty condition holds even without a service; any other is false without one.
    static bool Evaluate(const QuestCondition& condition);
    static void Run(const ScriptedAction& action);

    // One conversation at a time: false while one runs, for an unknown title, or without a
    // service. `actor` and `conversant` are the speaking scene objects, whose display-name
    // overrides name their actors first.
    static bool StartConversation(std::string_view title, Handle<GameObject> actor = {},
                                  Handle<GameObject> conversant = {});
    static void StopConversation();
    static bool IsConversationActive();

    // The whole state as text; empty without a service, nothing (logged) when it is too
    // large for a save, which must then keep the previous one. Applying keeps every loaded
    // value the text does not name; a damaged text changes nothing and gives false.
    static std::optional<std::string> SaveString();
    static bool ApplySaveString(std::string_view text);
};

}  // namespace cid
