#pragma once
// A service of one world: a part of the runtime or of the game (physics, scene changes,
// routines, input, the interface, visibility, drawing, a save writer, a countdown...)
// that takes part in the frame at named points of World::Step. Every service plugs in
// the same way:
//
//   class Countdown : public WorldModule {
//   public:
//       explicit Countdown(World& world);              // or a default constructor
//       void OnEndOfFrame(World& world) override;      // the points it needs, no others
//   };
//
//   world.AddModule(std::make_unique<Countdown>(world));   // added now, or
//   world.Get<Countdown>().Start(30);                      // made on first use
//   if (Countdown* c = world.module<Countdown>()) ...      // found, if it is there
//
// Services are found by their own type (the type they were added or made as) in
// constant time. The world calls only the points a service's type overrides; at one
// point, services run in the order they were added. The points, in frame order:
//
//   OnPhysicsStep       each physics step, after the physics-step hooks: the physics
//                       world moves bodies and reports triggers
//   OnAfterPhysicsStep  each physics step, after every OnPhysicsStep: routines waiting
//                       for a physics step
//   OnInput             before the start pass: touches, axes, interface events
//   OnAfterUpdate       after the frame hooks: routines whose wait is over
//   OnPresent           after the late hooks: visibility per camera, drawing
//   OnEndOfFrame        after the deferred removals: a pending scene change, saves
//
// and one notice outside the frame:
//
//   OnObjectMoved       an object that has colliders, or renderers filed as still, was
//                       moved through its placement (or, with still renderers, changed
//                       its layer)
//
// A service is destroyed with its world, after every object is gone, in the reverse
// order of its addition.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace cid {

class World;
class GameObject;

class WorldModule {
public:
    virtual ~WorldModule() = default;
    virtual void OnPhysicsStep(World&) {}
    virtual void OnAfterPhysicsStep(World&) {}
    virtual void OnInput(World&) {}
    virtual void OnAfterUpdate(World&) {}
    virtual void OnPresent(World&) {}
    virtual void OnEndOfFrame(World&) {}
    virtual void OnObjectMoved(GameObject&) {}
};

enum class ModulePoint : std::uint8_t {
    PhysicsStep,
    AfterPhysicsStep,
    Input,
    AfterUpdate,
    Present,
    EndOfFrame,
    ObjectMoved,
};
inline constexpr std::size_t kModulePointCount = 7;
using ModulePointMask = std::uint8_t;

namespace detail {

// The position of a service type in every world's lookup table, given on first use.
std::size_t NextModuleTypeIndex();
template <typename T>
std::size_t ModuleTypeIndex() {
    static const std::size_t index = NextModuleTypeIndex();
    return index;
}

// A point counts as taken when the name found from T is not the base's own (an
// inaccessible override is found as T's, so it counts too).
#define CID_MODULE_POINT(T, fn, Arg) \
    (!requires { &T::fn; } || !std::is_same_v<decltype(&T::fn), void (WorldModule::*)(Arg)>)

template <typename T>
constexpr ModulePointMask ModulePoints() {
    static_assert(!std::is_same_v<T, WorldModule>, "a service is added through its own type");
    auto bit = [](ModulePoint p) { return static_cast<ModulePointMask>(1u << static_cast<unsigned>(p)); };
    ModulePointMask m = 0;
    if constexpr (CID_MODULE_POINT(T, OnPhysicsStep, World&)) m |= bit(ModulePoint::PhysicsStep);
    if constexpr (CID_MODULE_POINT(T, OnAfterPhysicsStep, World&)) m |= bit(ModulePoint::AfterPhysicsStep);
    if constexpr (CID_MODULE_POINT(T, OnInput, World&)) m |= bit(ModulePoint::Input);
    if constexpr (CID_MODULE_POINT(T, OnAfterUpdate, World&)) m |= bit(ModulePoint::AfterUpdate);
    if constexpr (CID_MODULE_POINT(T, OnPresent, World&)) m |= bit(ModulePoint::Present);
    if constexpr (CID_MODULE_POINT(T, OnEndOfFrame, World&)) m |= bit(ModulePoint::EndOfFrame);
    if constexpr (CID_MODULE_POINT(T, OnObjectMoved, GameObject&)) m |= bit(ModulePoint::ObjectMoved);
    return m;
}

#undef CID_MODULE_POINT

}  // namespace detail

}  // namespace cid
