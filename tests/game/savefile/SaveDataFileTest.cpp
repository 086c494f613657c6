/*
 * Pins down the XML form of a save record: the exact text written, what reading accepts and which
 * input is refused with which message. Records pass through XMLOp::ToXml and XMLOp::FromXml in
 * memory, so no test here touches a file. CitySave supplies a filled record for the writing,
 * round-trip and truncation checks, while Wrap puts a hand-written body between the root tags. The
 * reading and refusal tests are tables of cases, where a new case needs only a new row. Existing
 * saves depend on these texts and rules, so a changed expectation here means a changed file
 * format.
 */
#include "game/savefile/SaveDataFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/xml/XMLOp.h"

namespace cid {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<SaveDataFile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";

// Serves both directions: as the frame of the expected output and as the frame of hand-written
// input.
std::string Wrap(const std::string& body) { return kHeader + body + "</SaveDataFile>\n"; }

// The values are picked to exercise the writer: a negative number, markup and a non-ASCII letter
// in the name, infinite coordinates, a carriage return, and a quest name with a trailing space
// that must not be trimmed.
SaveDataFile CitySave() {
    SaveDataFile s;
    s.isMale = true;
    s.XP = 40;
    s.Money = -5;
    s.SceneID = 2;
    s.Score = 1234;
    s.Level = 3;
    s.skinIndex = 1;
    s.Name = "Ana & <Z\xC3\xA9>";
    s.playerPositions = {{12.5f, -3.0f, 1e-5f}, {kInf, kInf, kInf}};
    // Makes the list present but empty, which is written as an empty element. cityTriggers stays
    // unset and gets no element at all, so the two states remain distinct in the file.
    s.auntTriggers.emplace();
    s.unlockedSkins = {true, false};
    s.unlockedMinigames = {true, false, false, false, false};
    s.watchedVideos = {false, true, false};
    s.DialogueManagerData = "a\r\nb";
    s.getedItens = {3, 7};
    s.questState = {8, 1};
    s.quests = {"Boas vindas ", "Bom vizinho"};
    return s;
}

// Expects the text to be readable. On failure it reports the parser's error with the XML and
// returns a default record, so the caller's checks go on without dereferencing an empty optional.
SaveDataFile Read(const std::string& xml) {
    std::string error;
    std::optional<SaveDataFile> record = XMLOp::FromXml<SaveDataFile>(xml, error);
    EXPECT_TRUE(record) << error << "\n" << xml;
    return record.value_or(SaveDataFile());
}

TEST(SaveDataFile, IsWrittenOneElementPerFieldInDeclarationOrder) {
    // Whole floats lose their decimals (-3.0 becomes -3), 1e-5 becomes 1E-05 and infinity becomes
    // INF. The carriage return is written as a character reference because an XML parser turns a
    // literal CR LF into a single LF. Activations is a plain array and appears even when empty,
    // whereas the unset cityTriggers is left out.
    EXPECT_EQ(XMLOp::ToXml(CitySave()), Wrap("  <isMale>true</isMale>\n"
                                             "  <XP>40</XP>\n"
                                             "  <Money>-5</Money>\n"
                                             "  <SceneID>2</SceneID>\n"
                                             "  <Score>1234</Score>\n"
                                             "  <Level>3</Level>\n"
                                             "  <skinIndex>1</skinIndex>\n"
                                             "  <Name>Ana &amp; &lt;Z\xC3\xA9&gt;</Name>\n"
                                             "  <playerPositions>\n"
                                             "    <Vector3>\n"
                                             "      <x>12.5</x>\n"
                                             "      <y>-3</y>\n"
                                             "      <z>1E-05</z>\n"
                                             "    </Vector3>\n"
                                             "    <Vector3>\n"
                                             "      <x>INF</x>\n"
                                             "      <y>INF</y>\n"
                                             "      <z>INF</z>\n"
                                             "    </Vector3>\n"
                                             "  </playerPositions>\n"
                                             "  <auntTriggers />\n"
                                             "  <unlockedSkins>\n"
                                             "    <boolean>true</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "  </unlockedSkins>\n"
                                             "  <Activations />\n"
                                             "  <unlockedMinigames>\n"
                                             "    <boolean>true</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "  </unlockedMinigames>\n"
                                             "  <watchedVideos>\n"
                                             "    <boolean>false</boolean>\n"
                                             "    <boolean>true</boolean>\n"
                                             "    <boolean>false</boolean>\n"
                                             "  </watchedVideos>\n"
                                             "  <DialogueManagerData>a&#xD;\nb</DialogueManagerData>\n"
                                             "  <getedItens>\n"
                                             "    <int>3</int>\n"
                                             "    <int>7</int>\n"
                                             "  </getedItens>\n"
                                             "  <questState>\n"
                                             "    <int>8</int>\n"
                                             "    <int>1</int>\n"
                                             "  </questState>\n"
                                             "  <quests>\n"
                                             "    <string>Boas vindas </string>\n"
                                             "    <string>Bom vizinho</string>\n"
                                             "  </quests>\n"));
}

TEST(SaveDataFile, ANewRecordHasTheDefaultArrays) {
    const SaveDataFile s;
    // The default lengths matter because a file without these elements leaves them in place: 7
    // skins, 5 minigames and 4 videos, all false.
    EXPECT_EQ(s.unlockedSkins, std::vector<bool>(7, false));
    EXPECT_EQ(s.Activations, std::vector<bool>());
    EXPECT_EQ(s.unlockedMinigames, std::vector<bool>(5, false));
    EXPECT_EQ(s.watchedVideos, std::vector<bool>(4, false));
    // These fields are optional and start absent, which is not the same as an empty text or an
    // empty list.
    EXPECT_FALSE(s.Name || s.playerPositions || s.auntTriggers || s.cityTriggers || s.DialogueManagerData ||
                 s.getedItens || s.questState || s.quests);
    EXPECT_EQ(SaveDataFile::FileName(0), "savedata0.xml");
    // The slot number is written without padding, so slot 12 gives savedata12.xml.
    EXPECT_EQ(SaveDataFile::FileName(12), "savedata12.xml");
}

TEST(SaveDataFile, SurvivesAWriteAndARead) {
    SaveDataFile edge = CitySave();
    edge.XP = std::numeric_limits<std::int32_t>::min();
    edge.Money = std::numeric_limits<std::int32_t>::max();
    edge.Name = "  two\nlines\r\n\ttabbed  ";
    // Covers the floats that text conversion loses most easily: minus infinity, NaN, negative
    // zero, the smallest denormal, the largest finite value, and 0.1, which has no exact binary
    // form.
    edge.playerPositions = {{-kInf, std::numeric_limits<float>::quiet_NaN(), -0.0f},
                            {std::numeric_limits<float>::denorm_min(), 3.4028235e38f, 0.1f}};
    // An empty item and a single space must both survive as items. The sequence ]]> may not stand
    // literally in XML text, so it has to be escaped.
    edge.cityTriggers = {"", " ", "Porta]]>Casa"};
    // Joins a long text to the five characters that XML reserves, so escaping is also tested at
    // the end of a large value.
    edge.DialogueManagerData = std::string(20000, 'd') + "\"'&<>";
    for (const SaveDataFile& record : {SaveDataFile(), CitySave(), edge}) {
        const std::string xml = XMLOp::ToXml(record);
        // A plain float comparison would fail on the NaN in edge, which is never equal to itself,
        // so the records are compared through XmlRecord::Equal.
        EXPECT_TRUE(XmlRecord::Equal(Read(xml), record)) << xml.substr(0, 2000);
    }
}

TEST(SaveDataFile, CharactersXmlCannotHoldAreWrittenAsReplacements) {
    SaveDataFile record;
    // The length 6 is passed because the zero byte would otherwise end the string after b. The
    // literal is split after \x01 since the letter b is a hex digit and would be read as part of
    // the escape.
    record.Name = std::string("a\x01" "b\0c\xFF", 6);
    // Control character 1, the zero byte and the invalid byte FF each come back as one U+FFFD, and
    // the letters between them are untouched.
    EXPECT_EQ(Read(XMLOp::ToXml(record)).Name, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD");
}

TEST(SaveDataFile, ReadsTheFilesOfEveryKind) {
    // Each row gives a description, a document and a function that checks the record read from it.
    // Rows test only the fields they are about.
    const struct {
        const char* what;
        std::string xml;
        std::function<void(const SaveDataFile&)> check;
    } cases[] = {
        {"a fresh game without skins, minigames or videos keeps the defaults",
         Wrap("<isMale>false</isMale><Level>1</Level><Name>Rui</Name>"
              "<playerPositions><Vector3><x>INF</x><y>INF</y><z>INF</z></Vector3></playerPositions>"),
         [](const SaveDataFile& s) {
             EXPECT_EQ(s.unlockedSkins, std::vector<bool>(7, false));
             EXPECT_EQ(s.unlockedMinigames, std::vector<bool>(5, false));
             EXPECT_EQ(s.watchedVideos, std::vector<bool>(4, false));
             EXPECT_EQ(s.Level, 1);
             EXPECT_FALSE(s.getedItens);
             EXPECT_FALSE(s.DialogueManagerData);
         }},
        {"stored arrays are adopted at their own length",
         Wrap("<unlockedSkins><boolean>true</boolean></unlockedSkins>"
              "<watchedVideos><boolean>1</boolean><boolean> 0 </boolean><boolean>true</boolean>"
              "<boolean>false</boolean><boolean>true</boolean><boolean>true</boolean></watchedVideos>"),
         [](const SaveDataFile& s) {
             // The stored length wins over the default in both directions: one skin replaces the
             // seven, and six videos replace the four. Booleans may also be written as 1 or 0,
             // with spaces around them.
             EXPECT_EQ(s.unlockedSkins, std::vector<bool>{true});
             EXPECT_EQ(s.watchedVideos, (std::vector<bool>{true, false, true, false, true, true}));
         }},
        {"an empty coin list is a list, not an empty reference", Wrap("<getedItens />"),
         [](const SaveDataFile& s) { EXPECT_EQ(s.getedItens, std::vector<std::int32_t>()); }},
        {"lists are added to, arrays replaced",
         Wrap("<getedItens><int>1</int></getedItens><Activations><boolean>true</boolean></Activations>"
              "<getedItens><int>2</int><int>3</int></getedItens>"
              "<quests><string>a</string></quests><quests><string>b</string></quests>"),
         [](const SaveDataFile& s) {
             // The repeated getedItens element appends, so 1 followed by 2 and 3 gives three
             // items. The repeated quests element replaces, so only the b of the second one is
             // left.
             EXPECT_EQ(s.getedItens, (std::vector<std::int32_t>{1, 2, 3}));
             EXPECT_EQ(s.Activations, std::vector<bool>{true});
             EXPECT_EQ(s.quests, std::vector<std::string>{"b"});
         }},
        {"texts are kept exactly, an empty element is an empty text",
         Wrap("<Name>  a &amp; b\n  c&#xD;&#13; </Name><DialogueManagerData />"
              "<quests><string>Boas vindas </string><string><![CDATA[<raw>]]></string></quests>"),
         [](const SaveDataFile& s) {
             // Outer spaces and the line break stay. The hexadecimal and decimal references both
             // name the carriage return, and both are kept because line-end normalisation applies
             // to literal characters, not to references.
             EXPECT_EQ(s.Name, "  a & b\n  c\r\r ");
             EXPECT_EQ(s.DialogueManagerData, "");
             EXPECT_EQ(s.quests, (std::vector<std::string>{"Boas vindas ", "<raw>"}));
         }},
        {"a nil string item is an empty text, a nil field is absent",
         Wrap("<cityTriggers><string xsi:nil=\"true\" /><string>Porta</string></cityTriggers>"
              "<unlockedMinigames xsi:nil=\"true\" /><Name xsi:nil=\"true\" />"),
         [](const SaveDataFile& s) {
             // The nil item keeps its place as an empty text, so the list still has two items and
             // Porta stays second.
             EXPECT_EQ(s.cityTriggers, (std::vector<std::string>{"", "Porta"}));
             // A nil array counts as if its element were missing, so the five default values
             // remain.
             EXPECT_EQ(s.unlockedMinigames, std::vector<bool>(5, false));
             EXPECT_FALSE(s.Name);
         }},
        {"unknown elements and attributes are skipped",
         Wrap("<Pet>dog</Pet><XP unit=\"points\">9</XP><playerPositions><Vector3><w>1</w><z>2</z></Vector3>"
              "<Vector2 /></playerPositions><quests><int>5</int><string>q</string></quests>"),
         [](const SaveDataFile& s) {
             EXPECT_EQ(s.XP, 9);
             // Vector2 is not an item of this list, so only one position is counted. The check
             // must stop the case on failure, because the next line dereferences the list.
             ASSERT_EQ(s.playerPositions.value_or(std::vector<glm::vec3>()).size(), 1u);
             // The unknown w is skipped, and the missing x and y are read as 0.
             EXPECT_EQ((*s.playerPositions)[0], glm::vec3(0, 0, 2));
             EXPECT_EQ(s.quests, std::vector<std::string>{"q"});
         }},
        {"a byte-order mark, another indentation and line breaks",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<SaveDataFile>\r\n\t<Money>\r\n\t\t12 "
         "</Money>\r\n\t<getedItens>\r\n\t\t<int>4</int>\r\n\t</getedItens>\r\n</SaveDataFile>",
         [](const SaveDataFile& s) {
             // Numbers are read with the line breaks, tabs and spaces around them ignored, unlike
             // texts, which keep them.
             EXPECT_EQ(s.Money, 12);
             EXPECT_EQ(s.getedItens, std::vector<std::int32_t>{4});
         }},
        {"floats in the forms of other writers",
         Wrap("<playerPositions><Vector3><x>inf</x><y>-Infinity</y><z>nan</z></Vector3>"
              "<Vector3><x>-0</x><y> 1e-05 </y><z>+2.50</z></Vector3></playerPositions>"),
         [](const SaveDataFile& s) {
             ASSERT_EQ(s.playerPositions.value_or(std::vector<glm::vec3>()).size(), 2u);
             const glm::vec3 a = (*s.playerPositions)[0], b = (*s.playerPositions)[1];
             // NaN compares unequal to everything, itself included, so it needs isnan.
             EXPECT_TRUE(a.x == kInf && a.y == -kInf && std::isnan(a.z));
             // Negative zero equals zero in a comparison, so signbit is what shows that the sign
             // was kept.
             EXPECT_TRUE(b.x == 0 && std::signbit(b.x) && b.y == 1e-5f && b.z == 2.5f);
         }},
        {"invalid UTF-8 and character references to what XML cannot hold become replacements",
         Wrap("<Name>a\xFF&#1;&#xD800;b</Name>"),
         [](const SaveDataFile& s) { EXPECT_EQ(s.Name, "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "b"); }},
    };
    // The last row expects five replacements: one for the byte FF, one for character 1 and three
    // for the surrogate D800, whose encoded form would be three bytes long.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Read(c.xml));
    }
}

TEST(SaveDataFile, RefusesDamagedFilesSayingWhy) {
    const std::string full = XMLOp::ToXml(CitySave());
    std::string deep = "<Pet>";
    // One hundred levels go well past the limit of 32. They sit inside Pet, an element that
    // reading otherwise skips, so the depth limit must hold for ignored content too.
    for (int i = 0; i < 100; ++i) deep += "<a>";
    for (int i = 0; i < 100; ++i) deep += "</a>";
    deep += "</Pet>";
    const struct {
        const char* what;
        std::string xml;
        std::string message;
    } cases[] = {
        {"empty", "", "line 1, column 1: not well-formed XML: No document element found"},
        {"truncated", full.substr(0, full.size() / 2), "(the document ends too early; truncated?)"},
        {"not XML", "savedata", "not well-formed XML"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<PlayerData><XP>1</XP></PlayerData>",
         "the root element is 'PlayerData', expected 'SaveDataFile'"},
        {"two roots", "<SaveDataFile/><SaveDataFile/>", "line 1: a second root element 'SaveDataFile'"},
        {"number out of range", Wrap("  <XP>2147483648</XP>\n"),
         "line 3: element 'XP' holds '2147483648', which is out of range"},
        {"not a number", Wrap("  <Money>lots</Money>\n"), "line 3: element 'Money' holds 'lots', which is not a number"},
        {"empty number", Wrap("  <Score />\n"), "line 3: element 'Score' holds '', which is not a number"},
        {"float out of range", Wrap("<playerPositions>\n<Vector3><x>1</x>\n<y>1e39</y></Vector3></playerPositions>"),
         "line 5: element 'playerPositions/Vector3/y' holds '1e39', which is out of range"},
        {"bad boolean", Wrap("<isMale>yes</isMale>"), "element 'isMale' holds 'yes', which is not a boolean"},
        {"bad list item", Wrap("<getedItens><int>1</int><int>x</int></getedItens>"),
         "element 'getedItens/int' holds 'x', which is not a number"},
        {"elements inside a text", Wrap("<Name>An<b>a</b></Name>"), "element 'Name' holds elements where text belongs"},
        {"a document type declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE SaveDataFile [<!ENTITY n \"Ana\">]><SaveDataFile><Name>&n;</Name>"
         "</SaveDataFile>",
         "document type declarations are not accepted"},
        {"an external entity",
         "<!DOCTYPE SaveDataFile SYSTEM \"file:///etc/passwd\"><SaveDataFile/>",
         "document type declarations are not accepted"},
        {"deep nesting", Wrap(deep), "elements nested deeper than 32 levels"},
        {"huge", Wrap("<Name>" + std::string(XmlDocument::kMaxBytes, 'a') + "</Name>"), "document too large"},
    };
    for (const auto& c : cases) {
        std::string error;
        // A damaged file must give no record at all, not one holding the fields read before the
        // damage.
        EXPECT_FALSE(XMLOp::FromXml<SaveDataFile>(c.xml, error)) << c.what;
        // Searching for a part lets a row leave out the position or the parser's own wording where
        // these are not the point.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
}  // namespace cid
