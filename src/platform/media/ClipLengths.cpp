/*
 * Keeps one length per clip name; a later declaration replaces the earlier one, and unknown names
 * get the default.
 */
#include "platform/media/ClipLengths.h"

#include <string>

namespace cid {

void ClipLengths::Declare(std::string_view name, float length) {
    lengths_.insert_or_assign(std::string(name), length > 0 ? length : default_);
}

float ClipLengths::Length(std::string_view name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? default_ : it->second;
}

}  // namespace cid
