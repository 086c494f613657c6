/*
 * Prints the text after the game time, as in "[  1.50 s]", and logs it without that stamp.
 */
#include "app/showcase/DemoNarrator.h"

#include <fmt/format.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace cid {

void Narrate(const World& world, std::string_view text) {
    fmt::print("[{:6.2f} s] {}\n", world.time().time, text);
    Log::Info(text);
}

}  // namespace cid
