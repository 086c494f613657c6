/*
 * Wraps a pugixml tree for reading and writing records. Parse loads bytes, accepts a single root
 * of the expected name and limits the depth before callers walk the tree; CreateRoot begins a new
 * tree and Render turns it into text. Both beginnings reuse doc_, so elements obtained before a
 * Parse or CreateRoot must not be used after it. Problems are reported as a false return with the
 * message in error_.
 */
#include "platform/xml/XmlDocument.h"

#include <algorithm>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/xml/XmlText.h"

namespace cid {
namespace {

// Whitespace-only text is kept when it is the sole content of an element, so a string of spaces
// survives a round trip while indentation between elements is dropped. Doctypes are kept as nodes
// because pugixml would otherwise skip them silently and Parse could not refuse them.
constexpr unsigned kParseFlags =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;

// Renders a piece of the file for a message: valid UTF-8, one line, not too long.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    const bool cut = text.size() > kShown;
    // The cut counts bytes and may split a multi-byte character, so the text is made valid after
    // cutting.
    std::string shown = XmlText::MakeValid(text.substr(0, kShown));
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return fmt::format("'{}{}'", shown, cut ? "..." : "");
}

// Carriage returns reach the output only from text content; written raw they would be
// read back as line feeds, so they go out as character references.
class StringWriter : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, std::size_t size) override {
        std::string_view chunk(static_cast<const char*>(data), size);
        // Copies the chunk in pieces around each carriage return: "a\rb" goes out as "a&#xD;b". As
        // the character is one byte, it cannot be split between two chunks.
        for (std::size_t cr; (cr = chunk.find('\r')) != std::string_view::npos;) {
            out_.append(chunk.substr(0, cr));
            out_.append("&#xD;");
            chunk.remove_prefix(cr + 1);
        }
        out_.append(chunk);
    }

private:
    std::string& out_;
};

pugi::xml_node Node(XmlElement e) { return pugi::xml_node(e.node()); }

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(std::string_view bytes, std::string_view rootName) {
    // Set before anything can fail, because LineOf counts line feeds in it for the messages.
    source_ = bytes;
    root_ = {};
    error_.clear();
    if (bytes.size() > kMaxBytes) {
        error_ = fmt::format("document too large ({} bytes, at most {} allowed)", bytes.size(), kMaxBytes);
        return false;
    }
    // Naming the encoding turns off pugixml's guessing, and no conversion means its offsets are
    // byte positions in the input.
    const pugi::xml_parse_result result = doc_->load_buffer(bytes.data(), bytes.size(), kParseFlags, pugi::encoding_utf8);
    if (!result) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
        // The search starts one byte before the error, so a line feed at the error itself still
        // belongs to the line it ends. With a line feed at byte 3 and an error at offset 6, the
        // column is 6 - 4 + 1 = 3.
        const std::size_t lineStart = bytes.rfind('\n', offset == 0 ? 0 : offset - 1);
        const std::size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        // Only whitespace after the failing byte suggests that the input broke off.
        const bool atEnd = XmlText::Trim(bytes.substr(std::min(offset + 1, bytes.size()))).empty();
        error_ = fmt::format("line {}, column {}: not well-formed XML: {}{}", LineOf(result.offset), column,
                             result.description(), atEnd ? " (the document ends too early; truncated?)" : "");
        return false;
    }
    for (pugi::xml_node node : doc_->children()) {
        if (node.type() == pugi::node_doctype) {
            error_ = "document type declarations are not accepted";
            return false;
        }
        if (node.type() != pugi::node_element) continue;
        // pugixml itself accepts several top-level elements, so a second one has to be caught
        // here.
        if (root_) {
            error_ = fmt::format("line {}: a second root element {}", LineOf(node.offset_debug()), Quote(node.name()));
            return false;
        }
        root_ = XmlElement(node.internal_object());
    }
    if (!root_) {
        error_ = "no root element";
        return false;
    }
    if (root_.Name() != rootName) {
        error_ = fmt::format("the root element is {}, expected '{}'", Quote(root_.Name()), rootName);
        root_ = {};
        return false;
    }
    return CheckDepth();
}

// The root is level 1 and text nodes count as a level too: a root holding an element that holds
// text reaches 3.
bool XmlDocument::CheckDepth() {
    int depth = 1;
    const pugi::xml_node root = Node(root_);
    pugi::xml_node node = root;
    // Walks the tree without recursion, so depth is checked before anything recurses.
    while (node) {
        if (pugi::xml_node child = node.first_child()) {
            if (++depth > kMaxDepth) {
                error_ = fmt::format("line {}: elements nested deeper than {} levels", LineOf(child.offset_debug()),
                                     kMaxDepth);
                root_ = {};
                return false;
            }
            node = child;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor with a sibling left, giving back
        // one level per step. Stopping at the root keeps the walk from moving on to the root's own
        // siblings.
        while (node && node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return true;
}

XmlElement XmlDocument::CreateRoot(const char* name) {
    // Drops whatever was parsed or built before, so the declaration becomes the first node.
    doc_->reset();
    pugi::xml_node declaration = doc_->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc_->append_child(name);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    root_ = XmlElement(root.internal_object());
    return root_;
}

std::string XmlDocument::Render() const {
    std::string out;
    StringWriter writer(out);
    doc_->save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out;
}

// A lone text node is returned as a view into the tree, and an empty element gives empty text.
// Text in several pieces, such as "a" followed by a CDATA section "b", is joined to "ab" in
// scratch_, so that view lasts only until a later call uses scratch_ again.
bool XmlDocument::TextOf(XmlElement e, std::string_view& text) {
    const pugi::xml_node element = Node(e);
    pugi::xml_node first = element.first_child();
    const auto isText = [](pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; };
    if (!first) {
        text = {};
        return true;
    }
    if (isText(first) && !first.next_sibling()) {
        text = first.value();
        return true;
    }
    scratch_.clear();
    for (pugi::xml_node n : element.children()) {
        if (n.type() == pugi::node_element) return Fail(e, "holds elements where text belongs");
        if (isText(n)) scratch_.append(n.value());
    }
    text = scratch_;
    return true;
}

// A missing attribute reads as an empty string and so is not nil. The prefix is matched literally,
// since pugixml does not resolve namespaces.
bool XmlDocument::IsNil(XmlElement element) {
    const std::string_view nil = XmlText::Trim(Node(element).attribute("xsi:nil").value());
    return nil == "true" || nil == "1";
}

bool XmlDocument::Fail(XmlElement e, std::string_view problem) {
    const pugi::xml_node element = Node(e);
    std::string path = element.name();
    // Builds the path upwards and leaves out the root: c inside b inside the root is shown as
    // 'b/c'. The result is always false, so callers can return the call itself.
    for (pugi::xml_node n = element.parent(); n && n != Node(root_) && n.type() == pugi::node_element; n = n.parent())
        path = fmt::format("{}/{}", n.name(), path);
    error_ = fmt::format("line {}: element {} {}", LineOf(element.offset_debug()), Quote(path), problem);
    return false;
}

bool XmlDocument::FailValue(XmlElement element, std::string_view value, std::string_view problem) {
    return Fail(element, fmt::format("holds {}, which {}", Quote(value), problem));
}

// Lines count from 1, and 0 stands for an unknown position, given as a negative offset. An offset
// past the end is limited to the length of the source.
int XmlDocument::LineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    const std::string_view before = source_.substr(0, std::min(static_cast<std::size_t>(offset), source_.size()));
    return 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace cid
