// The text of content files before it is parsed: UTF-8 only, with the line of the
// first bad byte, and a bounded size that is refused before the file is read whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentText.h"
#include "platform/io/ScratchDir.h"

namespace cid::test {
namespace {

TEST(ContentText, FindsTheFirstByteThatIsNotUtf8) {
    const struct {
        std::string text;
        std::optional<std::size_t> bad;
    } cases[] = {
        {"Moedas", std::nullopt},
        {"Mecânico, Balão, Experiência", std::nullopt},
        {"\xF0\x9F\xAA\x99 moeda", std::nullopt},      // four bytes
        {"\xEF\xBB\xBFscene: A", std::nullopt},        // a byte-order mark
        {"Caf\xE9", 3},                                // Latin-1
        {"a\x80", 1},                                  // a continuation byte alone
        {"\xC3", 0},                                   // cut short at the end
        {"\xC3(", 0},                                  // cut short by another character
        {"\xC0\xAF", 0},                               // overlong "/"
        {"\xE0\x80\xAF", 0},                           // overlong, three bytes
        {"ok \xED\xA0\x80", 3},                        // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", 0},                       // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},
        {"\xE2\x82", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ContentText::FirstInvalidUtf8(c.text), c.bad);
    }
}

TEST(ContentText, AFileThatIsNotUtf8NamesItsLineAndLoadsNothing) {
    ContentLibrary library;
    const auto problems =
        library.LoadString("scene: Praça\nobjects:\n  - name: Padaria\n  - name: Caf\xE9\n", "praca.yaml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(),
              "praca.yaml:4: not UTF-8 text: byte 0xE9 at column 14 (save the file as UTF-8)");
    EXPECT_EQ(library.FindScene("Praça"), nullptr);
}

TEST(ContentText, AFileLargerThanTheLimitIsRefusedUnreadAndTheRestLoads) {
    const ScratchDir dir;
    std::ofstream(dir / "Small.yaml") << "scene: Small\n";
    {
        // Valid YAML all the way: only its size is wrong.
        std::ofstream big(dir / "Big.yaml");
        big << "scene: Big\n";
        const std::string comment = "# " + std::string(1021, 'x') + "\n";
        for (std::size_t written = 0; written <= ContentText::kMaxBytes; written += comment.size()) big << comment;
    }
    ContentLibrary library;
    const auto problems = library.LoadDirectory(dir.Path());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, (dir / "Big.yaml").string());
    EXPECT_TRUE(problems[0].message.starts_with("the file is larger than the 1 MiB a content file may hold"))
        << problems[0].message;
    EXPECT_EQ(library.FindScene("Big"), nullptr);
    EXPECT_NE(library.FindScene("Small"), nullptr);

    std::string text;
    EXPECT_TRUE(ContentText::Read(dir / "Big.yaml", text).has_value());
    EXPECT_EQ(library.LoadString(std::string(ContentText::kMaxBytes + 1, '#'), "long.yaml").size(), 1u);
}

TEST(ContentText, WhatIsNotAFileIsRefusedWithoutOpeningIt) {
    const ScratchDir dir;
    std::filesystem::create_directories(dir / "folder.yaml");
    ContentLibrary library;
    const auto problems = library.LoadFile(dir / "folder.yaml");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message, "not a file that can be read");
}

}  // namespace
}  // namespace cid::test
