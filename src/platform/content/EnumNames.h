#pragma once
// Lets content files write an enum field by name. Specialise for an enum whose values
// run 0, 1, 2...:
//
//   template <> struct cid::EnumNames<Lane> {
//       static constexpr std::array names{"Left", "Middle", "Right"};
//   };
//
// Without a specialisation the field is written as a whole number.

namespace cid {

template <typename E>
struct EnumNames;

}  // namespace cid
