#pragma once
// The name of a sound clip, as a field set from content. It reads as text; the files
// that name a clip note it, so that validation can check that the game has a sound of
// that name (see SoundBank).

#include <string>
#include <utility>

#include "platform/content/FieldCodecs.h"

namespace cid {

struct ClipName {
    std::string name;

    // Converts from and to text both ways: code passes clip names as text.
    ClipName() = default;
    ClipName(std::string n) : name(std::move(n)) {}
    ClipName(const char* n) : name(n) {}
    operator const std::string&() const { return name; }
    bool empty() const { return name.empty(); }
    bool operator==(const ClipName&) const = default;
};

template <>
struct CodecOf<ClipName> {
    static const FieldCodec& Get();
};

}  // namespace cid
