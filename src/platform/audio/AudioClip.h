#pragma once
// A sound by name, with its length in seconds.

#include <string>

namespace cid {

struct AudioClip {
    std::string name;
    float length = 1;
};

}  // namespace cid
