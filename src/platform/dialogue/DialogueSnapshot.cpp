/*
 * Turns a DialogueDatabase into one flat run of bytes and builds it again. Write puts the key
 * first, then the file name, actors, items, variables, quests and conversations, with a count
 * ahead of each list. Nothing in the bytes names a field, so Read has to take them in exactly the
 * order and widths Write used, and a change on one side needs its twin on the other. Failures
 * travel through the reader's ok flag, which the Take helpers set and Read turns into an empty
 * result.
 */
#include "platform/dialogue/DialogueSnapshot.h"

#include <cstdint>

#include "platform/content/SnapshotBytes.h"

namespace cid {
namespace {

// Write seals with this text and Read unseals with it, so both must use the same one.
constexpr std::string_view kMagic = "cidadela dialogue snapshot 1\n";

// The kind goes first as one byte, since TakeValue must know it before it can tell what follows. A
// new ValueKind needs a case here and in TakeValue; without them only its kind byte would be
// written, and the reader would refuse it.
void Put(SnapshotWriter& w, const DialogueValue& v) {
    w.Plain(static_cast<std::uint8_t>(v.Kind()));
    switch (v.Kind()) {
        case ValueKind::Number: w.Plain(v.AsNumber()); break;
        case ValueKind::Boolean: w.Plain(static_cast<std::uint8_t>(v.AsBool())); break;
        case ValueKind::Text: w.Text(v.Text()); break;
    }
}

void Put(SnapshotWriter& w, const LuaSource& lua) {
    w.Text(lua.code);
    // The cast fixes the width at the four bytes TakeLua reads back, whatever the size of int.
    w.Plain(static_cast<std::int32_t>(lua.line));
}

void Put(SnapshotWriter& w, const std::vector<DialogueRecord>& records) {
    w.Count(records.size());
    for (const DialogueRecord& r : records) {
        w.Text(r.name);
        w.Plain(static_cast<std::int32_t>(r.line));
        w.Count(r.fields.size());
        for (const DialogueField& f : r.fields) {
            w.Text(f.name);
            Put(w, f.value);
            w.Plain(static_cast<std::int32_t>(f.line));
        }
    }
}

DialogueValue TakeValue(SnapshotReader& r) {
    switch (r.Plain<std::uint8_t>()) {
        case static_cast<std::uint8_t>(ValueKind::Number): return r.Plain<double>();
        case static_cast<std::uint8_t>(ValueKind::Boolean): return r.Plain<std::uint8_t>() != 0;
        case static_cast<std::uint8_t>(ValueKind::Text): return r.Text();
        // A kind byte outside the three known ones marks the whole read as failed; the value
        // returned with it only fills the slot.
        default: r.ok = false; return {};
    }
}

LuaSource TakeLua(SnapshotReader& r) {
    LuaSource lua;
    lua.code = r.Text();
    lua.line = r.Plain<std::int32_t>();
    return lua;
}

QuestState TakeState(SnapshotReader& r) {
    const auto state = r.Plain<std::uint8_t>();
    // The byte is checked before the cast so that no value outside the enum gets through. This
    // relies on Failure being the highest QuestState: one added after it would be refused here.
    // Unassigned is also the result when an earlier read has already failed.
    if (state > static_cast<std::uint8_t>(QuestState::Failure)) r.ok = false;
    return r.ok ? static_cast<QuestState>(state) : QuestState::Unassigned;
}

void TakeRecords(SnapshotReader& r, std::vector<DialogueRecord>& out) {
    out.resize(r.Count(12));
    for (DialogueRecord& record : out) {
        record.name = r.Text();
        record.line = r.Plain<std::int32_t>();
        record.fields.resize(r.Count(10));
        for (DialogueField& f : record.fields) {
            f.name = r.Text();
            f.value = TakeValue(r);
            f.line = r.Plain<std::int32_t>();
        }
        // Leaves at the first failed record instead of working through the rest of the count.
        if (!r.ok) return;
    }
}

}  // namespace

std::string DialogueSnapshot::Write(const DialogueDatabase& db, std::string_view key) {
    SnapshotWriter w;
    w.Text(key);
    w.Text(db.file);
    Put(w, db.actors);
    Put(w, db.items);
    w.Count(db.variables.size());
    for (const DialogueVariable& v : db.variables) {
        w.Text(v.name);
        Put(w, v.initial);
        w.Plain(static_cast<std::int32_t>(v.line));
    }
    w.Count(db.quests.size());
    for (const QuestDef& q : db.quests) {
        w.Text(q.title);
        w.Plain(static_cast<std::uint8_t>(q.initial));
        w.Plain(static_cast<std::int32_t>(q.line));
        w.Count(q.entries.size());
        for (const QuestEntryDef& e : q.entries) {
            w.Text(e.description);
            w.Plain(static_cast<std::uint8_t>(e.initial));
            w.Plain(static_cast<std::int32_t>(e.line));
        }
    }
    w.Count(db.conversations.size());
    for (const Conversation& c : db.conversations) {
        w.Plain(static_cast<std::int32_t>(c.id));
        w.Text(c.title);
        w.Plain(static_cast<std::int32_t>(c.line));
        w.Count(c.nodes.size());
        for (const DialogueNode& n : c.nodes) {
            w.Plain(static_cast<std::int32_t>(n.id));
            w.Text(n.speaker);
            w.Text(n.text);
            Put(w, n.condition);
            Put(w, n.script);
            w.Count(n.links.size());
            for (const int link : n.links) w.Plain(static_cast<std::int32_t>(link));
            w.Plain(static_cast<std::uint8_t>(n.playerResponse));
            w.Plain(static_cast<std::int32_t>(n.line));
        }
    }
    return w.Sealed(kMagic);
}

std::optional<DialogueDatabase> DialogueSnapshot::Read(std::string_view bytes, std::string_view key) {
    const std::optional<std::string_view> body = SnapshotReader::Unseal(bytes, kMagic);
    if (!body) return std::nullopt;
    SnapshotReader r(*body);
    // The key is read first and ok is looked at after it, since || runs from left to right. A
    // snapshot written under another key is turned away before any of the database is built.
    if (r.Text() != key || !r.ok) return std::nullopt;
    DialogueDatabase db;
    db.file = r.Text();
    TakeRecords(r, db.actors);
    TakeRecords(r, db.items);
    db.variables.resize(r.Count(10));
    for (DialogueVariable& v : db.variables) {
        v.name = r.Text();
        v.initial = TakeValue(r);
        v.line = r.Plain<std::int32_t>();
    }
    db.quests.resize(r.Count(13));
    for (QuestDef& q : db.quests) {
        q.title = r.Text();
        q.initial = TakeState(r);
        q.line = r.Plain<std::int32_t>();
        q.entries.resize(r.Count(9));
        for (QuestEntryDef& e : q.entries) {
            e.description = r.Text();
            e.initial = TakeState(r);
            e.line = r.Plain<std::int32_t>();
        }
        // Checked once per quest, so a failure in the middle lets at most the rest of this quest's
        // entries run before the half-built database is dropped.
        if (!r.ok) return std::nullopt;
    }
    db.conversations.resize(r.Count(16));
    for (Conversation& c : db.conversations) {
        c.id = r.Plain<std::int32_t>();
        c.title = r.Text();
        c.line = r.Plain<std::int32_t>();
        c.nodes.resize(r.Count(33));
        for (DialogueNode& n : c.nodes) {
            n.id = r.Plain<std::int32_t>();
            n.speaker = r.Text();
            n.text = r.Text();
            n.condition = TakeLua(r);
            n.script = TakeLua(r);
            // A link is written as one int32_t, so the 4 given to Count is the size of one link in
            // bytes.
            n.links.resize(r.Count(4));
            for (int& link : n.links) link = r.Plain<std::int32_t>();
            n.playerResponse = r.Plain<std::uint8_t>() != 0;
            n.line = r.Plain<std::int32_t>();
            if (!r.ok) return std::nullopt;
        }
    }
    // Bytes left after the last conversation mean the content does not match this layout, so the
    // result is refused even if the fields before them could be read.
    if (!r.done()) return std::nullopt;
    return db;
}

}  // namespace cid
