#pragma once
// Maps a record to an XML document by walking its field list (see XmlField.h): one
// element per field in list order; an empty optional is left out; arrays and lists hold
// one item element per value. Reading starts from whatever the record already holds
// (its constructor defaults), so an absent element keeps its default, and unknown
// elements and attributes are skipped.

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlField.h"
#include "platform/xml/XmlValue.h"

namespace cid {

class XmlRecord {
public:
    template <typename R>
    static void Write(XmlDocument& doc, const R& record) {
        const XmlElement root = doc.CreateRoot(R::kXmlName.data());
        std::apply([&](const auto&... field) { (WriteField(root, field.name, record.*(field.member)), ...); },
                   R::XmlFields());
    }

    // On failure `record` may be half filled; callers read into a fresh one.
    template <typename R>
    static bool Read(XmlDocument& doc, R& record) {
        for (XmlElement element = doc.Root().FirstElement(); element; element = element.NextElement()) {
            if (XmlDocument::IsNil(element)) continue;
            const std::string_view name = element.Name();
            bool ok = true;
            std::apply(
                [&](const auto&... field) {
                    (void)((name == field.name && (ok = ReadField(element, record.*(field.member), field.collection, doc),
                                                   true)) ||
                           ...);
                },
                R::XmlFields());
            if (!ok) return false;
        }
        return true;
    }

    // Field by field; NaN equals NaN and 0 differs from -0, as they do in the file.
    template <typename R>
    static bool Equal(const R& a, const R& b) {
        return std::apply([&](const auto&... field) { return (Same(a.*(field.member), b.*(field.member)) && ...); },
                          R::XmlFields());
    }

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <typename T>
    struct IsVector : std::false_type {};
    template <typename T, typename A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    template <typename T>
    static void WriteField(XmlElement parent, const char* name, const T& value) {
        if constexpr (IsOptional<T>::value) {
            if (value) WriteField(parent, name, *value);
        } else if constexpr (IsVector<T>::value) {
            using Item = typename T::value_type;
            const XmlElement element = parent.AppendChild(name);
            for (const auto& item : value) XmlValue<Item>::Write(element.AppendChild(XmlValue<Item>::kItemName), item);
        } else {
            XmlValue<T>::Write(parent.AppendChild(name), value);
        }
    }

    template <typename T>
    static bool ReadField(XmlElement element, T& value, XmlCollection collection, XmlDocument& doc) {
        if constexpr (IsOptional<T>::value) {
            if (IsVector<typename T::value_type>::value && collection == XmlCollection::List && value)
                return ReadField(element, *value, collection, doc);
            typename T::value_type read{};
            if (!ReadField(element, read, collection, doc)) return false;
            value = std::move(read);
            return true;
        } else if constexpr (IsVector<T>::value) {
            using Item = typename T::value_type;
            if (collection == XmlCollection::Array) value.clear();
            for (XmlElement child = element.FirstElement(); child; child = child.NextElement()) {
                if (child.Name() != XmlValue<Item>::kItemName) continue;
                Item item{};
                if (!XmlValue<Item>::Read(child, item, doc)) return false;
                value.push_back(std::move(item));
            }
            return true;
        } else {
            return XmlValue<T>::Read(element, value, doc);
        }
    }

    template <typename T>
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_same_v<T, float>) {
            return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
        } else if constexpr (IsOptional<T>::value) {
            return a.has_value() == b.has_value() && (!a || Same(*a, *b));
        } else if constexpr (IsVector<T>::value) {
            using Item = typename T::value_type;
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (!Same<Item>(a[i], b[i])) return false;
            return true;
        } else {
            return a == b;
        }
    }
};

}  // namespace cid
