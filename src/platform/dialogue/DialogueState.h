#pragma once
// The live values of dialogue variables and of actor and item fields. Only names the
// database declares exist: setting or reading any other is refused with a warning, so a
// typo in game code shows in the log instead of creating a value no save would keep.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueValue.h"

namespace cid {

class DialogueState {
public:
    // The longest text a value may be set to while playing, so that the state always fits
    // in a save (DialogueSaveString::kMaxBytes); a longer one is refused with a log line.
    static constexpr std::size_t kMaxTextBytes = 8192;
    static bool Fits(const DialogueValue& value) {
        return value.Kind() != ValueKind::Text || value.Text().size() <= kMaxTextBytes;
    }

    struct Value {
        std::string name;
        DialogueValue value;
    };
    struct Record {
        std::string name;
        std::vector<Value> fields;

        DialogueValue* Find(std::string_view field);
        const DialogueValue* Find(std::string_view field) const;
    };

    explicit DialogueState(const DialogueDatabase& db);
    // Every value back to the database's initial one.
    void Reset(const DialogueDatabase& db);

    // Names may be given with spaces or underscores.
    DialogueValue GetVariable(std::string_view name) const;
    bool SetVariable(std::string_view name, DialogueValue value);
    DialogueValue GetActorField(std::string_view actor, std::string_view field) const;
    bool SetActorField(std::string_view actor, std::string_view field, DialogueValue value);
    DialogueValue GetItemField(std::string_view item, std::string_view field) const;
    bool SetItemField(std::string_view item, std::string_view field, DialogueValue value);

    // Lookups without a warning; null when the name is unknown.
    DialogueValue* FindVariable(std::string_view name);
    const DialogueValue* FindVariable(std::string_view name) const;
    Record* FindActor(std::string_view name);
    const Record* FindActor(std::string_view name) const;
    Record* FindItem(std::string_view name);
    const Record* FindItem(std::string_view name) const;

    const std::vector<Value>& Variables() const { return variables_; }
    const std::vector<Record>& Actors() const { return actors_; }
    const std::vector<Record>& Items() const { return items_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>>;

    std::string_view Key(std::string_view name) const;

    std::vector<Value> variables_;
    std::vector<Record> actors_;
    std::vector<Record> items_;
    Index variableIndex_, actorIndex_, itemIndex_;
    // Reused for keying names, so lookups do not allocate once warmed up.
    mutable std::string key_;
};

}  // namespace cid
