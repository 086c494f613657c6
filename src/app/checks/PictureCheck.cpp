/*
 * Collects the names of the pictures in the content's folder, reading the picture files for
 * problems on the way, then looks up the sprites named by the images of templates and scenes. The
 * names must be complete and sorted before the walk starts, because the lookup is a binary search.
 * Files are known by their name without extension.
 */
#include "app/checks/PictureCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "app/checks/NearName.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/PictureReader.h"
#include "platform/ui/Image.h"

namespace cid {
namespace {

namespace fs = std::filesystem;

// Keeps references to the caller's name list and problem list, so both must outlive it. One walker
// serves all the trees, which lets `told_` span them.
class SpriteWalker {
public:
    SpriteWalker(const std::vector<std::string>& pictures, std::vector<ContentProblem>& problems)
        : pictures_(pictures), problems_(problems) {}

    void Visit(const std::string& file, const ObjectDesc& object) {
        for (const ComponentDesc& c : object.components) {
            // A template's own components are checked in the template's file.
            if (c.type != &TypeOf<Image>() || c.fromTemplate) continue;
            for (const auto& [field, value] : c.values) {
                // An image without a sprite, or with an empty one, names no picture and passes.
                const auto* sprite = field->name == "sprite" ? std::get_if<std::string>(&value.data) : nullptr;
                if (!sprite || sprite->empty() || std::binary_search(pictures_.begin(), pictures_.end(), *sprite))
                    continue;
                const int line = ReportLine(object, c, value.line);
                // Several images can report at the same file and line; the same missing name there
                // is told once, while a second missing name still gets its own problem.
                if (!told_.emplace(file, line, *sprite).second) continue;
                problems_.push_back({file, line,
                                     fmt::format("sprite: no picture \"{}\" in the {} folder{}", *sprite,
                                                 ContentLibrary::kPicturesFolder,
                                                 NearName::Hint(*sprite, pictures_, "it has"))});
            }
        }
        for (const auto& child : object.children) Visit(file, *child);
    }

private:
    const std::vector<std::string>& pictures_;
    std::vector<ContentProblem>& problems_;
    std::set<std::tuple<std::string, int, std::string>> told_;
};

}  // namespace

std::vector<ContentProblem> PictureCheck::Check(const ContentLibrary& library, const fs::path& contentDir) {
    std::vector<ContentProblem> problems;
    std::vector<std::string> pictures;
    const fs::path folder = contentDir / ContentLibrary::kPicturesFolder;
    std::error_code error;
    // Without the folder the list stays empty, and any sprite that is named gets reported. The
    // calls taking an error code report failure through it instead of throwing.
    if (fs::is_directory(folder, error)) {
        std::vector<fs::path> files;
        for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
             it.increment(error))
            if (it->is_regular_file(error)) files.push_back(it->path());
        // A directory is listed in no set order; sorting makes the problems come out in the same
        // order on each run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string extension = file.extension().string();
            if (extension == PictureReader::kExtension) {
                // A picture with problems is told once, here, and not again at each image using it.
                PictureReader::ReadFile(file, problems);
                // The name is added even when reading the file found problems, so images using it
                // are not also told that it is missing.
                pictures.push_back(file.stem().string());
            } else if (extension == ".png") {
                pictures.push_back(file.stem().string());
            }
        }
        if (error) problems.push_back({folder.string(), 0, "cannot list the folder: " + error.message()});
    }
    // The earlier sort was by path, extension included, which is not the order of the bare names:
    // "a-b.png" comes before "a.png", but "a" before "a-b".
    std::sort(pictures.begin(), pictures.end());
    SpriteWalker walker(pictures, problems);
    for (const ObjectTemplate* t : library.templates())
        if (t->root) walker.Visit(t->file, *t->root);
    for (const SceneDesc* s : library.scenes())
        for (const auto& root : s->roots) walker.Visit(s->file, *root);
    return problems;
}

}  // namespace cid
