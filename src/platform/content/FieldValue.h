#pragma once
// A field value read from a content file, checked against the field's type when the
// file loads and applied to each object built from the file.

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace cid {

struct ObjectDesc;
struct ObjectTemplate;
struct Model;
struct TypeInfo;

// A reference to an object of the same file, or to a component on it.
struct ObjectRefValue {
    const ObjectDesc* target = nullptr;  // nullptr: an explicit empty reference
    // The component type named in the file; nullptr: the first component of the field's type.
    const TypeInfo* component = nullptr;
    // While the file is read: the pending lookup that will set `target` (-1: none).
    int request = -1;
};

struct TemplateRefValue {
    const ObjectTemplate* target = nullptr;
};

struct ModelRefValue {
    const Model* target = nullptr;
    int point = -1;  // a point of the model, by index; -1: none
};

struct FieldValue;
struct FieldMember;
using FieldList = std::vector<FieldValue>;
// Members of a nested record, by the record's field index.
using FieldStruct = std::vector<FieldMember>;

struct FieldValue {
    // Vectors and quaternions are padded to four floats.
    std::variant<std::monostate, bool, long long, double, std::string, glm::vec4, ObjectRefValue, TemplateRefValue,
                 ModelRefValue, FieldList, FieldStruct>
        data;
    int line = 0;
};

// A member of a nested record. A type of its own rather than a std::pair, whose traits
// clang cannot look at while FieldValue is still incomplete.
struct FieldMember {
    FieldMember(std::size_t i, FieldValue v) : index(i), value(std::move(v)) {}
    std::size_t index;
    FieldValue value;
};

}  // namespace cid
