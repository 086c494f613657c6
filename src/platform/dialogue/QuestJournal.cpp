/*
 * Holds the running state of the quests, copied from the dialogue database, and tells observers
 * about changed entries by polling. The setters just write; CheckObservers later compares an entry
 * with the state its observer last saw, so a change undone before the check goes unnoticed. Quests
 * are found by a linear search for the exact title, and entry numbers run from 1 while the vectors
 * start at 0.
 */
#include "platform/dialogue/QuestJournal.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace cid {

QuestJournal::QuestJournal(const DialogueDatabase& db) { Reset(db); }

void QuestJournal::Reset(const DialogueDatabase& db) {
    // This leaves pointers obtained from Find dangling. Observers keep the state they last saw, so
    // the next check reports entries that the reset has changed.
    quests_.clear();
    for (const QuestDef& q : db.quests) {
        Quest& quest = quests_.emplace_back(Quest{q.title, q.initial, {}, {}});
        // Both vectors grow together, so an entry's state and its description share one index.
        for (const QuestEntryDef& e : q.entries) {
            quest.entries.push_back(e.initial);
            quest.descriptions.push_back(e.description);
        }
    }
}

// The match is exact, down to trailing spaces; if two quests share a title, the first one is
// found.
QuestJournal::Quest* QuestJournal::Find(std::string_view title) {
    for (Quest& q : quests_)
        if (q.title == title) return &q;
    return nullptr;
}

const QuestJournal::Quest* QuestJournal::Find(std::string_view title) const {
    // The other overload modifies nothing itself, so the cast only shares its loop.
    return const_cast<QuestJournal*>(this)->Find(title);
}

QuestState QuestJournal::GetQuestState(std::string_view title) const {
    if (const Quest* q = Find(title)) return q->state;
    Log::Warningf("Dialogue: unknown quest '{}'", title);
    return QuestState::Unassigned;
}

bool QuestJournal::SetQuestState(std::string_view title, QuestState state) {
    if (Quest* q = Find(title)) {
        q->state = state;
        return true;
    }
    Log::Warningf("Dialogue: unknown quest '{}' not set", title);
    return false;
}

bool QuestJournal::SetQuestState(std::string_view title, std::string_view stateText) {
    // The text is parsed first, so an unknown one leaves the quest as it was.
    if (auto state = QuestStateFromText(stateText)) return SetQuestState(title, *state);
    Log::Warningf("Dialogue: unknown quest state '{}' for quest '{}'", stateText, title);
    return false;
}

int QuestJournal::EntryCount(std::string_view title) const {
    if (const Quest* q = Find(title)) return static_cast<int>(q->entries.size());
    Log::Warningf("Dialogue: unknown quest '{}'", title);
    return 0;
}

// The observers read through this one: their check runs often, and a watched entry that does not
// exist would otherwise log a warning each time. With three entries, number 3 reads entries[2],
// while 0 and 4 give Unassigned.
QuestState QuestJournal::EntryStateQuietly(std::string_view title, int entry) const {
    const Quest* q = Find(title);
    if (!q || entry < 1 || entry > static_cast<int>(q->entries.size())) return QuestState::Unassigned;
    return q->entries[static_cast<std::size_t>(entry - 1)];
}

QuestState QuestJournal::GetEntryState(std::string_view title, int entry) const {
    const Quest* q = Find(title);
    if (!q || entry < 1 || entry > static_cast<int>(q->entries.size()))
        Log::Warningf("Dialogue: quest '{}' has no entry {}", title, entry);
    return EntryStateQuietly(title, entry);
}

bool QuestJournal::SetEntryState(std::string_view title, int entry, QuestState state) {
    Quest* q = Find(title);
    if (!q || entry < 1 || entry > static_cast<int>(q->entries.size())) {
        Log::Warningf("Dialogue: quest '{}' has no entry {} to set", title, entry);
        return false;
    }
    q->entries[static_cast<std::size_t>(entry - 1)] = state;
    return true;
}

bool QuestJournal::SetEntryState(std::string_view title, int entry, std::string_view stateText) {
    if (auto state = QuestStateFromText(stateText)) return SetEntryState(title, entry, *state);
    Log::Warningf("Dialogue: unknown quest state '{}' for entry {} of quest '{}'", stateText, entry, title);
    return false;
}

std::string QuestJournal::EntryDescription(std::string_view title, int entry) const {
    const Quest* q = Find(title);
    if (!q || entry < 1 || entry > static_cast<int>(q->descriptions.size())) return {};
    return q->descriptions[static_cast<std::size_t>(entry - 1)];
}

std::vector<std::string> QuestJournal::ActiveQuestTitles() const {
    std::vector<std::string> titles;
    for (const Quest& q : quests_)
        if (q.state == QuestState::Active) titles.push_back(q.title);
    std::sort(titles.begin(), titles.end());
    return titles;
}

void QuestJournal::AddEntryObserver(std::string_view title, int entry, ObserverFrequency frequency, ObserverKey key,
                                    EntryHandler handler) {
    for (Observer& o : observers_)
        if (o.title == title && o.entry == entry && o.frequency == frequency && o.key == key) {
            // The id stays the same, so a check under way that has not yet reached this observer
            // calls the new handler.
            o.handler = std::move(handler);
            return;
        }
    // Ids are not reused, so an observer added by a handler is absent from the running check's
    // snapshot and waits for the next one.
    observers_.push_back(Observer{nextObserverId_++, std::string(title), entry, frequency, key, std::move(handler),
                                   EntryStateQuietly(title, entry)});
}

void QuestJournal::RemoveEntryObserver(std::string_view title, int entry, ObserverFrequency frequency,
                                       ObserverKey key) {
    std::erase_if(observers_, [&](const Observer& o) {
        return o.title == title && o.entry == entry && o.frequency == frequency && o.key == key;
    });
}

void QuestJournal::CheckObservers(ObserverFrequency frequency) {
    // Handlers reshape the list, so walk the ids of a snapshot and find each one anew.
    std::vector<std::uint64_t> ids = std::move(checkScratch_);
    // The moved vector brings its capacity along. A handler that starts a check of its own finds
    // checkScratch_ empty and works on a separate list.
    ids.clear();
    for (const Observer& o : observers_)
        if (o.frequency == frequency) ids.push_back(o.id);
    for (std::uint64_t id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(), [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) continue;
        const QuestState now = EntryStateQuietly(it->title, it->entry);
        if (now == it->seen) continue;
        // Stored before the call, because the handler may invalidate the iterator and a nested
        // check must not report the same change again. If the handler changes the entry once more,
        // a later check sees that.
        it->seen = now;
        // Copies: the handler may remove its own observer while it runs.
        const EntryHandler handler = it->handler;
        const std::string title = it->title;
        if (handler) handler(title, now);
    }
    checkScratch_ = std::move(ids);
}

}  // namespace cid
