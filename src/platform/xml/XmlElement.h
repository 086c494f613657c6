#pragma once
// An element of an XmlDocument as the record mapping walks it, without the XML
// library's headers: records are mapped in templates that game code instantiates.
// Cheap to copy; empty when it names no element.

#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace cid {

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    std::string_view Name() const;
    XmlElement AppendChild(const char* name) const;
    // The first child element and the next sibling element; text and comments are skipped.
    XmlElement FirstElement() const;
    XmlElement NextElement() const;

    pugi::xml_node_struct* node() const { return node_; }

private:
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace cid
