/*
 * Turns the YAML text of a dialogue database into a DialogueDatabase and answers lookups by name
 * in it. LoadFile reads the text and takes an unchanged database from the content cache when it
 * can; otherwise LoadString checks the text, parses it and hands the tree to a Reader. The Reader
 * walks it section by section, and its methods share one ParseContext that gathers problems and
 * one budget that bounds the work. A fault is noted and the walk goes on where it can; Finish
 * decides at the end whether the result counts.
 */
#include "platform/dialogue/DialogueDatabase.h"

#include <set>
#include <type_traits>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ContentCache.h"
#include "platform/content/ContentHash.h"
#include "platform/content/ContentText.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ParseContext.h"
#include "platform/dialogue/DialogueKey.h"
#include "platform/dialogue/DialogueSnapshot.h"
#include "platform/dialogue/DialogueValueCodec.h"

namespace cid {
namespace {

// Reads one YAML document into a database with the content files' codecs and limits,
// noting every fault with its line instead of stopping at the first, so an author sees
// them all at once. Aliases are bounded by the size of the text: a database may not
// hold more values, or more text, than a small multiple of what its file spells out.
class Reader {
public:
    // Both limits grow with the file from a fixed floor, so a short file can still use some
    // aliases. A text of 1000 bytes may give 4096 + 1000 = 5096 values and 4096 + 4 * 1000 = 8096
    // bytes of text. Only a view of the text is kept, so the caller's text must outlive the
    // Reader.
    Reader(std::string_view source, std::string_view file, std::vector<ContentProblem>& problems)
        : source_(source),
          context_(std::string(file), {}),
          problems_(problems),
          maxValues_(kMinBudget + source.size()),
          maxTextBytes_(kMinBudget + 4 * source.size()) {}

    // Gives true only if no problem was noted in the whole walk. An empty document (a null root)
    // is a valid database with nothing in it. After false, db may be partly filled and the caller
    // has to drop it.
    bool Read(const YAML::Node& root, DialogueDatabase& db) {
        db.file = context_.file();
        if (!root.IsMap()) {
            if (!root.IsNull()) context_.Fail(root, "the database must be a mapping");
            return Finish();
        }
        const ParseContext::Nesting nesting(context_, root, root.size());
        if (!nesting) return Finish();
        for (const auto& kv : root) {
            const std::string key = KeyOf(kv.first);
            if (key == "actors")
                ReadRecords(kv.second, db.actors, false);
            else if (key == "items")
                ReadRecords(kv.second, db.items, true);
            else if (key == "variables")
                ReadVariables(kv.second, db.variables);
            else if (key == "quests")
                ReadQuests(kv.second, db.quests);
            else if (key == "conversations")
                ReadConversations(kv.second, db.conversations);
            else
                context_.Fail(kv.first, fmt::format("unknown section '{}'", key));
            if (overBudget_) break;
        }
        return Finish();
    }

    // For a fault that arrives as an exception, before Read came to its own Finish. What was noted
    // up to then is handed over as well.
    bool Fail(int line, std::string message) {
        context_.Fail(line, message);
        return Finish();
    }

private:
    static constexpr std::size_t kMinBudget = 4096;

    // Appends all that context_ holds to the caller's list, so it must run once per Reader: a
    // second call would list the same problems again. Problems the caller already had do not
    // count, as the result looks at context_ alone.
    bool Finish() {
        problems_.insert(problems_.end(), context_.problems().begin(), context_.problems().end());
        return context_.problems().empty();
    }

    static int Line(const YAML::Node& n) { return n.Mark().is_null() ? 0 : n.Mark().line + 1; }

    // Counts what a node adds; false (reported once) past the budget.
    bool Spend(const YAML::Node& n, std::size_t values, std::size_t textBytes) {
        // The amounts are added at each visit of a node, not once per node. An alias leads back to
        // the same node, so a list reached through ten aliases is charged ten times, and aliases
        // nested in aliases hit the limit instead of multiplying the work.
        values_ += values;
        textBytes_ += textBytes;
        if (overBudget_) return false;
        if (values_ <= maxValues_ && textBytes_ <= maxTextBytes_) return true;
        overBudget_ = true;
        context_.Fail(n, fmt::format("the database repeats more than its {} bytes spell out (aliases repeating "
                                     "aliases?): more than {} values or {} bytes of text",
                                     source_.size(), maxValues_, maxTextBytes_));
        return false;
    }

    std::string KeyOf(const YAML::Node& key) {
        if (!key.IsScalar()) return {};
        Spend(key, 1, key.Scalar().size());
        return key.Scalar();
    }

    // Checks the shape of a container and charges one value per child, before the children charge
    // for themselves: a list of three links costs 3 here and 3 more as they are read. False means
    // a wrong shape or a spent budget, so callers that go on to the next element test overBudget_
    // first. For an empty value the problem is placed at where, as a rule its key.
    bool Expect(const YAML::Node& n, const YAML::Node& where, bool map, std::string_view what) {
        if (map ? n.IsMap() : n.IsSequence()) return Spend(n, n.size(), 0);
        context_.Fail(n.IsNull() ? where : n, fmt::format("{} must be {}", what, map ? "a mapping" : "a list"));
        return false;
    }

    // A scalar of type T read by its content codec; an empty value is refused unless the
    // codec gives it a meaning (an empty text).
    template <typename T>
    std::optional<T> Read(const YAML::Node& n, const YAML::Node& where, std::string_view name, bool emptyAllowed) {
        const ParseContext::FieldScope scope(context_, name);
        const FieldCodec& codec = CodecFor<T>();
        if (n.IsNull() && !emptyAllowed) {
            context_.Fail(where, fmt::format("expected a {}, got nothing", codec.TypeName()));
            return std::nullopt;
        }
        if (!Spend(n, 1, n.IsScalar() ? n.Scalar().size() : 0)) return std::nullopt;
        FieldValue value;
        if (!codec.Parse(n, value, context_)) return std::nullopt;
        // T decides which alternative is taken out of the FieldValue. A DialogueValue may be a
        // boolean, a number or a text, tried in that order; int and QuestState come as long long
        // and are cast. std::get throws on another alternative, so the codec for a new T has to
        // fit one of these branches.
        if constexpr (std::is_same_v<T, DialogueValue>) {
            if (const bool* b = std::get_if<bool>(&value.data)) return DialogueValue(*b);
            if (const double* d = std::get_if<double>(&value.data)) return DialogueValue(*d);
            return DialogueValue(std::get<std::string>(value.data));
        } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
            return std::get<T>(value.data);
        } else {
            return static_cast<T>(std::get<long long>(value.data));
        }
    }

    // A block scalar's text starts on the line after its '|' or '>'.
    LuaSource Lua(const YAML::Node& n, const YAML::Node& where, std::string_view name) {
        LuaSource source;
        if (auto code = Read<std::string>(n, where, name, true)) source.code = std::move(*code);
        source.line = Line(n);
        // The mark's offset can index source_ because the parser was given a copy of the same
        // text.
        const std::size_t pos = static_cast<std::size_t>(n.Mark().pos);
        if (!n.Mark().is_null() && pos < source_.size() && (source_[pos] == '|' || source_[pos] == '>'))
            ++source.line;
        return source;
    }

    // Actors keep their names as written while items have them keyed, so items called Red Key and
    // Red_Key count as one name declared twice. A repeated record is still read to the end, so
    // that faults in its fields show up in the same run. A name with nothing after it is a record
    // without fields.
    void ReadRecords(const YAML::Node& n, std::vector<DialogueRecord>& out, bool keyed) {
        if (n.IsNull()) return;
        if (!Expect(n, n, true, keyed ? "items" : "actors")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        std::set<std::string> names;
        for (const auto& kv : n) {
            DialogueRecord record;
            record.name = keyed ? DialogueKey(KeyOf(kv.first)) : KeyOf(kv.first);
            record.line = Line(kv.first);
            if (!names.insert(record.name).second)
                context_.Fail(kv.first, fmt::format("'{}' is declared twice", record.name));
            if (!kv.second.IsNull() && Expect(kv.second, kv.first, true, "the fields of " + record.name)) {
                const ParseContext::Nesting fieldsNesting(context_, kv.second);
                if (!fieldsNesting) return;
                std::set<std::string> fields;
                for (const auto& f : kv.second) {
                    const std::string field = KeyOf(f.first);
                    if (!fields.insert(field).second)
                        context_.Fail(f.first, fmt::format("field '{}' of '{}' is declared twice", field, record.name));
                    if (auto v = Read<DialogueValue>(f.second, f.first, field, true))
                        record.fields.push_back({field, *v, Line(f.first)});
                    if (overBudget_) return;
                }
            }
            out.push_back(std::move(record));
            if (overBudget_) return;
        }
    }

    void ReadVariables(const YAML::Node& n, std::vector<DialogueVariable>& out) {
        if (n.IsNull()) return;
        if (!Expect(n, n, true, "variables")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        std::set<std::string> names;
        for (const auto& kv : n) {
            DialogueVariable var{DialogueKey(KeyOf(kv.first)), {}, Line(kv.first)};
            if (!names.insert(var.name).second)
                context_.Fail(kv.first, fmt::format("variable '{}' is declared twice", var.name));
            if (auto v = Read<DialogueValue>(kv.second, kv.first, var.name, true)) var.initial = *v;
            out.push_back(std::move(var));
            if (overBudget_) return;
        }
    }

    void ReadQuests(const YAML::Node& n, std::vector<QuestDef>& out) {
        if (n.IsNull()) return;
        if (!Expect(n, n, false, "quests")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        std::set<std::string> titles;
        for (const auto& q : n) {
            if (!Expect(q, q, true, "a quest")) {
                if (overBudget_) return;
                continue;
            }
            const ParseContext::Nesting questNesting(context_, q);
            if (!questNesting) return;
            QuestDef quest;
            quest.line = Line(q);
            // Kept apart from the title's text: a title that is missing or could not be read must
            // not enter the set, or a second such quest would be reported as a duplicate of the
            // empty title.
            bool hasTitle = false;
            for (const auto& kv : q) {
                const std::string key = KeyOf(kv.first);
                if (key == "title") {
                    if (auto t = Read<std::string>(kv.second, kv.first, key, false)) {
                        quest.title = std::move(*t);
                        hasTitle = true;
                    }
                } else if (key == "state") {
                    if (auto s = Read<QuestState>(kv.second, kv.first, key, false)) quest.initial = *s;
                } else if (key == "entries") {
                    ReadEntries(kv.second, kv.first, quest.entries);
                } else {
                    context_.Fail(kv.first, fmt::format("unknown quest key '{}'", key));
                }
                if (overBudget_) return;
            }
            if (!hasTitle)
                context_.Fail(q, "a quest needs a title");
            else if (!titles.insert(quest.title).second)
                context_.Fail(q, fmt::format("quest '{}' is declared twice", quest.title));
            out.push_back(std::move(quest));
        }
    }

    // The order in the file gives the entries their numbers: the first is entry 1 at index 0.
    // Inserting or moving one in the content changes the numbers that game code and scripts have
    // to use. A null value means a quest without entries.
    void ReadEntries(const YAML::Node& n, const YAML::Node& where, std::vector<QuestEntryDef>& out) {
        if (n.IsNull()) return;
        if (!Expect(n, where, false, "entries")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        for (const auto& e : n) {
            if (!Expect(e, e, true, "an entry")) {
                if (overBudget_) return;
                continue;
            }
            const ParseContext::Nesting entryNesting(context_, e);
            if (!entryNesting) return;
            QuestEntryDef entry;
            entry.line = Line(e);
            for (const auto& kv : e) {
                const std::string key = KeyOf(kv.first);
                if (key == "description") {
                    if (auto t = Read<std::string>(kv.second, kv.first, key, true)) entry.description = std::move(*t);
                } else if (key == "state") {
                    if (auto s = Read<QuestState>(kv.second, kv.first, key, false)) entry.initial = *s;
                } else {
                    context_.Fail(kv.first, fmt::format("unknown entry key '{}'", key));
                }
                if (overBudget_) return;
            }
            out.push_back(std::move(entry));
        }
    }

    void ReadConversations(const YAML::Node& n, std::vector<Conversation>& out) {
        if (n.IsNull()) return;
        if (!Expect(n, n, false, "conversations")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        std::set<int> ids;
        std::set<std::string> titles;
        for (const auto& c : n) {
            if (!Expect(c, c, true, "a conversation")) {
                if (overBudget_) return;
                continue;
            }
            const ParseContext::Nesting conversationNesting(context_, c);
            if (!conversationNesting) return;
            Conversation conv;
            conv.line = Line(c);
            bool hasId = false, hasTitle = false;
            for (const auto& kv : c) {
                const std::string key = KeyOf(kv.first);
                if (key == "id") {
                    if (auto i = Read<int>(kv.second, kv.first, key, false)) {
                        conv.id = *i;
                        hasId = true;
                    }
                } else if (key == "title") {
                    if (auto t = Read<std::string>(kv.second, kv.first, key, false)) {
                        conv.title = std::move(*t);
                        hasTitle = true;
                    }
                } else if (key == "nodes") {
                    ReadNodes(kv.second, kv.first, conv);
                } else {
                    context_.Fail(kv.first, fmt::format("unknown conversation key '{}'", key));
                }
                if (overBudget_) return;
            }
            // Checked after the loop, since the keys may come in any order. An id that was not
            // read stays out of the set, as its default 0 could clash with a real id 0.
            if (!hasId)
                context_.Fail(c, "a conversation needs an id");
            else if (!ids.insert(conv.id).second)
                context_.Fail(c, fmt::format("conversation id {} is used twice", conv.id));
            if (!hasTitle)
                context_.Fail(c, "a conversation needs a title");
            else if (!titles.insert(conv.title).second)
                context_.Fail(c, fmt::format("conversation '{}' is declared twice", conv.title));
            if (conv.nodes.empty()) context_.Fail(c, fmt::format("conversation '{}' has no nodes", conv.title));
            out.push_back(std::move(conv));
        }
    }

    // Unlike entries, nodes may not be left empty: a null value goes to Expect and is refused
    // there. Ids need to be unique only within their conversation, as each call starts a new set.
    void ReadNodes(const YAML::Node& n, const YAML::Node& where, Conversation& conv) {
        if (!Expect(n, where, false, "nodes")) return;
        const ParseContext::Nesting nesting(context_, n);
        if (!nesting) return;
        std::set<int> ids;
        for (const auto& nodeYaml : n) {
            if (!Expect(nodeYaml, nodeYaml, true, "a node")) {
                if (overBudget_) return;
                continue;
            }
            const ParseContext::Nesting nodeNesting(context_, nodeYaml);
            if (!nodeNesting) return;
            DialogueNode node;
            node.line = Line(nodeYaml);
            bool hasId = false, hasSpeaker = false;
            for (const auto& kv : nodeYaml) {
                const std::string key = KeyOf(kv.first);
                if (key == "id") {
                    if (auto i = Read<int>(kv.second, kv.first, key, false)) {
                        node.id = *i;
                        hasId = true;
                    }
                } else if (key == "speaker") {
                    if (auto t = Read<std::string>(kv.second, kv.first, key, false)) {
                        node.speaker = std::move(*t);
                        hasSpeaker = true;
                    }
                } else if (key == "text") {
                    if (auto t = Read<std::string>(kv.second, kv.first, key, true)) node.text = std::move(*t);
                } else if (key == "condition") {
                    node.condition = Lua(kv.second, kv.first, key);
                } else if (key == "script") {
                    node.script = Lua(kv.second, kv.first, key);
                } else if (key == "player") {
                    if (auto b = Read<bool>(kv.second, kv.first, key, false)) node.playerResponse = *b;
                } else if (key == "links") {
                    // Nothing after the key means no links. The ids are kept in the order written
                    // and are not looked up here, where a link may point to a node further down
                    // that has not been read yet; FindNode gives null for an id no node has.
                    if (!kv.second.IsNull() && Expect(kv.second, kv.first, false, "links")) {
                        const ParseContext::Nesting linksNesting(context_, kv.second);
                        if (!linksNesting) return;
                        for (std::size_t i = 0; i < kv.second.size() && !overBudget_; ++i)
                            if (auto link = Read<int>(kv.second[i], kv.second, fmt::format("links[{}]", i), false))
                                node.links.push_back(*link);
                    }
                } else {
                    context_.Fail(kv.first, fmt::format("unknown node key '{}'", key));
                }
                if (overBudget_) return;
            }
            // Waits for the end of the loop because the player key may come after the others. A
            // player node without a speaker is spoken by Player, while a speaker that was written
            // stays.
            if (!hasSpeaker && node.playerResponse) {
                node.speaker = "Player";
                hasSpeaker = true;
            }
            if (!hasId)
                context_.Fail(nodeYaml, "a node needs an id");
            else if (!ids.insert(node.id).second)
                context_.Fail(nodeYaml, fmt::format("node id {} is used twice", node.id));
            if (!hasSpeaker) context_.Fail(nodeYaml, "a node needs a speaker");
            conv.nodes.push_back(std::move(node));
        }
    }

    std::string_view source_;
    // Holds the problems of this database alone until Finish hands them over.
    ParseContext context_;
    std::vector<ContentProblem>& problems_;
    const std::size_t maxValues_;
    const std::size_t maxTextBytes_;
    std::size_t values_ = 0;
    std::size_t textBytes_ = 0;
    bool overBudget_ = false;
};

// Searches from the front and gives the first match or null; the member pointer lets one search
// serve names and titles. The result points into the vector, so it is valid only until that list
// changes or goes away.
template <typename T, typename Key>
const T* FindBy(const std::vector<T>& list, Key T::*member, std::string_view value) {
    for (const T& t : list)
        if (t.*member == value) return &t;
    return nullptr;
}

}  // namespace

// Ids are free numbers, not positions: nodes with ids 10, 20 and 30 sit at indices 0, 1 and 2.
// Null means the id belongs to no node of this conversation.
const DialogueNode* Conversation::FindNode(int nodeId) const {
    for (const DialogueNode& n : nodes)
        if (n.id == nodeId) return &n;
    return nullptr;
}

std::optional<DialogueDatabase> DialogueDatabase::LoadFile(const std::filesystem::path& path,
                                                           std::vector<ContentProblem>& problems) {
    std::string text;
    if (std::optional<ContentProblem> bad = ContentText::Read(path, text)) {
        problems.push_back(std::move(*bad));
        return std::nullopt;
    }
    const std::string file = path.string();
    if (!ContentCache::enabled() || ContentCache::StartKey().empty()) return LoadString(text, file, problems);
    // Unchanged text read by the same program is taken from the content cache; only a
    // database that loaded without a word is kept there.
    ContentHash key, slot;
    // The slot depends on this fixed text and the file name, the key on the start key and the
    // content as well. After an edit the slot is the same but the key differs, so the old snapshot
    // no longer matches and the new one is written to the same slot.
    for (ContentHash* h : {&key, &slot}) {
        h->Add("dialogue database");
        h->Add(file);
    }
    key.Add(ContentCache::StartKey());
    key.Add(text);
    // An absent slot and a snapshot that yields no database for this key both fall through to the
    // parse below, so a stale one costs time but is no error.
    if (const std::optional<std::string> bytes = ContentCache::Read(slot.Hex()))
        if (std::optional<DialogueDatabase> db = DialogueSnapshot::Read(*bytes, key.Hex())) return db;
    std::optional<DialogueDatabase> db = LoadString(text, file, problems);
    if (db && problems.empty()) ContentCache::Write(slot.Hex(), DialogueSnapshot::Write(*db, key.Hex()));
    return db;
}

std::optional<DialogueDatabase> DialogueDatabase::LoadString(std::string_view yaml, std::string_view file,
                                                             std::vector<ContentProblem>& problems) {
    // Bounded and UTF-8 like every content file, told before anything is parsed.
    if (std::optional<ContentProblem> bad = ContentText::Check(std::string(file), yaml)) {
        problems.push_back(std::move(*bad));
        return std::nullopt;
    }
    Reader reader(yaml, file, problems);
    DialogueDatabase db;
    // YAML::Load throws on broken syntax, before the Reader has noted anything; node access may
    // also throw in the middle of the walk. Fail covers both, adding the exception's message to
    // what was found so far. The half-filled db is dropped when nothing is returned.
    try {
        if (!reader.Read(YAML::Load(std::string(yaml)), db)) return std::nullopt;
    } catch (const YAML::Exception& e) {
        reader.Fail(e.mark.is_null() ? 0 : e.mark.line + 1, e.msg);
        return std::nullopt;
    }
    return db;
}

// Actor names are stored as written, so an underscore in place of a space finds nothing here,
// unlike with items.
const DialogueRecord* DialogueDatabase::FindActor(std::string_view name) const {
    return FindBy(actors, &DialogueRecord::name, name);
}
// The query is keyed the same way as the stored name, so Red Key and Red_Key find the same item.
// The temporary key lives until the search has returned.
const DialogueRecord* DialogueDatabase::FindItem(std::string_view name) const {
    return FindBy(items, &DialogueRecord::name, DialogueKey(name));
}
const DialogueVariable* DialogueDatabase::FindVariable(std::string_view name) const {
    return FindBy(variables, &DialogueVariable::name, DialogueKey(name));
}
const QuestDef* DialogueDatabase::FindQuest(std::string_view title) const {
    return FindBy(quests, &QuestDef::title, title);
}
const Conversation* DialogueDatabase::FindConversation(std::string_view title) const {
    return FindBy(conversations, &Conversation::title, title);
}

}  // namespace cid
