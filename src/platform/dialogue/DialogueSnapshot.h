#pragma once
// The dialogue database as compact bytes in the content cache, read back without
// parsing YAML (ContentCache.h says when a snapshot is used). The bytes are outside
// input: damaged or foreign bytes read as nothing.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class DialogueSnapshot {
public:
    static std::string Write(const DialogueDatabase& db, std::string_view key);
    // Nothing when the bytes are not a whole snapshot written under `key` by this program.
    static std::optional<DialogueDatabase> Read(std::string_view bytes, std::string_view key);
};

}  // namespace cid
