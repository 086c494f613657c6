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

// A reference to an object of the same file (resolved when the file loads).
struct ObjectRefValue {
    const ObjectDesc* target = nullptr;  // nullptr: an explicit empty reference
};

struct TemplateRefValue {
    const ObjectTemplate* target = nullptr;
};

struct FieldValue;
using FieldList = std::vector<FieldValue>;
// Members of a nested record, by the record's field index.
using FieldStruct = std::vector<std::pair<std::size_t, FieldValue>>;

struct FieldValue {
    std::variant<std::monostate, bool, long long, double, std::string, glm::vec4, ObjectRefValue, TemplateRefValue,
                 FieldList, FieldStruct>
        data;
    int line = 0;
};

}  // namespace cid
