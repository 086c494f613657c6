// The dump is JSON whatever it is given: names, tags, texts and log lines that are not
// UTF-8 (content checks can be skipped, saves and scripts make texts too) are escaped,
// never copied into the file.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"
#include "support/JsonCheck.h"

namespace cid::test {
namespace {

TEST(WorldDump, QuoteKeepsUtf8AndReplacesEveryByteThatIsNot) {
    struct Case {
        std::string_view text, quoted;
    };
    const Case cases[] = {
        {"Caçamba € 😀", "\"Caçamba € 😀\""},
        {"\"a\\b\"\n\t\x01", R"("\"a\\b\"\n\t\u0001")"},
        {"Ol\xe1", R"("Ol\ufffd")"},                                  // Latin-1
        {"a\x80z", R"("a\ufffdz")"},                                  // a lone continuation byte
        {"\xC3", R"("\ufffd")"},                                      // cut short at the end
        {"\xE2\x82", R"("\ufffd\ufffd")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},                            // overlong '/'
        {"\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},                  // a surrogate
        {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},        // above U+10FFFF
        {"\xFF\xFE", R"("\ufffd\ufffd")"},
        {"\xC3\xA7\xC3", "\"ç\\ufffd\""},
        {std::string_view("a\0b", 3), R"("a\u0000b")"},
    };
    for (const Case& c : cases) {
        const std::string quoted = WorldDump::Quote(c.text);
        EXPECT_EQ(quoted, c.quoted);
        std::string error;
        EXPECT_TRUE(IsValidJson(quoted, error)) << c.quoted << ": " << error;
    }
    std::string error;
    EXPECT_FALSE(IsValidJson("\"Ol\xe1\"", error)) << "the check itself sees raw bytes that are not UTF-8";
}

TEST(WorldDump, ADumpOfContentThatIsNotUtf8IsStillJson) {
    GameHarness game;
    GameObject& coin = game.world().CreateObject("Moeda \xff");
    coin.SetTag("T\xc3");
    coin.AddComponent<Text>().text = "Ol\xe1 \xed\xa0\x80";
    Log::Warning("Sound:\xc3\x28 Not Found!");
    game.Frames();
    const std::string dump = game.Dump();
    std::string error;
    EXPECT_TRUE(IsValidJson(dump, error)) << error << "\n" << dump;
    EXPECT_NE(dump.find(R"("name": "Moeda \ufffd", "tag": "T\ufffd")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("Text.text": "Ol\ufffd \ufffd\ufffd\ufffd")"), std::string::npos) << dump;
    EXPECT_NE(dump.find(R"("warning: Sound:\ufffd( Not Found!")"), std::string::npos) << dump;
}

// One part of "state" alone, as the dump writes it: what a script's checks compare.
TEST(WorldDump, StatePartGivesOnePartsKeysAndValues) {
    GameHarness game;
    game.Database("variables:\n  Pontos: 3\n  Nome: \"Zé\"\n");
    ASSERT_TRUE(game.Scene("scene: Vazia\nobjects:\n  - name: Dialogue Manager\n    components:\n"
                           "      - type: DialogueManager\n"));
    WorldDump::Properties part{{"left over", "1"}};
    ASSERT_TRUE(WorldDump::StatePart(game.world(), "variables", part));
    EXPECT_EQ(part, (WorldDump::Properties{{"Nome", "\"Zé\""}, {"Pontos", "3"}}));
    EXPECT_FALSE(WorldDump::StatePart(game.world(), "no such part", part));
}

}  // namespace
}  // namespace cid::test
