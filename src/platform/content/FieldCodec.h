#pragma once
// How one C++ field type is read from a content file and set on an object.
// CodecFor<M>() gives the codec of member type M (see FieldCodecs.h).

#include <string_view>

#include "platform/content/FieldValue.h"

namespace YAML {
class Node;
}

namespace cid {

class GameObject;
class ParseContext;

// Maps the objects of a file to the objects built from it.
class ResolveContext {
public:
    virtual ~ResolveContext() = default;
    virtual GameObject* ObjectFor(const ObjectDesc* desc) const = 0;
};

class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    // How messages name the type ("whole number", "list of colour"...).
    virtual std::string_view TypeName() const = 0;
    // Reads a value; on failure reports through `context.Fail` and returns false.
    virtual bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const = 0;
    virtual void Apply(void* member, const FieldValue& value, const ResolveContext& context) const = 0;
};

}  // namespace cid
