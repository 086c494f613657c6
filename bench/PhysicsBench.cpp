// Physics steps: colliders moving through trigger zones at three scales, the cost of
// still colliders far from every trigger, and heap allocations while triggers stay.
//
// Targets: a step's cost grows at most 12-fold per 10-fold growth of the moving
// colliders; 10 times more still colliders cost at most 1.3 times as much; a steady
// step allocates nothing.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cid {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame
constexpr int kZoneRows = 10;   // 10 x 10 zones, 10 units apart
constexpr float kZoneSpacing = 10;

class ZoneCounter : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerStay(Collider&) override { ++stays; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Goes back and forth along x across its row of zones, 10 units a second.
class Shuttle : public Behaviour {
public:
    Rigidbody* body = nullptr;
    float direction = 1;
    void FixedUpdate() override {
        glm::vec3 p = body->position();
        if (p.x > kZoneRows * kZoneSpacing || p.x < -kZoneSpacing) direction = -direction;
        p.x += direction * 10 * static_cast<float>(kStep);
        body->MovePosition(p);
    }
};

// Tall trigger columns; each moving sphere has a lane of its own (its own z and y), so
// moving colliders never meet but all of them keep crossing zones.
void BuildZones(World& world, float height) {
    for (int i = 0; i < kZoneRows * kZoneRows; ++i) {
        GameObject& o = world.CreateObject("Zone");
        o.transform().SetPosition({(i % kZoneRows) * kZoneSpacing, height / 2, (i / kZoneRows) * kZoneSpacing});
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({4, height + 2, 4});
        box.SetIsTrigger(true);
        o.AddComponent<ZoneCounter>();
    }
}

float LaneLevels(int moving) { return static_cast<float>(moving / (kZoneRows * 3) + 1); }

void BuildMovers(World& world, int moving, bool kinematic = false) {
    for (int i = 0; i < moving; ++i) {
        const int row = i % kZoneRows, lane = i / kZoneRows;
        GameObject& o = world.CreateObject("Mover");
        const float x = static_cast<float>((i * 37) % 100);
        o.transform().SetPosition({x, static_cast<float>(lane / 3), row * kZoneSpacing + static_cast<float>(lane % 3 - 1)});
        auto& shuttle = o.AddComponent<Shuttle>();
        shuttle.body = &o.AddComponent<Rigidbody>();
        shuttle.body->isKinematic = kinematic;
        shuttle.direction = i % 2 ? 1.0f : -1.0f;
        o.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
}

// Still solid boxes in a block of their own, far from zones and movers.
void BuildStill(World& world, int still) {
    const int side = 100;
    for (int i = 0; i < still; ++i) {
        GameObject& o = world.CreateObject("Still");
        o.transform().SetPosition({300.0f + (i % side) * 2.0f, static_cast<float>(i / (side * side)) * 2.0f,
                                   static_cast<float>((i / side) % side) * 2.0f});
        o.AddComponent<BoxCollider>();
    }
}

void RunSteps(benchmark::State& state, World& world) {
    for (int i = 0; i < 600; ++i) world.Step(kStep);  // past the first crossings
    const std::size_t before = bench::AllocationCount();
    std::size_t steps = 0;
    for (auto _ : state) {
        world.Step(kStep);
        ++steps;
    }
    state.counters["pairs"] = static_cast<double>(world.Get<PhysicsWorld>().triggerPairCount());
    state.counters["allocations_per_step"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(steps);
}

// Second argument 1: kinematic bodies, which go where they are sent without sweeping,
// so the figure is the trigger detection alone; 0: bodies swept against solids too.
void BM_PhysicsStepMovingThroughZones(benchmark::State& state) {
    const int moving = static_cast<int>(state.range(0));
    World world;
    world.time().fixedDeltaTime = static_cast<float>(kStep);
    BuildZones(world, LaneLevels(moving));
    BuildMovers(world, moving, state.range(1) != 0);
    RunSteps(state, world);
    state.counters["ns_per_mover"] = benchmark::Counter(
        moving, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepMovingThroughZones)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"movers", "kinematic"})
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepWithStillColliders(benchmark::State& state) {
    const int moving = 1000;
    World world;
    world.time().fixedDeltaTime = static_cast<float>(kStep);
    BuildZones(world, LaneLevels(moving));
    BuildMovers(world, moving);
    BuildStill(world, static_cast<int>(state.range(0)));
    RunSteps(state, world);
}
BENCHMARK(BM_PhysicsStepWithStillColliders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Bodies resting in zones, each staying every step, next to movers: the steady step
// must not touch the heap.
void BM_PhysicsTriggerStayAllocations(benchmark::State& state) {
    World world;
    world.time().fixedDeltaTime = static_cast<float>(kStep);
    BuildZones(world, LaneLevels(100));
    BuildMovers(world, 100);
    for (int i = 0; i < 100; ++i) {
        GameObject& o = world.CreateObject("Resting");
        o.transform().SetPosition({(i % kZoneRows) * kZoneSpacing, 0.5f, (i / kZoneRows) * kZoneSpacing + 1.5f});
        o.AddComponent<Rigidbody>();
        o.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    for (int i = 0; i < 1200; ++i) world.Step(kStep);  // every mover has turned back at both ends
    const std::size_t before = bench::AllocationCount();
    std::size_t steps = 0;
    for (auto _ : state) {
        world.Step(kStep);
        ++steps;
    }
    const std::size_t allocations = bench::AllocationCount() - before;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    state.counters["pairs"] = static_cast<double>(world.Get<PhysicsWorld>().triggerPairCount());
    if (allocations != 0) state.SkipWithError("a steady physics step allocated");
}
BENCHMARK(BM_PhysicsTriggerStayAllocations);

}  // namespace
}  // namespace cid
