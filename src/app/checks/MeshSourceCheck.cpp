/*
 * Searches the object trees of the library's templates and then its scenes for MeshRenderers whose
 * values name both a mesh and a model. Placed copies carry the values of their template's
 * component, so a copy is traced back to its original, and skipped if the original already has
 * both.
 */
#include "app/checks/MeshSourceCheck.h"

#include <string>

#include <fmt/format.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/MeshRenderer.h"

namespace cid {
namespace {

// Goes by which fields the content names, not by what they hold: a field given an empty value
// still counts.
bool HasBoth(const ComponentDesc& c) {
    if (c.type != &TypeOf<MeshRenderer>()) return false;
    bool mesh = false, model = false;
    for (const auto& [field, value] : c.values) {
        mesh = mesh || field->name == "mesh";
        model = model || field->name == "model";
    }
    return mesh && model;
}

// The component of a template that a placed copy was made from: a copy keeps its line.
const ComponentDesc* Original(const ObjectDesc& object, int line) {
    // Components that themselves came from another template are passed over, so the match is one
    // this template's own file writes. The line is enough to identify it because the search stays
    // within one template.
    for (const ComponentDesc& c : object.components)
        if (!c.fromTemplate && c.line == line && c.type == &TypeOf<MeshRenderer>()) return &c;
    for (const auto& child : object.children)
        if (const ComponentDesc* found = Original(*child, line)) return found;
    return nullptr;
}

void Visit(const ObjectDesc& object, const std::string& file, std::vector<ContentProblem>& problems) {
    for (const ComponentDesc& c : object.components) {
        if (!HasBoth(c)) continue;
        // A copy of a renderer that names both is told once, at its template.
        if (c.fromTemplate && c.fromTemplate->root) {
            const ComponentDesc* original = Original(*c.fromTemplate->root, c.line);
            // If the template names a mesh and the copy adds a model, the original lacks one of
            // the two and the copy is reported.
            if (original && HasBoth(*original)) continue;
        }
        problems.push_back({file, ReportLine(object, c),
                            fmt::format("the MeshRenderer of \"{}\" has both a model and a mesh: it draws the model "
                                        "and the mesh is lost; keep one of them",
                                        object.name),
                            false});
    }
    for (const auto& child : object.children) Visit(*child, file, problems);
}

}  // namespace

std::vector<ContentProblem> MeshSourceCheck::Check(const ContentLibrary& library) {
    std::vector<ContentProblem> problems;
    for (const ObjectTemplate* t : library.templates())
        if (t->root) Visit(*t->root, t->file, problems);
    for (const SceneDesc* scene : library.scenes())
        for (const auto& root : scene->roots) Visit(*root, scene->file, problems);
    return problems;
}

}  // namespace cid
