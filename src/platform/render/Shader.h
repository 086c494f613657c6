#pragma once
// Global shader values by name, shared by every material (for example the world
// bending strength "_CurveStrength"). Process-wide, like the shaders that read them.

#include <string_view>

namespace cid {

class Shader {
public:
    // A stable number for a property name, for callers that set a value every frame.
    static int PropertyToID(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static void SetGlobalFloat(int id, float value);
    // 0 for a value never set.
    static float GetGlobalFloat(std::string_view name);
    static float GetGlobalFloat(int id);
};

}  // namespace cid
