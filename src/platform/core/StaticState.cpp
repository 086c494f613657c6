#include "platform/core/StaticState.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace cid {
namespace {

struct Entry {
    std::string owner;
    std::function<void()> reset;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool StaticState::Register(std::string_view owner, std::function<void()> reset) {
    Entries().push_back({std::string(owner), std::move(reset)});
    return true;
}

void StaticState::ResetAll() {
    // The log sits below the object model and keeps no registration of its own.
    Log::Clear();
    for (Entry& e : Entries()) e.reset();
}

}  // namespace cid
