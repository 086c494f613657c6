/*
 * Start launches one coroutine that waits, copies the template, schedules the copy's removal and
 * then checks through a handle that it is gone. The copies come one at a time: by default at about
 * 1 s and 2.5 s.
 */
#include "app/showcase/DemoSpawner.h"

#include <fmt/format.h>

#include "app/showcase/DemoNarrator.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/World.h"

namespace cid {

CID_REGISTER_COMPONENT(DemoSpawner);

void DemoSpawner::DeclareFields(FieldSet<DemoSpawner>& f) {
    f.Add("prefab", &DemoSpawner::prefab)
        .Add("interval", &DemoSpawner::interval)
        .Add("lifetime", &DemoSpawner::lifetime)
        .Add("copies", &DemoSpawner::copies);
}

void DemoSpawner::Start() { StartCoroutine(SpawnLoop()); }

Routine DemoSpawner::SpawnLoop() {
    Narrate(world(), "the spawner's routine starts");
    for (int i = 0; i < copies && prefab; ++i) {
        co_await WaitForSeconds(interval);
        const glm::vec3 at = transform().position() + glm::vec3(0, 0, static_cast<float>(i));
        GameObject* copy = Instantiate(world(), *prefab.get(), at, transform().rotation());
        if (!copy) continue;
        // The name and a handle are taken now because the object is due to be gone when the
        // routine resumes, and `copy` must not be used after that.
        const std::string copyName = copy->name();
        const Handle<GameObject> handle(copy);
        Narrate(world(), fmt::format("copied the template into {}", copyName));
        world().Destroy(*copy, lifetime);
        co_await WaitForSeconds(lifetime);
        // One more frame, so the removal due at the same moment as this wait has taken place
        // before the handle is read.
        co_await NextFrame();
        Narrate(world(), handle ? fmt::format("{} is still there", copyName)
                                : fmt::format("{} was removed; handles to it read empty", copyName));
    }
}

}  // namespace cid
