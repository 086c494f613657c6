/*
 * Seals a snapshot body behind a magic line and a content hash, and reads it back. Unseal checks
 * both and yields the body, which a reader then consumes from the front; a failed read clears ok
 * and nothing here sets it again, so one check at the end covers all reads.
 */
#include "platform/content/SnapshotBytes.h"

#include "platform/content/ContentHash.h"

namespace cid {
namespace {

std::string Checksum(std::string_view body) {
    ContentHash hash;
    hash.Add(body);
    return hash.Hex();
}

}  // namespace

std::string SnapshotWriter::Sealed(std::string_view magic) const {
    std::string out(magic);
    out += Checksum(bytes);
    out += bytes;
    return out;
}

std::string SnapshotReader::Text() {
    const auto n = Plain<std::uint32_t>();
    if (!ok || rest_.size() < n) {
        ok = false;
        return {};
    }
    std::string text(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return text;
}

std::size_t SnapshotReader::Count(std::size_t least) {
    const auto n = Plain<std::uint32_t>();
    // Dividing avoids the overflow that n * least could cause: with 10 bytes left and least 4, a
    // count of 2 passes and 3 fails. least must not be zero.
    if (!ok || n > rest_.size() / least) {
        ok = false;
        return 0;
    }
    return n;
}

std::optional<std::string_view> SnapshotReader::Unseal(std::string_view bytes, std::string_view magic) {
    const std::size_t head = magic.size() + ContentHash::kHexSize;
    // The length test comes first, since substr throws when its start lies past the end.
    if (bytes.size() < head || bytes.substr(0, magic.size()) != magic) return std::nullopt;
    const std::string_view body = bytes.substr(head);
    if (bytes.substr(magic.size(), ContentHash::kHexSize) != Checksum(body)) return std::nullopt;
    // The view points into the caller's buffer, which must outlive it.
    return body;
}

}  // namespace cid
