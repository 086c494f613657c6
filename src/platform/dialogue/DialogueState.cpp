/*
 * Holds the live values in vectors that follow the database's order, with an index beside each
 * vector that maps a name to a position. Reset fills both from the database, and the Find methods
 * go through the index to a pointer into the vector. Getters and setters build on those: a getter
 * returns a copy, or a default value with a warning, while a setter checks the text length, then
 * looks the name up, then assigns.
 */
#include "platform/dialogue/DialogueState.h"

#include "platform/dialogue/DialogueKey.h"
#include "platform/log/Log.h"

namespace cid {
namespace {

template <typename T>
T* Lookup(std::vector<T>& list, const auto& index, std::string_view key) {
    // A position is used without a range check, which holds because Reset fills list and index
    // together.
    auto it = index.find(key);
    return it == index.end() ? nullptr : &list[it->second];
}

}  // namespace

DialogueValue* DialogueState::Record::Find(std::string_view field) {
    // Compares the fields one after another; if a name occurs twice, the first one wins.
    for (Value& v : fields)
        if (v.name == field) return &v.value;
    return nullptr;
}

const DialogueValue* DialogueState::Record::Find(std::string_view field) const {
    return const_cast<Record*>(this)->Find(field);
}

DialogueState::DialogueState(const DialogueDatabase& db) { Reset(db); }

// Vectors and indexes are emptied together because emplace keeps an existing entry: a leftover
// name would hold on to its old position. Pointers obtained earlier from the Find methods are
// invalid after this.
void DialogueState::Reset(const DialogueDatabase& db) {
    variables_.clear();
    actors_.clear();
    items_.clear();
    variableIndex_.clear();
    actorIndex_.clear();
    itemIndex_.clear();
    for (const DialogueVariable& v : db.variables) {
        // The size before push_back is the position the new value gets: 0 for the first variable,
        // 1 for the second. For a repeated name the index keeps the first position, so lookups
        // never reach the later value.
        variableIndex_.emplace(v.name, variables_.size());
        variables_.push_back({v.name, v.initial});
    }
    auto records = [](const std::vector<DialogueRecord>& from, std::vector<Record>& to, Index& index) {
        for (const DialogueRecord& r : from) {
            index.emplace(r.name, to.size());
            // The reference is used only until the next emplace_back, which may move the records.
            Record& record = to.emplace_back(Record{r.name, {}});
            for (const DialogueField& f : r.fields) record.fields.push_back({f.name, f.value});
        }
    };
    records(db.actors, actors_, actorIndex_);
    records(db.items, items_, itemIndex_);
}

// The view returned points into key_, so it holds only until the next call. Const lookups write to
// that buffer too, so lookups from two threads must not overlap.
std::string_view DialogueState::Key(std::string_view name) const {
    AssignDialogueKey(key_, name);
    return key_;
}

DialogueValue* DialogueState::FindVariable(std::string_view name) {
    auto it = variableIndex_.find(Key(name));
    return it == variableIndex_.end() ? nullptr : &variables_[it->second].value;
}
const DialogueValue* DialogueState::FindVariable(std::string_view name) const {
    // Casting const away is fine here because the other overload changes nothing but key_, which
    // is mutable.
    return const_cast<DialogueState*>(this)->FindVariable(name);
}
DialogueState::Record* DialogueState::FindActor(std::string_view name) { return Lookup(actors_, actorIndex_, name); }
const DialogueState::Record* DialogueState::FindActor(std::string_view name) const {
    return const_cast<DialogueState*>(this)->FindActor(name);
}
DialogueState::Record* DialogueState::FindItem(std::string_view name) {
    return Lookup(items_, itemIndex_, Key(name));
}
const DialogueState::Record* DialogueState::FindItem(std::string_view name) const {
    return const_cast<DialogueState*>(this)->FindItem(name);
}

DialogueValue DialogueState::GetVariable(std::string_view name) const {
    if (const DialogueValue* v = FindVariable(name)) return *v;
    Log::Warningf("Dialogue: unknown variable '{}'", name);
    return {};
}

namespace {

// True means refused and already logged, so the caller just returns false. A text of 8192 bytes
// still fits and one of 8193 does not; numbers and booleans are never refused.
bool RefuseLongText(std::string_view name, const DialogueValue& value) {
    if (DialogueState::Fits(value)) return false;
    Log::Errorf("Dialogue: '{}' not set: a text of {} bytes is longer than the {} a dialogue value may hold", name,
                value.Text().size(), DialogueState::kMaxTextBytes);
    return true;
}

}  // namespace

bool DialogueState::SetVariable(std::string_view name, DialogueValue value) {
    // Comes before the lookup, so a text that is too long is reported as such even for an unknown
    // name, and the old value stays.
    if (RefuseLongText(name, value)) return false;
    if (DialogueValue* v = FindVariable(name)) {
        *v = std::move(value);
        return true;
    }
    Log::Warningf("Dialogue: unknown variable '{}' not set", name);
    return false;
}

DialogueValue DialogueState::GetActorField(std::string_view actor, std::string_view field) const {
    // An unknown actor and an unknown field end in the same warning, which names both.
    if (const Record* r = FindActor(actor))
        if (const DialogueValue* v = r->Find(field)) return *v;
    Log::Warningf("Dialogue: unknown field '{}' of actor '{}'", field, actor);
    return {};
}

bool DialogueState::SetActorField(std::string_view actor, std::string_view field, DialogueValue value) {
    if (RefuseLongText(field, value)) return false;
    if (Record* r = FindActor(actor))
        if (DialogueValue* v = r->Find(field)) {
            *v = std::move(value);
            return true;
        }
    Log::Warningf("Dialogue: unknown field '{}' of actor '{}' not set", field, actor);
    return false;
}

DialogueValue DialogueState::GetItemField(std::string_view item, std::string_view field) const {
    if (const Record* r = FindItem(item))
        if (const DialogueValue* v = r->Find(field)) return *v;
    Log::Warningf("Dialogue: unknown field '{}' of item '{}'", field, item);
    return {};
}

bool DialogueState::SetItemField(std::string_view item, std::string_view field, DialogueValue value) {
    if (RefuseLongText(field, value)) return false;
    if (Record* r = FindItem(item))
        if (DialogueValue* v = r->Find(field)) {
            *v = std::move(value);
            return true;
        }
    Log::Warningf("Dialogue: unknown field '{}' of item '{}' not set", field, item);
    return false;
}

}  // namespace cid
