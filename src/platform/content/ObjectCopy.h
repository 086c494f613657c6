#pragma once
// A deep copy of an object tree read from content, whose references to objects of
// the tree point at the copy's own objects.

#include <unordered_map>

namespace cid {

struct ObjectDesc;
struct ObjectTemplate;

// Object of the copy -> the object of the source it was copied from.
using CopyOrigins = std::unordered_map<const ObjectDesc*, const ObjectDesc*>;

// Fills `into` (left as built by ObjectDesc's constructor) with a copy of `source`, the
// tree of template `from`; every copied object gets `line`, the line of the file the
// copy is placed in, and every copied component remembers the template it came from.
void CopyObjectTree(const ObjectDesc& source, const ObjectTemplate& from, ObjectDesc& into, int line,
                    CopyOrigins& origins);

// Objects and components in the tree, for bounding what copies add to a file.
std::size_t CountObjectTree(const ObjectDesc& desc);

}  // namespace cid
