#pragma once
// What a field codec may ask while a content file is read: report a problem at a
// line, refer to an object of the same file (found once the whole file is read, so
// a reference may point forward), and look up templates of the library by name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"
#include "platform/content/FieldValue.h"

namespace YAML {
class Node;
}

namespace cid {

// Tests the object a reference found; on rejection sets `error` and returns false.
using ObjectCheck = std::function<bool(const ObjectDesc& found, std::string& error)>;
using TemplateLookup = std::function<const ObjectTemplate*(std::string_view name)>;
// A model by name, or nullptr with `error` saying why.
using ModelLookup = std::function<const Model*(std::string_view name, std::string& error)>;

class ParseContext {
public:
    // `text`: the file's text, which must outlive the context; it tells a block scalar.
    ParseContext(std::string file, TemplateLookup templates, std::string_view text = {});

    const std::string& file() const { return file_; }
    static int LineOf(const YAML::Node& node);
    // The line a value's text starts on: a block scalar's ('|' or '>') on the line after
    // its indicator, so the lines of a script in it count from there.
    int ValueLine(const YAML::Node& node) const;

    // Records a problem, prefixed with the field being read; returns false.
    bool Fail(const YAML::Node& at, std::string_view message);
    bool Fail(int line, std::string_view message);

    // Names a field (or "[i]" for a list element) in messages while it lives.
    class FieldScope {
    public:
        FieldScope(ParseContext& context, std::string_view name);
        ~FieldScope();
        FieldScope(const FieldScope&) = delete;
        FieldScope& operator=(const FieldScope&) = delete;

    private:
        ParseContext& context_;
        std::size_t mark_;
    };

    // Bounds how deep and how large a file may grow: a YAML alias may refer to the
    // list it sits in, or aliases may repeat each other, which has no end when read.
    class Nesting {
    public:
        // `items`: how many values the node adds to the file's total.
        Nesting(ParseContext& context, const YAML::Node& node, std::size_t items = 1);
        ~Nesting();
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        explicit operator bool() const { return ok_; }

    private:
        ParseContext& context_;
        bool ok_;
    };
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxValues = 1'000'000;
    // Counts the objects and components a placed template copies into the file; false
    // (with a problem, once) past kMaxCopies: templates that place each other many
    // times over multiply, and a short file could otherwise fill the memory. The bound
    // leaves room for a thousand copies of a street of people (about 340 each).
    bool AddCopies(const YAML::Node& at, std::size_t items);
    static constexpr std::size_t kMaxCopies = 500'000;

    // An object of this file named by `path`: a name, or names from a root joined by
    // '/'. The returned value is completed once the whole file is read.
    ObjectRefValue ReferToObject(std::string path, int line, ObjectCheck check = {});
    // A template of the library, or nullptr; `line` is where the file uses it.
    const ObjectTemplate* FindTemplate(std::string_view name, int line);
    // The models renderers may name; without them, none is found.
    void SetModels(ModelLookup models) { models_ = std::move(models); }
    const Model* FindModel(std::string_view name, std::string& error) const;
    // Notes that the file places `used` at `line`: the file loads only if it does.
    void UseTemplate(const ObjectTemplate& used, int line);

    struct ObjectRequest {
        std::string path;
        int line = 0;
        std::string field;
        ObjectCheck check;
    };
    const std::vector<ObjectRequest>& requests() const { return requests_; }
    struct TemplateUse {
        const ObjectTemplate* target = nullptr;
        int line = 0;
    };
    const std::vector<TemplateUse>& templatesUsed() const { return templatesUsed_; }
    // A sound clip named by the file, for validation to look up among the game's sounds.
    struct ClipUse {
        std::string clip;
        int line = 0;
    };
    void UseClip(std::string clip, int line) { clipsUsed_.push_back({std::move(clip), line}); }
    const std::vector<ClipUse>& clipsUsed() const { return clipsUsed_; }
    const std::vector<ContentProblem>& problems() const { return problems_; }
    // A problem found after the fields were read (the field path is already in it).
    void AddProblem(int line, std::string message);

private:
    std::string file_;
    TemplateLookup templates_;
    ModelLookup models_;
    std::string_view text_;
    std::string field_;
    int depth_ = 0;
    std::size_t values_ = 0;
    std::size_t copies_ = 0;
    bool tooLarge_ = false;
    std::vector<ObjectRequest> requests_;
    std::vector<TemplateUse> templatesUsed_;
    std::vector<ClipUse> clipsUsed_;
    std::vector<ContentProblem> problems_;
};

}  // namespace cid
