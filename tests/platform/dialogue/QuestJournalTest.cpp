/*
 * Checks the quest journal: reading and setting quest and entry states by title, and the observers
 * that report changed entries. An observer is judged by the state it last saw, compared when a
 * conversation ends or CheckObservers is called, so changes in between are merged and one that was
 * undone goes unnoticed. The tests drive this through conversations or by setting states directly,
 * and note the calls in a list. Handlers may add and remove observers while a check is running.
 */
#include <gtest/gtest.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"
#include "platform/dialogue/DialogueTestDatabase.h"

namespace cid {
namespace {

// The space at the end belongs to the title; without it the quest is unknown.
constexpr std::string_view kTitle = "Boas vindas ";

struct Call {
    int entry;
    std::string title;
    QuestState state;
    bool operator==(const Call&) const = default;
};

class QuestJournalTest : public testing::Test {
protected:
    DialogueSystem system{test::LoadDatabase(test::kSmallDatabase)};
    // Refers into system, so it must be declared after it.
    QuestJournal& journal = system.Quests();
    std::vector<Call> calls;

    // The entry is captured by value because the handler outlives this call; the handler itself is
    // given title and state, not the number.
    EntryHandler Record(int entry) {
        return [this, entry](const std::string& title, QuestState s) { calls.push_back({entry, title, s}); };
    }
    // Plays the conversation to its end, which is when observers are checked. Talking moves the
    // quest on a step, so how often a test calls this matters.
    void Talk() {
        ASSERT_TRUE(system.Conversations().Start("Avança"));
        system.Conversations().Continue();
    }
};

TEST_F(QuestJournalTest, ActiveTitlesAreSortedAndEmptyWhenNoneIsActive) {
    EXPECT_EQ(journal.ActiveQuestTitles(), (std::vector<std::string>{"Boas vindas ", "Reciclagem"}));
    journal.SetQuestState("Bom vizinho", QuestState::Active);
    EXPECT_EQ(journal.ActiveQuestTitles(), (std::vector<std::string>{"Boas vindas ", "Bom vizinho", "Reciclagem"}));
    for (const char* t : {"Boas vindas ", "Bom vizinho", "Reciclagem"}) journal.SetQuestState(t, QuestState::Success);
    EXPECT_TRUE(journal.ActiveQuestTitles().empty());
}

TEST_F(QuestJournalTest, StatesAreSetByTitleNumberAndText) {
    EXPECT_EQ(journal.EntryCount(kTitle), 3);
    EXPECT_TRUE(journal.SetEntryState(kTitle, 2, "success"));
    EXPECT_EQ(journal.GetEntryState(kTitle, 2), QuestState::Success);
    EXPECT_TRUE(journal.SetQuestState("Bom vizinho", "active"));
    EXPECT_EQ(journal.GetQuestState("Bom vizinho"), QuestState::Active);
    EXPECT_EQ(journal.EntryDescription(kTitle, 2), "Vá para casa");

    // Misnamed quests, entries and states change nothing and say so.
    EXPECT_FALSE(journal.SetEntryState(kTitle, 4, QuestState::Active));
    // Entries count from 1, so 0 is refused like the one past the end.
    EXPECT_FALSE(journal.SetEntryState(kTitle, 0, QuestState::Active));
    EXPECT_FALSE(journal.SetEntryState(kTitle, 1, "done"));
    EXPECT_FALSE(journal.SetQuestState("Boas vindas", QuestState::Success));
    EXPECT_EQ(journal.GetQuestState(kTitle), QuestState::Active);
    EXPECT_EQ(journal.EntryCount("nada"), 0);
    EXPECT_TRUE(Log::Contains("unknown quest 'Boas vindas' not set"));
    EXPECT_TRUE(Log::Contains("unknown quest state 'done'"));
}

TEST_F(QuestJournalTest, ObserverIsCalledOncePerChangeAcrossConversations) {
    const std::string t(kTitle);
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 7, Record(1));
    journal.AddEntryObserver(kTitle, 2, ObserverFrequency::EndOfConversation, 7, Record(2));

    Talk();  // entry 1 success, entry 2 active
    EXPECT_EQ(calls, (std::vector<Call>{{1, t, QuestState::Success}, {2, t, QuestState::Active}}));
    calls.clear();
    Talk();  // entry 2 success, entry 3 active
    // Entry 1 is still success and so not reported again, and entry 3 has no observer.
    EXPECT_EQ(calls, (std::vector<Call>{{2, t, QuestState::Success}}));

    calls.clear();
    system.Conversations().Start("Conversa");
    system.Conversations().Stop();
    EXPECT_TRUE(calls.empty()) << "no change, no call";

    // A change made outside a conversation is seen when the next one ends.
    journal.SetEntryState(kTitle, 1, QuestState::Failure);
    EXPECT_TRUE(calls.empty());
    Talk();
    EXPECT_EQ(calls, (std::vector<Call>{{1, t, QuestState::Failure}}));

    // Two changes between checks give one call with the last state; a change undone, none.
    calls.clear();
    journal.SetEntryState(kTitle, 2, QuestState::Active);
    journal.SetEntryState(kTitle, 2, QuestState::Failure);
    // Failure was already reported for entry 1, so going to active and back leaves nothing to
    // tell.
    journal.SetEntryState(kTitle, 1, QuestState::Active);
    journal.SetEntryState(kTitle, 1, QuestState::Failure);
    journal.CheckObservers();
    EXPECT_EQ(calls, (std::vector<Call>{{2, t, QuestState::Failure}}));
}

TEST_F(QuestJournalTest, ObserversAreRemovedByTheirFourValues) {
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 1, Record(1));
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 2, Record(1));
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 1, Record(1));  // same four: one observer
    EXPECT_EQ(journal.ObserverCount(), 2u);

    journal.RemoveEntryObserver(kTitle, 2, ObserverFrequency::EndOfConversation, 1);  // absent: nothing happens
    journal.RemoveEntryObserver("Bom vizinho", 1, ObserverFrequency::EndOfConversation, 1);
    EXPECT_EQ(journal.ObserverCount(), 2u);
    journal.RemoveEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 2);
    EXPECT_EQ(journal.ObserverCount(), 1u);

    journal.SetEntryState(kTitle, 1, QuestState::Success);
    journal.CheckObservers();
    // Two equal registrations kept side by side would have given two calls for the one change.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(QuestJournalTest, HandlersMayMoveObserversWhileTheyAreChecked) {
    // As the quest tracker does: on a change, stop watching this entry and watch the next.
    int moves = 0;
    // Declared before it is assigned so that the lambda can name itself. The counter doubles as
    // the entry number: the first call leaves entry 1 for entry 2, the second entry 2 for entry 3.
    EntryHandler advance;
    advance = [&](const std::string& title, QuestState) {
        ++moves;
        journal.RemoveEntryObserver(title, moves, ObserverFrequency::EndOfConversation, 1);
        journal.AddEntryObserver(title, moves + 1, ObserverFrequency::EndOfConversation, 1, advance);
    };
    // An observer that an earlier handler of the same check removes is not called.
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 3, [&](const std::string& t, QuestState) {
        // Added first and called first, this handler takes observer 2 out before its turn, which
        // is why calls stays empty.
        journal.RemoveEntryObserver(t, 1, ObserverFrequency::EndOfConversation, 2);
    });
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 2, Record(1));
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 1, advance);

    Talk();  // entry 1 success, entry 2 active
    // The new observer on entry 2 starts from the state it finds, active, so the change made in
    // this same talk does not count and moves stops at 1.
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(calls.empty());
    Talk();  // entry 2 success, entry 3 active
    EXPECT_EQ(moves, 2);
    Talk();
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(journal.ObserverCount(), 2u);  // the mover at entry 4 (none) and observer 3
}

TEST_F(QuestJournalTest, AHandlerMayRemoveItself) {
    int called = 0;
    // The removal happens while this very handler runs, so the check must cope with its observers
    // shrinking; the later change to failure finds no observer and called stays 1.
    journal.AddEntryObserver(kTitle, 1, ObserverFrequency::EndOfConversation, 9, [&](const std::string& t, QuestState) {
        ++called;
        journal.RemoveEntryObserver(t, 1, ObserverFrequency::EndOfConversation, 9);
    });
    journal.SetEntryState(kTitle, 1, QuestState::Success);
    journal.CheckObservers();
    journal.SetEntryState(kTitle, 1, QuestState::Failure);
    journal.CheckObservers();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(journal.ObserverCount(), 0u);
}

TEST(QuestState, TextsMapToStates) {
    EXPECT_EQ(QuestStateFromText("success"), QuestState::Success);
    EXPECT_EQ(QuestStateFromText("active"), QuestState::Active);
    EXPECT_EQ(QuestStateFromText("failure"), QuestState::Failure);
    EXPECT_EQ(QuestStateFromText("unassigned"), QuestState::Unassigned);
    // Case matters, and an unknown text gives no state instead of a default one.
    EXPECT_EQ(QuestStateFromText("Success"), std::nullopt);
    for (QuestState s : {QuestState::Unassigned, QuestState::Active, QuestState::Success, QuestState::Failure})
        EXPECT_EQ(QuestStateFromText(ToString(s)), s);
}

}  // namespace
}  // namespace cid
