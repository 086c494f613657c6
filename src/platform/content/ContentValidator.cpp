#include "platform/content/ContentValidator.h"

#include "platform/content/ContentLibrary.h"

namespace cid {

std::vector<ContentProblem> ValidateContent(const std::filesystem::path& dir, const FolderValidator& dialogue) {
    ContentLibrary library;
    std::vector<ContentProblem> problems = library.LoadDirectory(dir);
    const std::filesystem::path folder = dir / ContentLibrary::kDialogueFolder;
    std::error_code error;
    if (dialogue && std::filesystem::is_directory(folder, error)) {
        const auto more = dialogue(folder);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    return problems;
}

}  // namespace cid
