#pragma once
// One field of a record that is stored as XML: the element name and the member it maps
// to. A record lists its fields once, in file order, from a static `XmlFields()`:
//
//     static constexpr auto XmlFields() {
//         return std::tuple{XmlField{"Name", &Player::Name},
//                           XmlField{"coins", &Player::coins, XmlCollection::List}};
//     }
//
// and names its root element with `static constexpr std::string_view kXmlName`.


namespace cid {

// How reading treats a sequence field: an array is rebuilt from the file, a list keeps
// the items it already holds and the file's items are added after them.
enum class XmlCollection { Array, List };

template <typename Record, typename T>
struct XmlField {
    const char* name;
    T Record::*member;
    XmlCollection collection = XmlCollection::Array;
};

// Spelled out for compilers without deduction for aggregates (clang before 17).
template <typename Record, typename T>
XmlField(const char*, T Record::*, XmlCollection = XmlCollection::Array) -> XmlField<Record, T>;

}  // namespace cid
