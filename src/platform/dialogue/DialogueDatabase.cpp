#include "platform/dialogue/DialogueDatabase.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/dialogue/DialogueKey.h"

namespace cid {
namespace {

// Reads one YAML document into a database, noting every fault with its line instead of
// stopping at the first, so an author sees them all at once.
class Reader {
public:
    Reader(std::string_view source, std::string_view file, std::vector<DialogueProblem>& problems)
        : source_(source), file_(file), problems_(problems) {}

    bool Read(const YAML::Node& root, DialogueDatabase& db) {
        db.file = file_;
        if (!root.IsMap()) {
            if (!root.IsNull()) Fail(root, "the database must be a mapping");
            return Clean();
        }
        for (const auto& kv : root) {
            const std::string key = kv.first.Scalar();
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
                Fail(kv.first, fmt::format("unknown section '{}'", key));
        }
        return Clean();
    }

    void Fail(int line, std::string message) { problems_.push_back({file_, line, std::move(message)}); }

private:
    bool Clean() const { return problems_.size() == problemsAtStart_; }

    static int Line(const YAML::Node& n) { return n.Mark().is_null() ? 0 : n.Mark().line + 1; }
    void Fail(const YAML::Node& n, std::string message) { Fail(Line(n), std::move(message)); }

    bool ExpectMap(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        if (n.IsMap()) return true;
        Fail(n.IsNull() ? where : n, fmt::format("{} must be a mapping", what));
        return false;
    }
    bool ExpectSequence(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        if (n.IsSequence()) return true;
        Fail(n.IsNull() ? where : n, fmt::format("{} must be a list", what));
        return false;
    }

    std::optional<std::string> Text(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        if (n.IsScalar()) return n.Scalar();
        Fail(n.IsNull() ? where : n, fmt::format("{} must be a text", what));
        return std::nullopt;
    }

    std::optional<int> Integer(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        if (n.IsScalar()) {
            const std::string& s = n.Scalar();
            int value = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
            if (ec == std::errc() && end == s.data() + s.size()) return value;
        }
        Fail(n.IsNull() ? where : n, fmt::format("{} must be a whole number", what));
        return std::nullopt;
    }

    std::optional<bool> Boolean(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        if (n.IsScalar() && n.Tag() == "?") {
            if (n.Scalar() == "true") return true;
            if (n.Scalar() == "false") return false;
        }
        Fail(n.IsNull() ? where : n, fmt::format("{} must be true or false", what));
        return std::nullopt;
    }

    // Plain true/false is a boolean, a plain number a number; anything else, and every
    // quoted scalar, is a text.
    std::optional<DialogueValue> Value(const YAML::Node& n, const YAML::Node& where) {
        if (!n.IsScalar()) {
            Fail(n.IsNull() ? where : n, "a value (number, true/false or text) is required");
            return std::nullopt;
        }
        const std::string& s = n.Scalar();
        if (n.Tag() != "?") return DialogueValue(s);
        if (s == "true") return DialogueValue(true);
        if (s == "false") return DialogueValue(false);
        double number = 0.0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(number))
            return DialogueValue(number);
        return DialogueValue(s);
    }

    std::optional<QuestState> State(const YAML::Node& n, const YAML::Node& where) {
        if (n.IsScalar())
            if (auto s = QuestStateFromText(n.Scalar())) return s;
        Fail(n.IsNull() ? where : n, "a state must be unassigned, active, success or failure");
        return std::nullopt;
    }

    // A block scalar's text starts on the line after its '|' or '>'.
    LuaSource Lua(const YAML::Node& n, const YAML::Node& where, std::string_view what) {
        LuaSource source;
        if (auto code = Text(n, where, what)) source.code = *code;
        source.line = Line(n);
        const std::size_t pos = static_cast<std::size_t>(n.Mark().pos);
        if (!n.Mark().is_null() && pos < source_.size() && (source_[pos] == '|' || source_[pos] == '>'))
            ++source.line;
        return source;
    }

    void ReadRecords(const YAML::Node& n, std::vector<DialogueRecord>& out, bool keyed) {
        if (n.IsNull()) return;
        if (!ExpectMap(n, n, keyed ? "items" : "actors")) return;
        std::set<std::string> names;
        for (const auto& kv : n) {
            DialogueRecord record;
            record.name = keyed ? DialogueKey(kv.first.Scalar()) : kv.first.Scalar();
            record.line = Line(kv.first);
            if (!names.insert(record.name).second) Fail(kv.first, fmt::format("'{}' is declared twice", record.name));
            if (!kv.second.IsNull() && ExpectMap(kv.second, kv.first, "the fields of " + record.name)) {
                std::set<std::string> fields;
                for (const auto& f : kv.second) {
                    const std::string field = f.first.Scalar();
                    if (!fields.insert(field).second)
                        Fail(f.first, fmt::format("field '{}' of '{}' is declared twice", field, record.name));
                    if (auto v = Value(f.second, f.first)) record.fields.push_back({field, *v, Line(f.first)});
                }
            }
            out.push_back(std::move(record));
        }
    }

    void ReadVariables(const YAML::Node& n, std::vector<DialogueVariable>& out) {
        if (n.IsNull()) return;
        if (!ExpectMap(n, n, "variables")) return;
        std::set<std::string> names;
        for (const auto& kv : n) {
            DialogueVariable var{DialogueKey(kv.first.Scalar()), {}, Line(kv.first)};
            if (!names.insert(var.name).second)
                Fail(kv.first, fmt::format("variable '{}' is declared twice", var.name));
            if (auto v = Value(kv.second, kv.first)) var.initial = *v;
            out.push_back(std::move(var));
        }
    }

    void ReadQuests(const YAML::Node& n, std::vector<QuestDef>& out) {
        if (n.IsNull()) return;
        if (!ExpectSequence(n, n, "quests")) return;
        std::set<std::string> titles;
        for (const auto& q : n) {
            if (!ExpectMap(q, q, "a quest")) continue;
            QuestDef quest;
            quest.line = Line(q);
            bool hasTitle = false;
            for (const auto& kv : q) {
                const std::string key = kv.first.Scalar();
                if (key == "title") {
                    if (auto t = Text(kv.second, kv.first, "title")) {
                        quest.title = *t;
                        hasTitle = true;
                    }
                } else if (key == "state") {
                    if (auto s = State(kv.second, kv.first)) quest.initial = *s;
                } else if (key == "entries") {
                    ReadEntries(kv.second, kv.first, quest.entries);
                } else {
                    Fail(kv.first, fmt::format("unknown quest key '{}'", key));
                }
            }
            if (!hasTitle)
                Fail(q, "a quest needs a title");
            else if (!titles.insert(quest.title).second)
                Fail(q, fmt::format("quest '{}' is declared twice", quest.title));
            out.push_back(std::move(quest));
        }
    }

    void ReadEntries(const YAML::Node& n, const YAML::Node& where, std::vector<QuestEntryDef>& out) {
        if (n.IsNull()) return;
        if (!ExpectSequence(n, where, "entries")) return;
        for (const auto& e : n) {
            if (!ExpectMap(e, e, "an entry")) continue;
            QuestEntryDef entry;
            entry.line = Line(e);
            for (const auto& kv : e) {
                const std::string key = kv.first.Scalar();
                if (key == "description") {
                    if (auto t = Text(kv.second, kv.first, "description")) entry.description = *t;
                } else if (key == "state") {
                    if (auto s = State(kv.second, kv.first)) entry.initial = *s;
                } else {
                    Fail(kv.first, fmt::format("unknown entry key '{}'", key));
                }
            }
            out.push_back(std::move(entry));
        }
    }

    void ReadConversations(const YAML::Node& n, std::vector<Conversation>& out) {
        if (n.IsNull()) return;
        if (!ExpectSequence(n, n, "conversations")) return;
        std::set<int> ids;
        std::set<std::string> titles;
        for (const auto& c : n) {
            if (!ExpectMap(c, c, "a conversation")) continue;
            Conversation conv;
            conv.line = Line(c);
            bool hasId = false, hasTitle = false;
            for (const auto& kv : c) {
                const std::string key = kv.first.Scalar();
                if (key == "id") {
                    if (auto i = Integer(kv.second, kv.first, "id")) {
                        conv.id = *i;
                        hasId = true;
                    }
                } else if (key == "title") {
                    if (auto t = Text(kv.second, kv.first, "title")) {
                        conv.title = *t;
                        hasTitle = true;
                    }
                } else if (key == "nodes") {
                    ReadNodes(kv.second, kv.first, conv);
                } else {
                    Fail(kv.first, fmt::format("unknown conversation key '{}'", key));
                }
            }
            if (!hasId)
                Fail(c, "a conversation needs an id");
            else if (!ids.insert(conv.id).second)
                Fail(c, fmt::format("conversation id {} is used twice", conv.id));
            if (!hasTitle)
                Fail(c, "a conversation needs a title");
            else if (!titles.insert(conv.title).second)
                Fail(c, fmt::format("conversation '{}' is declared twice", conv.title));
            if (conv.nodes.empty()) Fail(c, fmt::format("conversation '{}' has no nodes", conv.title));
            out.push_back(std::move(conv));
        }
    }

    void ReadNodes(const YAML::Node& n, const YAML::Node& where, Conversation& conv) {
        if (!ExpectSequence(n, where, "nodes")) return;
        std::set<int> ids;
        for (const auto& nodeYaml : n) {
            if (!ExpectMap(nodeYaml, nodeYaml, "a node")) continue;
            DialogueNode node;
            node.line = Line(nodeYaml);
            bool hasId = false, hasSpeaker = false;
            for (const auto& kv : nodeYaml) {
                const std::string key = kv.first.Scalar();
                if (key == "id") {
                    if (auto i = Integer(kv.second, kv.first, "id")) {
                        node.id = *i;
                        hasId = true;
                    }
                } else if (key == "speaker") {
                    if (auto t = Text(kv.second, kv.first, "speaker")) {
                        node.speaker = *t;
                        hasSpeaker = true;
                    }
                } else if (key == "text") {
                    if (auto t = Text(kv.second, kv.first, "text")) node.text = *t;
                } else if (key == "condition") {
                    node.condition = Lua(kv.second, kv.first, "condition");
                } else if (key == "script") {
                    node.script = Lua(kv.second, kv.first, "script");
                } else if (key == "player") {
                    if (auto b = Boolean(kv.second, kv.first, "player")) node.playerResponse = *b;
                } else if (key == "links") {
                    if (kv.second.IsNull()) continue;
                    if (!ExpectSequence(kv.second, kv.first, "links")) continue;
                    for (const auto& l : kv.second)
                        if (auto i = Integer(l, l, "a link")) node.links.push_back(*i);
                } else {
                    Fail(kv.first, fmt::format("unknown node key '{}'", key));
                }
            }
            if (!hasSpeaker && node.playerResponse) {
                node.speaker = "Player";
                hasSpeaker = true;
            }
            if (!hasId)
                Fail(nodeYaml, "a node needs an id");
            else if (!ids.insert(node.id).second)
                Fail(nodeYaml, fmt::format("node id {} is used twice", node.id));
            if (!hasSpeaker) Fail(nodeYaml, "a node needs a speaker");
            conv.nodes.push_back(std::move(node));
        }
    }

    std::string_view source_;
    std::string file_;
    std::vector<DialogueProblem>& problems_;
    std::size_t problemsAtStart_ = problems_.size();
};

template <typename T, typename Key>
const T* FindBy(const std::vector<T>& list, Key T::*member, std::string_view value) {
    for (const T& t : list)
        if (t.*member == value) return &t;
    return nullptr;
}

}  // namespace

const DialogueNode* Conversation::FindNode(int nodeId) const {
    for (const DialogueNode& n : nodes)
        if (n.id == nodeId) return &n;
    return nullptr;
}

std::optional<DialogueDatabase> DialogueDatabase::LoadFile(const std::filesystem::path& path,
                                                           std::vector<DialogueProblem>& problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({path.string(), 0, "cannot open the dialogue database"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadString(text.str(), path.string(), problems);
}

std::optional<DialogueDatabase> DialogueDatabase::LoadString(std::string_view yaml, std::string_view file,
                                                             std::vector<DialogueProblem>& problems) {
    Reader reader(yaml, file, problems);
    DialogueDatabase db;
    try {
        if (!reader.Read(YAML::Load(std::string(yaml)), db)) return std::nullopt;
    } catch (const YAML::Exception& e) {
        reader.Fail(e.mark.is_null() ? 0 : e.mark.line + 1, e.msg);
        return std::nullopt;
    }
    return db;
}

const DialogueRecord* DialogueDatabase::FindActor(std::string_view name) const {
    return FindBy(actors, &DialogueRecord::name, name);
}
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
