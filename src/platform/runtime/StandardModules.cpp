/*
 * Gives a world four newly made modules, which it then owns, adding them in the order input,
 * interface, rendering, speech.
 */
#include "platform/runtime/StandardModules.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/speech/SpeechModule.h"
#include "platform/ui/UiModule.h"

namespace cid {

void AddStandardModules(World& world) {
    world.AddModule(std::make_unique<InputModule>());
    world.AddModule(std::make_unique<UiModule>());
    world.AddModule(std::make_unique<RenderModule>());
    world.AddModule(std::make_unique<SpeechModule>());
}

}  // namespace cid
