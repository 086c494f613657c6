#pragma once
// The lengths of a kind of clip (sounds, videos) by name, as content declares them; an
// undeclared clip has the kind's default length.

#include <string_view>

#include "platform/core/StringMap.h"

namespace cid {

class ClipLengths {
public:
    explicit ClipLengths(float defaultLength) : default_(defaultLength) {}

    // A length of zero or less is taken as the default.
    void Declare(std::string_view name, float length);
    bool Has(std::string_view name) const { return lengths_.contains(name); }
    float Length(std::string_view name) const;
    void Clear() { lengths_.clear(); }

private:
    StringMap<float> lengths_;
    float default_;
};

}  // namespace cid
