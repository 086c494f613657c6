/*
 * Holds the recorder's one shared log, built on first use, and registers a lambda that empties it.
 */
#include "platform/core/HookRecorder.h"

#include "platform/core/StaticState.h"

namespace cid::test {

std::vector<std::string>& HookRecorder::Log() {
    static std::vector<std::string> log;
    return log;
}

namespace {
const bool kRegistered = StaticState::Register("HookRecorder", [] { HookRecorder::Log().clear(); });
}  // namespace

}  // namespace cid::test
