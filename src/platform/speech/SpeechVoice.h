#pragma once
// How a line is read: a named voice with its base pitch (0..100, 50 is the
// synthesiser's own) and pace (words a minute).

#include <string>

namespace cid {

struct SpeechVoice {
    std::string name = "Narrador";
    int pitch = 50;
    int rate = 160;

    bool operator==(const SpeechVoice&) const = default;
};

}  // namespace cid
