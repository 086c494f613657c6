/*
 * Wraps the stored node pointer in a pugixml handle for the length of one call; stepping to a
 * child or sibling goes through ElementFrom, which passes over text and comments and gives an
 * empty element when no sibling is left.
 */
#include "platform/xml/XmlElement.h"

#include <pugixml.hpp>

namespace cid {
namespace {

XmlElement ElementFrom(pugi::xml_node n) {
    while (n && n.type() != pugi::node_element) n = n.next_sibling();
    return XmlElement(n.internal_object());
}

}  // namespace

std::string_view XmlElement::Name() const { return pugi::xml_node(node_).name(); }

XmlElement XmlElement::AppendChild(const char* name) const {
    return XmlElement(pugi::xml_node(node_).append_child(name).internal_object());
}

XmlElement XmlElement::FirstElement() const { return ElementFrom(pugi::xml_node(node_).first_child()); }

XmlElement XmlElement::NextElement() const { return ElementFrom(pugi::xml_node(node_).next_sibling()); }

}  // namespace cid
