#pragma once
// An XML document as save files use it: parsed defensively (size and depth limits, no
// document type declarations, one root element of the expected name) and rendered with
// a declaration, indented one element per line.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlElement.h"

namespace pugi {
class xml_document;
}

namespace cid {

class XmlDocument {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    // Far deeper than any record needs, shallow enough to reject a nesting bomb.
    static constexpr int kMaxDepth = 32;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // `bytes` must stay alive while the document is read: error messages quote lines.
    bool Parse(std::string_view bytes, std::string_view rootName);
    XmlElement Root() const { return root_; }

    XmlElement CreateRoot(const char* name);
    std::string Render() const;

    // The text inside `element`, joined from its character data; fails for an element
    // that holds elements.
    bool TextOf(XmlElement element, std::string_view& text);
    // xsi:nil="true": the element stands for an empty reference.
    static bool IsNil(XmlElement element);

    // Records why reading failed, naming the element and its line; returns false.
    bool Fail(XmlElement element, std::string_view problem);
    bool FailValue(XmlElement element, std::string_view value, std::string_view problem);
    const std::string& Error() const { return error_; }

private:
    int LineOf(std::ptrdiff_t offset) const;
    bool CheckDepth();

    std::unique_ptr<pugi::xml_document> doc_;
    XmlElement root_;
    std::string_view source_;
    std::string scratch_;
    std::string error_;
};

}  // namespace cid
