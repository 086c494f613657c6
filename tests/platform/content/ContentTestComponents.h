#pragma once
// Components with one field of every kind content can set, for the loader's tests.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/EnumNames.h"
#include "platform/content/EventBinding.h"
#include "platform/content/FieldCodecs.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"

namespace cid::test {

enum class ProbeLane { Left, Middle, Right };
enum class ProbeCode : std::uint8_t { Zero, One };

}  // namespace cid::test

// Right after the enum: a field's codec is chosen where the field is declared.
template <>
struct cid::EnumNames<cid::test::ProbeLane> {
    static constexpr std::array names{"Left", "Middle", "Right"};
};

namespace cid::test {

// A nested record, with a list of records inside.
struct ProbeSound {
    std::string name;
    float volume = 1;
    std::vector<ProbeSound> variants;
    static void DeclareFields(FieldSet<ProbeSound>& f) {
        f.Add("name", &ProbeSound::name).Add("volume", &ProbeSound::volume).Add("variants", &ProbeSound::variants);
    }
};

// What buttons and references point at; its operations record their calls.
class ProbeTarget : public Behaviour {
public:
    int opened = 0;
    int count = 0;
    float speed = 0;
    std::string said;
    bool on = false;
    void Open() { ++opened; }
    void SetCount(int n) { count = n; }
    void SetSpeed(float s) { speed = s; }
    void Say(const std::string& s) { said = s; }
    void Switch(bool b) { on = b; }
    static void DeclareFields(FieldSet<ProbeTarget>& f) {
        f.Method("Open", &ProbeTarget::Open).Method("SetCount", &ProbeTarget::SetCount);
        f.Method("SetSpeed", &ProbeTarget::SetSpeed).Method("Say", &ProbeTarget::Say);
        f.Method("Switch", &ProbeTarget::Switch);
    }
};

// A subtype: a reference to a ProbeTarget may point at one.
class ProbeTargetVariant : public ProbeTarget {};

class ProbeOther : public Behaviour {};

class Probe : public Behaviour {
public:
    bool flag = false;
    int count = 7;
    std::uint8_t small = 0;
    long long big = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string label = "default";
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    ProbeLane lane = ProbeLane::Left;
    ProbeCode code = ProbeCode::Zero;
    Handle<GameObject> other;
    Handle<ProbeTarget> target;
    TemplateRef spawn;
    EventBinding onClick;
    std::vector<ProbeSound> sounds;
    std::vector<Handle<GameObject>> waypoints;
    std::vector<Color> palette;

    static void DeclareFields(FieldSet<Probe>& f) {
        f.Add("flag", &Probe::flag).Add("count", &Probe::count).Add("small", &Probe::small).Add("big", &Probe::big);
        f.Add("speed", &Probe::speed).Add("precise", &Probe::precise).Add("label", &Probe::label);
        f.Add("v2", &Probe::v2).Add("v3", &Probe::v3).Add("v4", &Probe::v4).Add("turn", &Probe::turn);
        f.Add("tint", &Probe::tint).Add("lane", &Probe::lane).Add("code", &Probe::code);
        f.Add("other", &Probe::other).Add("target", &Probe::target).Add("spawn", &Probe::spawn);
        f.Add("onClick", &Probe::onClick).Add("sounds", &Probe::sounds).Add("waypoints", &Probe::waypoints);
        f.Add("palette", &Probe::palette);
    }
};

}  // namespace cid::test
