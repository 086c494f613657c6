/*
 * Loads a content folder and gathers the problems into one list: first those of loading, then
 * sound clips that are not in the given list, then what the dialogue check finds. The clip check
 * reads the uses that loading recorded in the library, so it has to follow LoadDirectory.
 */
#include "platform/content/ContentValidator.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/content/ContentLibrary.h"

namespace cid {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form makes texts of different lengths unequal; the casts matter because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                  std::tolower(static_cast<unsigned char>(y)); });
}

std::string MissingClip(const std::string& clip, const std::vector<std::string_view>& clips) {
    // Reached only after an exact match failed, so a hit here differs in letter case alone, as
    // "Click" does from "click".
    const auto near = std::find_if(clips.begin(), clips.end(), [&](std::string_view c) { return SameIgnoringCase(c, clip); });
    if (near != clips.end()) return fmt::format("no sound clip \"{}\" (the sound bank has \"{}\")", clip, *near);
    return fmt::format("no sound clip \"{}\" (the game's clips: {})", clip, fmt::join(clips, ", "));
}

}  // namespace

std::vector<ContentProblem> ValidateContent(const std::filesystem::path& dir, const FolderValidator& dialogue,
                                            const std::vector<std::string_view>* clips, ContentLibrary* into) {
    ContentLibrary own;
    ContentLibrary& library = into ? *into : own;
    std::vector<ContentProblem> problems = library.LoadDirectory(dir);
    // Reported only when loading found nothing wrong, since a failed file may be the reason there
    // is no scene.
    if (problems.empty() && library.sceneCount() == 0)
        problems.push_back({dir.string(), 0, "no scene found (a scene's file starts with \"scene: Name\")"});
    if (clips)
        for (const ContentLibrary::ClipUse& use : library.clipsUsed())
            if (std::find(clips->begin(), clips->end(), use.clip) == clips->end())
                problems.push_back({use.file, use.line, MissingClip(use.clip, *clips)});
    const std::filesystem::path folder = dir / ContentLibrary::kDialogueFolder;
    std::error_code error;
    // With the error code, a missing folder gives false instead of throwing.
    if (dialogue && std::filesystem::is_directory(folder, error)) {
        const auto more = dialogue(folder);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

}  // namespace cid
