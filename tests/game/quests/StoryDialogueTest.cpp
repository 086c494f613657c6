// The game's dialogue database played without its scenes: every quest driven through the
// conversations in story order, with the spots and minigames doing what they do in the
// scenes (a counter and a per-item variable, or an entry step), and every conversation
// explored, response by response, in each state the story passes through.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogue/ConversationEngine.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace cid::test {
namespace {

// The trailing space is part of the title, as the tracker text expected in `PlayMainLine` also
// shows. Quests are looked up by this string, so trimming it would break every lookup.
constexpr const char* kWelcome = "Boas vindas ";
constexpr const char* kNeighbours = "Bom vizinho";
constexpr const char* kRescue = "Tapa-buracos Parte I: Resgate";
constexpr const char* kComplaint = "Tapa-buracos Parte II: Denúncia";
constexpr const char* kHospital = "Salva Vidas";
constexpr const char* kSchool = "Primeiro dia de aula";
constexpr const char* kHero = "Herói Social";

using Journal = std::vector<QuestJournal::Quest>;

// What a conversation may do to the journal: start a quest (it and its entry 1 become
// active), and take one step of one quest (its current entry done and the next active,
// or its last entry done and the quest a success).
std::string JournalFault(const Journal& before, const Journal& after) {
    // Quests and entries are compared by index, so both journals must come from the same database.
    // An empty result means no fault, and a journal that did not change at all passes.
    int steps = 0, starts = 0;
    for (std::size_t q = 0; q < before.size(); ++q) {
        const QuestJournal::Quest& b = before[q];
        const QuestJournal::Quest& a = after[q];
        std::vector<std::size_t> changed;
        for (std::size_t e = 0; e < b.entries.size(); ++e)
            if (b.entries[e] != a.entries[e]) changed.push_back(e);
        if (changed.empty() && a.state == b.state) continue;
        const bool started = b.state == QuestState::Unassigned && a.state == QuestState::Active &&
                             changed == std::vector<std::size_t>{0} && a.entries[0] == QuestState::Active;
        // When only the quest state changed, `e` falls back to 0 but is not used as an index:
        // `doneEntry` tests `changed` first and guards both conditions below.
        const std::size_t e = changed.empty() ? 0 : changed[0];
        const bool doneEntry = !changed.empty() && b.entries[e] == QuestState::Active &&
                               a.entries[e] == QuestState::Success;
        // Going from entry 2 to entry 3 gives `changed` = {1, 2}: index 1 turns from active to
        // success, index 2 from unassigned to active, and the quest keeps its state.
        const bool next = doneEntry && changed.size() == 2 && changed[1] == e + 1 &&
                          b.entries[e + 1] == QuestState::Unassigned && a.entries[e + 1] == QuestState::Active &&
                          a.state == b.state;
        // With four entries this needs `changed` = {3}, and the quest has to become a success in
        // the same conversation. Closing the last entry alone is a fault.
        const bool last = doneEntry && changed.size() == 1 && e + 1 == b.entries.size() &&
                          b.state == QuestState::Active && a.state == QuestState::Success;
        if (started)
            ++starts;
        else if (next || last)
            ++steps;
        else
            return "'" + b.title + "' changed in a way no step makes";
    }
    // One step and one start may come together, because a turn-in can end one quest and begin the
    // next, as the end of the welcome does with the neighbours.
    if (steps > 1) return "more than one entry step";
    if (starts > 1) return "more than one quest started";
    return {};
}

class StoryDialogueTest : public testing::Test {
protected:
    void SetUp() override {
        // Plays the game's own database rather than a small test one, read in binary so that its
        // text arrives byte for byte.
        std::ifstream file(std::string(CID_CONTENT_DIR) + "/dialogue/database.yaml", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        game.Database(text.str());
        ASSERT_TRUE(game.Scene("scene: Cidade\nobjects:\n  - name: Dialogue Manager\n    components:\n"
                               "      - type: DialogueManager\n"));
        game.Frames(1);
        ASSERT_NE(Dialogue::System(), nullptr) << "the database loads";
        // The scene has only a Dialogue Manager, so the functions the scripts call are bound here
        // to recorders that append to `calls`. The lambdas keep `this` and a pointer to a string
        // literal, which stays valid for the whole run.
        for (const char* name : {"addPoints", "addMoney", "addXp"}) Record(name);
        for (const char* name : {"UpdateQuestManager", "ChangeScene", "DisplayCredits"})
            Dialogue::BindFunction(name, std::function<void()>([this, name] { calls.push_back(name); }));
        Dialogue::BindFunction("SetName", std::function<void(const std::string&)>(
                                              [this](const std::string& s) { calls.push_back("SetName " + s); }));
        Dialogue::BindFunction("DefineVector", std::function<void(double, double, double)>(
                                                   [this](double x, double, double z) {
                                                       // Tenths are kept by scaling before the cut to int,
                                                       // so x = -23.5 and z = -5 are logged as
                                                       // "DefineVector -235 -50". The middle coordinate is
                                                       // dropped.
                                                       calls.push_back("DefineVector " + std::to_string(int(x * 10)) +
                                                                       " " + std::to_string(int(z * 10)));
                                                   }));
    }

    // A script that fails, or a name the database lacks, shows in the log.
    void TearDown() override { EXPECT_EQ(game.Problems(), std::vector<std::string>{}); }

    void Record(const char* name) {
        Dialogue::BindFunction(name, std::function<void(double)>([this, name](double n) {
                                   calls.push_back(std::string(name) + " " + std::to_string(int(n)));
                               }));
    }

    std::string Last() const { return calls.empty() ? std::string() : calls.back(); }
    static ConversationEngine& Engine() { return Dialogue::System()->Conversations(); }
    // Returned by value, so a journal taken before a conversation does not change while the
    // conversation runs.
    static Journal Quests() { return Dialogue::System()->Quests().Quests(); }
    static DialogueValue Var(const char* name) { return Dialogue::GetVariable(name); }

    // The quest's current entry (its first active one), 0 when none is, -1 once a success.
    static int At(std::string_view quest) {
        // Success is tested first, so a finished quest gives -1 even if one of its entries is
        // still active. Entries count from 1, which leaves 0 free for a quest that has not started
        // or has no active entry.
        if (Dialogue::GetQuestState(quest) == QuestState::Success) return -1;
        for (int e = 1; e <= Dialogue::EntryCount(quest); ++e)
            if (Dialogue::GetEntryState(quest, e) == QuestState::Active) return e;
        return 0;
    }

    // Plays a conversation to its end, choosing the responses that begin with `choices`
    // in order; every question on the way must be one of them.
    void Talk(const std::string& title, std::vector<std::string> choices = {}) {
        SCOPED_TRACE(title);
        // From here on `calls` and `Last()` speak only of this conversation, so a caller must
        // check them before its next `Talk`.
        calls.clear();
        const Journal before = Quests();
        ASSERT_TRUE(Dialogue::StartConversation(title));
        ASSERT_TRUE(Engine().IsActive()) << "says something";
        std::size_t used = 0;
        // Each continued line and each chosen response counts towards the 40, so a conversation
        // that loops fails instead of hanging the test.
        for (int guard = 0; Engine().IsActive(); ++guard) {
            ASSERT_LT(guard, 40) << "the conversation does not end";
            const auto& offered = Engine().Responses();
            if (offered.empty()) {
                Engine().Continue();
                continue;
            }
            // With no choices left, any question is a failure. Calling `Talk` with a title alone
            // therefore also checks that nothing is being offered.
            ASSERT_LT(used, choices.size()) << "an unexpected question: " << Engine().CurrentNode()->text;
            // The size stands for "not found". `rfind` with position 0 matches only at the start
            // of the text, so a choice can be given by its first words; if several responses
            // match, the last one is taken.
            std::size_t pick = offered.size();
            for (std::size_t i = 0; i < offered.size(); ++i)
                if (offered[i]->text.rfind(choices[used], 0) == 0) pick = i;
            ASSERT_LT(pick, offered.size()) << "no response \"" << choices[used] << "\"";
            ++used;
            Engine().Choose(pick);
        }
        EXPECT_EQ(used, choices.size()) << "some responses were never offered";
        EXPECT_EQ(JournalFault(before, Quests()), "");
        // Reached only if no fatal assertion above has returned early, so the hook sees the state
        // after a completed conversation.
        AtEachStep();
    }

    // What the scenes do outside conversations.
    void Step(std::string_view quest, int entry) {
        // The next entry is activated without checking that it exists, so this is for entries
        // other than the last. Finishing a quest also needs its quest state set, which this does
        // not do.
        Dialogue::SetEntryState(quest, entry, QuestState::Success);
        Dialogue::SetEntryState(quest, entry + 1, QuestState::Active);
        AtEachStep();
    }
    // The quest active at `entry`, the entries before it done.
    static void Place(std::string_view quest, int entry) {
        // Every entry is rewritten, so whatever state the quest was in before does not matter. For
        // entry 4, entries 1 to 3 become success, 4 active and later ones unassigned.
        Dialogue::SetQuestState(quest, QuestState::Active);
        for (int e = 1; e <= Dialogue::EntryCount(quest); ++e)
            Dialogue::SetEntryState(quest, e,
                                    e < entry ? QuestState::Success
                                              : e == entry ? QuestState::Active : QuestState::Unassigned);
    }
    void Collect(const char* counter, const std::vector<std::string>& items) {
        for (const std::string& item : items) {
            // An item collected twice fails here, which keeps the counter equal to the number of
            // different items taken.
            ASSERT_FALSE(Var(item.c_str()).AsBool()) << item << " is declared and not yet taken";
            Dialogue::SetVariable(item, true);
            Dialogue::SetVariable(counter, Var(counter).AsNumber() + 1);
        }
        // Runs once for the whole batch, not after each item.
        AtEachStep();
    }
    static std::vector<std::string> Numbered(const char* prefix, int n) {
        std::vector<std::string> items;
        for (int i = 1; i <= n; ++i) items.push_back(prefix + std::to_string(i));
        return items;
    }

    void PlayMainLine() {
        // The order below is fixed: each talk offers its responses only in the state left by the
        // steps before it. The journal must start with the welcome at entry 1.
        EXPECT_EQ(At(kWelcome), 1);
        Talk("Tia Mei na cidade", {"Espere"});
        EXPECT_EQ(At(kWelcome), 1) << "saying not yet leaves the quest where it was";
        Talk("Tia Mei na cidade", {"Oba"});
        EXPECT_EQ(At(kWelcome), 2);
        Talk("Tia Mei em casa", {"Que casa"});
        EXPECT_EQ(At(kWelcome), 3);
        Step(kWelcome, 3);  // the tutorial spot
        Talk("Tia Mei em casa", {"Ajudo"});
        EXPECT_EQ(At(kWelcome), 5);
        Collect("Documentos", Numbered("Papel_", 5));
        // The tracker text is read after a frame has passed since the counter changed.
        game.Frames(1);
        EXPECT_EQ(game.Get<Text>("Quest List")->text, "Boas vindas \n- Junte os papéis e entregue à tia Mei (5/6)")
            << "the tracker counts";
        Talk("Tia Mei em casa");
        EXPECT_EQ(At(kWelcome), 5) << "five papers are not all of them";
        // The count goes from 5 to 6, and only now does the same conversation ask its question.
        Collect("Documentos", {"Papel_6"});
        Talk("Tia Mei em casa", {"Tudo certo"});
        EXPECT_EQ(At(kWelcome), 6);
        Collect("Lixos", Numbered("Saco_", 3));
        Step(kWelcome, 6);  // the bins outside
        Talk("Tia Mei em casa", {"Foi fácil"});
        EXPECT_EQ(At(kWelcome), -1);
        EXPECT_EQ(At(kNeighbours), 1) << "the welcome's end starts the next quest";
        // `calls` still holds everything the closing talk did, so it is searched as a whole rather
        // than read through `Last()`.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "DefineVector -235 -50"), calls.end())
            << "the aunt walks to her place in the living room";
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "UpdateQuestManager"), calls.end())
            << "the neighbours are in another scene";

        const char* neighbours[] = {"Vizinha Dona Rosa", "Vizinho Seu Antônio", "Vizinha Dona Lúcia", "Vizinho Pedro"};
        for (const char* n : neighbours) {
            // Checked before each of the four greetings, so the rescue must not begin until the
            // last neighbour has been met.
            EXPECT_EQ(At(kRescue), 0);
            Talk(n, {"Olá! Eu sou"});
        }
        EXPECT_EQ(Var("Vizinhos").AsNumber(), 4);
        EXPECT_EQ(At(kNeighbours), -1);
        EXPECT_EQ(At(kRescue), 1);
        EXPECT_EQ(Last(), "UpdateQuestManager") << "Seu Raimundo is in this scene: the last call picks it up";
        Talk(neighbours[0]);  // greeted already: no second greeting, no second count
        EXPECT_EQ(Var("Vizinhos").AsNumber(), 4);

        Talk("Seu Raimundo", {"Agora não"});
        EXPECT_TRUE(calls.empty());
        Talk("Seu Raimundo", {"Vamos"});
        // The whole list is compared, so the scene name has to be set before the scene change and
        // nothing else may be called.
        EXPECT_EQ(calls, (std::vector<std::string>{"SetName RescueMaze", "ChangeScene"}));
        EXPECT_EQ(At(kRescue), 1) << "the maze writes the step, not the talk";
        // The maze is not played. Its two effects are written by hand: the variable here and the
        // entry step below.
        Dialogue::SetVariable("Senhor Almofadinhas", true);  // the rescue maze's first win, left
        Step(kRescue, 1);
        Talk("Seu Raimundo");
        EXPECT_TRUE(calls.empty()) << "the maze is offered only while the bear is lost";
        Talk("Dona Célia", {"Aqui está"});
        EXPECT_EQ(At(kRescue), 3);
        Talk("Tia Mei em casa", {"O que a gente"});
        EXPECT_EQ(At(kRescue), 4);
        Collect("Buracos", Numbered("Buraco_", 2));
        Talk("Tia Mei em casa");
        EXPECT_EQ(At(kRescue), 4);
        Collect("Buracos", {"Buraco_3"});
        Talk("Tia Mei em casa", {"Como a prefeitura"});
        EXPECT_EQ(At(kRescue), -1);
        EXPECT_EQ(At(kComplaint), 1);

        Talk("Ouvidora Helena");
        EXPECT_EQ(At(kComplaint), 1) << "the complaint goes in the box first";
        Step(kComplaint, 1);  // the complaint box
        Talk("Ouvidora Helena", {"Eu vim avisar"});
        EXPECT_EQ(At(kComplaint), 3);
        Step(kComplaint, 3);  // the report maze's first win, left
        Talk("Ouvidora Helena", {"Que bom"});
        EXPECT_EQ(At(kComplaint), -1);
        EXPECT_EQ(At(kHospital), 1);
        EXPECT_EQ(Last(), "UpdateQuestManager") << "the teacher is in this scene";

        Talk("Professora Lia", {"Eu vou ao hospital"});
        Talk("Seu Carlos", {"Posso"});
        Talk("Felipe", {"Vou chamar"});
        Talk("Enfermeira Joana", {"Como eu"});
        EXPECT_EQ(At(kHospital), 5);
        Talk("Doutora Sônia");
        EXPECT_EQ(At(kHospital), 5) << "the remedy run writes the step";
        Step(kHospital, 5);
        Talk("Enfermeira Joana", {"Aqui estão"});
        EXPECT_EQ(At(kHospital), 7);
        Talk("Felipe", {"Tome"});
        EXPECT_EQ(At(kHospital), -1);
        EXPECT_EQ(At(kSchool), 1);

        Step(kSchool, 1);  // the bed
        Step(kSchool, 2);  // the school gate
        Talk("Professora Lia", {"Vamos"});
        EXPECT_EQ(At(kSchool), 4);
        Step(kSchool, 4);  // the fruit collector's first win
        Talk("Professora Lia", {"Foi divertido"});
        EXPECT_EQ(At(kSchool), 6);
        // The computer ends the school day and starts the last quest.
        Dialogue::SetEntryState(kSchool, 6, QuestState::Success);
        // Not done with `Step`, which would write an entry 7 and leave the quest active. The
        // entry, the state of this quest and the start of the next one are set separately, then
        // the hook is called directly because no helper does it here.
        Dialogue::SetQuestState(kSchool, QuestState::Success);
        Dialogue::SetQuestState(kHero, QuestState::Active);
        Dialogue::SetEntryState(kHero, 1, QuestState::Active);
        AtEachStep();

        Talk("Ouvidora Helena", {"Eu só fiz"});
        EXPECT_EQ(At(kHero), -1);
        EXPECT_EQ(Last(), "DisplayCredits") << "the game ends with the credits";
        // This talk cleared `calls`, so a "DisplayCredits" found below could only come from a
        // second run of the ending.
        Talk("Ouvidora Helena");
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "DisplayCredits"), calls.end()) << "only once";
    }

    struct SideQuest {
        const char* title;
        const char* giver;
        const char* counter;
        std::vector<std::string> items;
    };

    void PlaySideQuests() {
        // Needs the welcome quest to be a success already; before that the givers ask nothing.
        Talk("Seu Benedito", {"Eu ajudo"});
        EXPECT_EQ(At("Problemas na Caixa Dagua"), 1);
        EXPECT_EQ(Last(), "UpdateQuestManager") << "the water tank is in this scene";
        Talk("Seu Benedito");
        Dialogue::SetVariable("Water Box Concluido", true);  // the water box's first win, left
        Step("Problemas na Caixa Dagua", 1);
        Talk("Seu Benedito", {"Foi um prazer"});
        EXPECT_EQ(At("Problemas na Caixa Dagua"), -1);

        const SideQuest quests[] = {
            {"Reciclagem", "Seu Zé", "Sucata", Numbered("Sucata_", 15)},
            {"Achados e Perdidos", "Guarda Marta", "Documentos_Perdidos", Numbered("Documento_", 3)},
            {"Entulhos na Praça", "Seu Otávio", "Entulhos", Numbered("Entulho_", 10)},
            {"Fotografo", "Turista Sofia", "Fotos", {"Foto_Farol", "Foto_Cabra", "Foto_Igreja"}},
        };
        for (const SideQuest& q : quests) {
            SCOPED_TRACE(q.title);
            Talk(q.giver, {"Agora não"});
            EXPECT_EQ(At(q.title), 0);
            Talk(q.giver, {"Eu ajudo"});
            EXPECT_EQ(At(q.title), 1);
            EXPECT_EQ(Last(), "UpdateQuestManager");
            // Holds back the last item: 14 of the 15 scrap pieces, for example, must not be enough
            // for the turn-in to be offered.
            Collect(q.counter, std::vector<std::string>(q.items.begin(), q.items.end() - 1));
            Talk(q.giver);
            EXPECT_EQ(At(q.title), 1) << "one short of the count";
            Collect(q.counter, {q.items.back()});
            Talk(q.giver, {"Aqui está"});
            EXPECT_EQ(At(q.title), -1);
            // After the turn-in the giver must still say something but ask no question.
            Talk(q.giver);
        }
    }

    // Called after every completed `Talk`, and after `Step` and `Collect`. It does nothing here;
    // the class further down overrides it to try out all conversations at each of those points.
    virtual void AtEachStep() {}

    GameHarness game;
    std::vector<std::string> calls;
};

TEST_F(StoryDialogueTest, TheMainLinePlaysFromTheWelcomeToTheCredits) {
    PlayMainLine();
    for (const char* q : {kWelcome, kNeighbours, kRescue, kComplaint, kHospital, kSchool, kHero})
        EXPECT_EQ(Dialogue::GetQuestState(q), QuestState::Success) << q;
}

TEST_F(StoryDialogueTest, SideQuestsAreOfferedOnceTheWelcomeIsDoneAndEachIsTurnedIn) {
    for (const char* giver : {"Seu Benedito", "Seu Zé", "Guarda Marta", "Seu Otávio", "Turista Sofia"})
        Talk(giver);  // no question: nothing is offered yet
    for (const char* q : {"Problemas na Caixa Dagua", "Reciclagem", "Achados e Perdidos", "Entulhos na Praça",
                          "Fotografo"})
        EXPECT_EQ(Dialogue::GetQuestState(q), QuestState::Unassigned) << q;
    // The main line is skipped: marking the welcome quest a success is enough for the side quests
    // to be offered.
    Dialogue::SetEntryState(kWelcome, 1, QuestState::Success);
    Dialogue::SetQuestState(kWelcome, QuestState::Success);
    PlaySideQuests();
}

// A load may bring a finished main quest back at its last entry while the next one runs:
// its turn-in ends it again, without paying twice or starting the next one over.
TEST_F(StoryDialogueTest, AFinishedQuestBroughtBackAtItsLastEntryEndsAgainWithoutPayingTwice) {
    struct Case {
        const char* quest;
        int last;
        const char* next;
        int nextAt;
        const char* who;
        const char* reply;
    };
    const Case cases[] = {
        {kWelcome, 7, kNeighbours, 1, "Tia Mei em casa", "Foi fácil"},
        {kRescue, 4, kComplaint, 2, "Tia Mei em casa", "Como a prefeitura"},
        {kComplaint, 4, kHospital, 2, "Ouvidora Helena", "Que bom"},
        {kHospital, 7, kSchool, 2, "Felipe", "Tome"},
    };
    // The rescue's turn-in is offered only once three holes are counted, as the main line shows by
    // getting no question at two.
    Dialogue::SetVariable("Buracos", 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        Place(c.quest, c.last);
        // In the cases that place the next quest at entry 2, starting it over would make entry 1
        // active, and `At`, which returns the first active entry, would give 1.
        Place(c.next, c.nextAt);
        Talk(c.who, {c.reply});
        EXPECT_EQ(At(c.quest), -1);
        EXPECT_EQ(At(c.next), c.nextAt) << "the next quest goes on where it was";
        // The recorded payments all begin with "add" (addPoints, addMoney, addXp), so one prefix
        // test covers the three.
        for (const std::string& call : calls) EXPECT_EQ(call.rfind("add", 0), std::string::npos) << call;
    }
}

// In every state the story passes through, every conversation says something, every path
// through its responses ends, every shown line and response has a text, and no path
// moves the journal more than one step.
class EveryConversationTest : public StoryDialogueTest {
protected:
    void AtEachStep() override {
        // The exploring below runs scripts that append to `calls`, while the story checks `calls`
        // and `Last()` after `Talk` returns. The list is set aside here and put back at the end.
        const std::vector<std::string> played = calls;
        const std::optional<std::string> snapshot = Dialogue::SaveString();
        ASSERT_TRUE(snapshot);
        for (const Conversation& c : Dialogue::System()->Database().conversations) Explore(c.title, *snapshot);
        // Exploring leaves the journal wherever the last path ended, so the story's own state is
        // restored before it goes on.
        ASSERT_TRUE(Dialogue::ApplySaveString(*snapshot));
        calls = played;
    }

    void Explore(const std::string& title, const std::string& snapshot) {
        // A path is the list of response indices to pick, and `open` is a stack of paths still to
        // play. A first question with two responses turns the empty path into {0} and {1}, and {1}
        // is played first. Every path is replayed from the start of the conversation, on a journal
        // reset to the snapshot.
        std::vector<std::vector<std::size_t>> open{{}};
        while (!open.empty()) {
            const std::vector<std::size_t> path = open.back();
            open.pop_back();
            ASSERT_TRUE(Dialogue::ApplySaveString(snapshot));
            // Taken after the snapshot is applied, so that only the changes made by this path are
            // compared.
            const Journal before = Quests();
            ASSERT_TRUE(Dialogue::StartConversation(title));
            ASSERT_TRUE(Engine().IsActive()) << title << " says nothing at " << At(kWelcome);
            std::size_t used = 0;
            bool branched = false;
            for (int guard = 0; Engine().IsActive() && !branched; ++guard) {
                ASSERT_LT(guard, 40) << title << ": a path that does not end";
                const DialogueNode* node = Engine().CurrentNode();
                ASSERT_FALSE(node->text.empty()) << title << " node " << node->id << " shows no text";
                const auto& offered = Engine().Responses();
                for (const DialogueNode* r : offered)
                    ASSERT_FALSE(r->text.empty()) << title << " node " << r->id << " is a response without text";
                if (offered.empty()) {
                    Engine().Continue();
                } else if (used < path.size()) {
                    // Still on the known part of the path: repeats the choices that led to the
                    // question where it was split.
                    Engine().Choose(path[used++]);
                } else {
                    // At the first question beyond the path, each response becomes a path one
                    // choice longer. This run is then stopped without choosing, since the longer
                    // paths will play the rest.
                    for (std::size_t i = 0; i < offered.size(); ++i) {
                        std::vector<std::size_t> longer = path;
                        longer.push_back(i);
                        open.push_back(longer);
                    }
                    branched = true;
                    Dialogue::StopConversation();
                }
            }
            // Only runs that reached an end are judged. A run stopped at a question is covered by
            // the longer paths made from it.
            if (!branched) {
                const std::string fault = JournalFault(before, Quests());
                ASSERT_EQ(fault, "") << title;
            }
        }
    }
};

TEST_F(EveryConversationTest, EndsAndMovesAtMostOneStepInEveryStateOfTheStory) {
    // Covers the state before the first step, since the helpers call the hook only after they have
    // changed something.
    AtEachStep();
    PlayMainLine();
    // Follows the main line because that is what finishes the welcome quest. The side quests are
    // thus also explored with the whole main story done.
    PlaySideQuests();
}

}  // namespace
}  // namespace cid::test
