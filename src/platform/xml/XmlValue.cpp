/*
 * Stores each value type as the text of an element, or as x, y and z children for a vector, and
 * reads it back. Scalar reads follow one route: XmlDocument::TextOf supplies the text, XmlText
 * parses it, and a refusal is recorded in the document with the element and the offending text.
 * Strings have no parse step but are repaired in both directions.
 */
#include "platform/xml/XmlValue.h"

#include <string_view>

#include <pugixml.hpp>

#include "platform/xml/XmlText.h"

namespace cid {
namespace {

pugi::xml_text TextNode(XmlElement e) { return pugi::xml_node(e.node()).text(); }

}  // namespace

void XmlValue<bool>::Write(XmlElement element, bool value) { TextNode(element).set(value ? "true" : "false"); }

bool XmlValue<bool>::Read(XmlElement element, bool& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    // FailValue runs only when parsing refuses the text.
    return XmlText::ParseBool(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<std::int32_t>::Write(XmlElement element, std::int32_t value) {
    TextNode(element).set(static_cast<int>(value));
}

bool XmlValue<std::int32_t>::Read(XmlElement element, std::int32_t& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    return XmlText::ParseInt32(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<float>::Write(XmlElement element, float value) {
    const XmlText::FloatChars chars = XmlText::FormatFloat(value);
    TextNode(element).set(chars.CStr(), chars.size);
}

bool XmlValue<float>::Read(XmlElement element, float& value, XmlDocument& doc) {
    std::string_view text, problem;
    if (!doc.TextOf(element, text)) return false;
    return XmlText::ParseFloat(text, value, problem) || doc.FailValue(element, text, problem);
}

void XmlValue<std::string>::Write(XmlElement element, const std::string& value) {
    // Valid text is written straight from the caller's string; only text that needs repair costs a
    // copy.
    if (XmlText::IsValid(value)) {
        TextNode(element).set(value.data(), value.size());
    } else {
        const std::string valid = XmlText::MakeValid(value);
        TextNode(element).set(valid.data(), valid.size());
    }
}

bool XmlValue<std::string>::Read(XmlElement element, std::string& value, XmlDocument& doc) {
    // XmlRecord::Read skips nil fields before they get here, so this serves items of arrays and
    // lists: a nil item becomes "" and keeps its place in the sequence.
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

void XmlValue<glm::vec3>::Write(XmlElement element, const glm::vec3& value) {
    XmlValue<float>::Write(element.AppendChild("x"), value.x);
    XmlValue<float>::Write(element.AppendChild("y"), value.y);
    XmlValue<float>::Write(element.AppendChild("z"), value.z);
}

// Children may come in any order and unknown ones are skipped. A missing coordinate keeps what
// `value` held on entry, a repeated one takes the last value, and a failure leaves the coordinates
// already read in place.
bool XmlValue<glm::vec3>::Read(XmlElement element, glm::vec3& value, XmlDocument& doc) {
    for (XmlElement child = element.FirstElement(); child; child = child.NextElement()) {
        const std::string_view name = child.Name();
        float* coordinate = name == "x" ? &value.x : name == "y" ? &value.y : name == "z" ? &value.z : nullptr;
        if (coordinate && !XmlValue<float>::Read(child, *coordinate, doc)) return false;
    }
    return true;
}

}  // namespace cid

