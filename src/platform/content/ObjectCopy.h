#pragma once
// A deep copy of an object tree read from content, whose references to objects of
// the tree point at the copy's own objects.

#include <unordered_map>

namespace cid {

struct ObjectDesc;

// Object of the copy -> the object of the source it was copied from.
using CopyOrigins = std::unordered_map<const ObjectDesc*, const ObjectDesc*>;

// Fills `into` (left as built by ObjectDesc's constructor) with a copy of `source`;
// every copied object gets `line`, the line of the file the copy is placed in.
void CopyObjectTree(const ObjectDesc& source, ObjectDesc& into, int line, CopyOrigins& origins);

// Objects and components in the tree, for bounding what copies add to a file.
std::size_t CountObjectTree(const ObjectDesc& desc);

}  // namespace cid
