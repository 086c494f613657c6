#include "platform/xml/XmlValue.h"

#include <string_view>

#include "platform/xml/XmlText.h"

namespace cid {

void XmlValue<bool>::Write(pugi::xml_node element, bool value) { element.text().set(value ? "true" : "false"); }

bool XmlValue<bool>::Read(pugi::xml_node element, bool& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    return XmlText::ParseBool(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<std::int32_t>::Write(pugi::xml_node element, std::int32_t value) {
    element.text().set(static_cast<int>(value));
}

bool XmlValue<std::int32_t>::Read(pugi::xml_node element, std::int32_t& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    return XmlText::ParseInt32(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<float>::Write(pugi::xml_node element, float value) {
    const XmlText::FloatChars chars = XmlText::FormatFloat(value);
    element.text().set(chars.CStr(), chars.size);
}

bool XmlValue<float>::Read(pugi::xml_node element, float& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    return XmlText::ParseFloat(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<std::string>::Write(pugi::xml_node element, const std::string& value) {
    if (XmlText::IsValid(value)) {
        element.text().set(value.data(), value.size());
    } else {
        const std::string valid = XmlText::MakeValid(value);
        element.text().set(valid.data(), valid.size());
    }
}

bool XmlValue<std::string>::Read(pugi::xml_node element, std::string& value, XmlDocument& doc) {
    if (XmlDocument::IsNil(element)) {
        value.clear();
        return true;
    }
    std::string_view text;
    if (!doc.TextOf(element, text)) return false;
    // Whatever a file holds, the record keeps only text that can be written back.
    if (XmlText::IsValid(text))
        value.assign(text);
    else
        value = XmlText::MakeValid(text);
    return true;
}

void XmlValue<glm::vec3>::Write(pugi::xml_node element, const glm::vec3& value) {
    XmlValue<float>::Write(element.append_child("x"), value.x);
    XmlValue<float>::Write(element.append_child("y"), value.y);
    XmlValue<float>::Write(element.append_child("z"), value.z);
}

bool XmlValue<glm::vec3>::Read(pugi::xml_node element, glm::vec3& value, XmlDocument& doc) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        float* coordinate = name == "x" ? &value.x : name == "y" ? &value.y : name == "z" ? &value.z : nullptr;
        if (coordinate && !XmlValue<float>::Read(child, *coordinate, doc)) return false;
    }
    return true;
}

}  // namespace cid

