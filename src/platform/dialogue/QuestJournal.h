#pragma once
// Quest and entry states, by quest title, and the entry observers that tell the quest
// tracker when a watched entry has changed.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/QuestState.h"

namespace cid {

enum class ObserverFrequency { EndOfConversation };

// The caller's identity for a handler (for example the address of the behaviour that owns
// it): functions cannot be compared, so observers are removed by this key instead.
using ObserverKey = std::uintptr_t;
using EntryHandler = std::function<void(const std::string& title, QuestState newState)>;

class QuestJournal {
public:
    struct Quest {
        std::string title;
        QuestState state = QuestState::Unassigned;
        std::vector<QuestState> entries;  // entry n is entries[n - 1]
        std::vector<std::string> descriptions;
    };

    explicit QuestJournal(const DialogueDatabase& db);
    // States back to the database's initial ones; observers stay.
    void Reset(const DialogueDatabase& db);

    // Unknown titles and entry numbers read as unassigned and are not set, with a warning.
    bool HasQuest(std::string_view title) const { return Find(title) != nullptr; }
    QuestState GetQuestState(std::string_view title) const;
    bool SetQuestState(std::string_view title, QuestState state);
    bool SetQuestState(std::string_view title, std::string_view stateText);
    int EntryCount(std::string_view title) const;
    QuestState GetEntryState(std::string_view title, int entry) const;
    bool SetEntryState(std::string_view title, int entry, QuestState state);
    bool SetEntryState(std::string_view title, int entry, std::string_view stateText);
    std::string EntryDescription(std::string_view title, int entry) const;

    // Titles of the active quests in byte order; empty when none is active.
    std::vector<std::string> ActiveQuestTitles() const;

    // One observer per (title, entry, frequency, key): adding it again replaces its
    // handler and keeps the state it last saw. The state seen first is the state now.
    void AddEntryObserver(std::string_view title, int entry, ObserverFrequency frequency, ObserverKey key,
                          EntryHandler handler);
    // Removing an observer that is not there does nothing.
    void RemoveEntryObserver(std::string_view title, int entry, ObserverFrequency frequency, ObserverKey key);
    // Calls each observer whose entry differs from the state it saw at its previous check,
    // once. Handlers may add and remove observers; removed ones are not called afterwards.
    // Runs at the end of every conversation and at the end of every frame without one.
    void CheckObservers(ObserverFrequency frequency = ObserverFrequency::EndOfConversation);
    std::size_t ObserverCount() const { return observers_.size(); }

    const std::vector<Quest>& Quests() const { return quests_; }
    Quest* Find(std::string_view title);
    const Quest* Find(std::string_view title) const;

private:
    struct Observer {
        std::uint64_t id;
        std::string title;
        int entry;
        ObserverFrequency frequency;
        ObserverKey key;
        EntryHandler handler;
        QuestState seen;
    };

    QuestState EntryStateQuietly(std::string_view title, int entry) const;

    std::vector<Quest> quests_;
    std::vector<Observer> observers_;
    std::vector<std::uint64_t> checkScratch_;  // kept, so the per-frame check does not allocate
    std::uint64_t nextObserverId_ = 1;
};

}  // namespace cid
