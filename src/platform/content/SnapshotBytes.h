#pragma once
// The compact bytes content snapshots are written in: plain values as they lie in
// memory, texts and counts with a 32-bit length, the whole behind a magic line and a
// checksum. Reading is for outside input: a short or damaged buffer clears `ok` and
// yields empty values, never more than the bytes could hold.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace cid {

class SnapshotWriter {
public:
    std::string bytes;
    bool ok = true;

    template <typename T>
    void Plain(const T& value) {
        const auto* p = reinterpret_cast<const char*>(&value);
        bytes.append(p, sizeof(T));
    }
    void Text(std::string_view text) {
        Plain(static_cast<std::uint32_t>(text.size()));
        bytes.append(text);
    }
    void Count(std::size_t n) { Plain(static_cast<std::uint32_t>(n)); }

    // The magic line, the body's checksum, then the body.
    std::string Sealed(std::string_view magic) const;
};

class SnapshotReader {
public:
    explicit SnapshotReader(std::string_view bytes) : rest_(bytes) {}

    bool ok = true;

    template <typename T>
    T Plain() {
        T value{};
        if (rest_.size() < sizeof(T)) {
            ok = false;
            return value;
        }
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_.remove_prefix(sizeof(T));
        return value;
    }
    std::string Text();
    // A count of things each at least `least` bytes long: a damaged count cannot ask for
    // more than the bytes left could hold.
    std::size_t Count(std::size_t least = 1);
    bool done() const { return ok && rest_.empty(); }

    // The body of sealed bytes, or nothing when the magic line or the checksum is wrong.
    static std::optional<std::string_view> Unseal(std::string_view bytes, std::string_view magic);

private:
    std::string_view rest_;
};

}  // namespace cid
