#pragma once
// How each value type of a record is written into an element and read from one, and
// the element name its items take inside an array or list.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace cid {

template <typename T>
struct XmlValue;

template <>
struct XmlValue<bool> {
    static constexpr const char* kItemName = "boolean";
    static void Write(XmlElement element, bool value);
    static bool Read(XmlElement element, bool& value, XmlDocument& doc);
};

template <>
struct XmlValue<std::int32_t> {
    static constexpr const char* kItemName = "int";
    static void Write(XmlElement element, std::int32_t value);
    static bool Read(XmlElement element, std::int32_t& value, XmlDocument& doc);
};

template <>
struct XmlValue<float> {
    static constexpr const char* kItemName = "float";
    static void Write(XmlElement element, float value);
    static bool Read(XmlElement element, float& value, XmlDocument& doc);
};

template <>
struct XmlValue<std::string> {
    static constexpr const char* kItemName = "string";
    static void Write(XmlElement element, const std::string& value);
    // A nil element reads as "".
    static bool Read(XmlElement element, std::string& value, XmlDocument& doc);
};

// Children x, y and z; a missing one stays 0.
template <>
struct XmlValue<glm::vec3> {
    static constexpr const char* kItemName = "Vector3";
    static void Write(XmlElement element, const glm::vec3& value);
    static bool Read(XmlElement element, glm::vec3& value, XmlDocument& doc);
};

}  // namespace cid
