#pragma once
// `cidadela --validate`: loads every content file of a folder and lists what is wrong.

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/content/ContentProblem.h"

namespace cid {

class ContentLibrary;

// Checks the files of one subfolder that are not scenes or templates.
using FolderValidator = std::function<std::vector<ContentProblem>(const std::filesystem::path& folder)>;

// Every problem of the scenes, templates and build list under `dir`. The dialogue
// folder (ContentLibrary::kDialogueFolder) belongs to the dialogue database: when it
// exists, `dialogue` (if given) checks it. With `clips`, every sound clip the content
// names must be one of them. With `library`, the files are read into it, so that the
// caller can go on checking the scenes that loaded without reading them again.
std::vector<ContentProblem> ValidateContent(const std::filesystem::path& dir, const FolderValidator& dialogue = {},
                                            const std::vector<std::string_view>* clips = nullptr,
                                            ContentLibrary* library = nullptr);

}  // namespace cid
