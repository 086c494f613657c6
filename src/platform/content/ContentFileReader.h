#pragma once
// Reads one content file: a scene (`scene: Name` and its `objects`), an object
// template (`template: Name` and the root object's keys) or a model (`model: Name`,
// read by the renderer's model reader, which the runtime registers). Placed templates are
// copied in as they are read; object references are resolved once the whole file is
// read; any problem is kept with its line.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "platform/content/ContentProblem.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ParseContext.h"

namespace cid {

struct Model;
struct ObjectDesc;
struct ObjectTemplate;
struct SceneDesc;

class ContentFileReader {
public:
    enum class Kind { Scene, Template, Model };

    // Parses the text and reads what the file declares. False on a syntax error or a
    // file that is neither a scene, a template nor a model. The text must outlive the reading.
    bool Open(std::string file, std::string_view text);

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int nameLine() const { return nameLine_; }
    const std::string& file() const { return file_; }
    std::string_view text() const { return text_; }

    // Reads the objects; templates named in fields are looked up through `templates`,
    // templates placed with `instance:` through `instances`. The result is complete
    // only when problems() stays empty.
    // Renderers name models through `models`.
    void ReadTemplate(ObjectTemplate& into, const TemplateLookup& templates, const InstanceSource& instances = {},
                      const ModelLookup& models = {});
    std::unique_ptr<SceneDesc> ReadScene(const TemplateLookup& templates, const InstanceSource& instances = {},
                                         const ModelLookup& models = {});
    // nullptr when no model reader is registered (with a problem).
    std::shared_ptr<const Model> ReadModel();

    using ModelReaderFunction = std::shared_ptr<const Model> (*)(const YAML::Node& root, const std::string& name,
                                                                 const std::string& file, ParseContext& context);
    static void SetModelReader(ModelReaderFunction read);

    const std::vector<ContentProblem>& problems() const { return problems_; }
    const std::vector<ParseContext::TemplateUse>& templatesUsed() const { return templatesUsed_; }
    const std::vector<ParseContext::ClipUse>& clipsUsed() const { return clipsUsed_; }

private:
    void Finish(ParseContext& context, const std::vector<ObjectDesc*>& roots);

    std::string file_;
    std::string_view text_;  // the file's text, which the caller holds until the objects are read
    YAML::Node root_;        // the parsed text, let go once the objects are read
    Kind kind_ = Kind::Scene;
    std::string name_;
    int nameLine_ = 0;
    std::vector<ContentProblem> problems_;
    std::vector<ParseContext::TemplateUse> templatesUsed_;
    std::vector<ParseContext::ClipUse> clipsUsed_;
};

}  // namespace cid
